#include "cli/output_is_input.h"

#include "cli/console.h"

namespace tarvik {

std::optional<std::string> InputWrittenByOutput(const std::vector<InputFile>& files) {
  const std::optional<FileIdentity> output = StandardOutputFile();
  if (!output) return std::nullopt;
  for (const InputFile& input : files) {
    if (input.failure) continue;
    if (PlainFileAt(input.path) == output) return input.path;
  }
  return std::nullopt;
}

}  // namespace tarvik
