#include "scripting/script_system.h"

#include <fstream>
#include <sstream>
#include <string>

namespace tarvik {

namespace {

std::string WithoutFolder(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsScriptPath(const std::string& value) {
  return value.size() > 4 && value.compare(value.size() - 4, 4, ".lua") == 0;
}

ScriptSource ReadScript(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError(WithoutFolder(path) + ": the script cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw ScriptError(WithoutFolder(path) + ": the script cannot be read");
  return {path, WithoutFolder(path), text.str()};
}

}  // namespace tarvik
