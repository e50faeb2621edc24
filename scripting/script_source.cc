#include "scripting/script_system.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/in_out_error.h"
#include "core/platform/read_only_file.h"

namespace tarvik {

namespace {

// The longest script text read: a player's system is a page or two.
constexpr size_t kScriptTextLimit = size_t{16} << 20;

std::string WithoutFolder(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsScriptPath(const std::string& value) {
  return value.size() > 4 && value.compare(value.size() - 4, 4, ".lua") == 0;
}

ScriptSource ReadScript(const std::string& path) {
  // Opened as results files are, so a FIFO, a device or a folder is refused
  // rather than waited on or read without end.
  std::string text;
  try {
    ReadOnlyFile file(path);
    if (file.size() > kScriptTextLimit) {
      throw ScriptError(WithoutFolder(path) + ": the script is longer than " +
                        std::to_string(kScriptTextLimit >> 20) + " MiB");
    }
    char block[64 * 1024];
    while (const size_t size = file.Read(block, sizeof block)) {
      text.append(block, size);
      if (text.size() > kScriptTextLimit) {
        throw ScriptError(WithoutFolder(path) + ": the script is longer than " +
                          std::to_string(kScriptTextLimit >> 20) + " MiB");
      }
    }
    file.Close();
  } catch (const EInOutError& error) {
    throw ScriptError(WithoutFolder(path) + ": the script cannot be read: " + error.what());
  }
  return {path, WithoutFolder(path), std::move(text)};
}

}  // namespace tarvik
