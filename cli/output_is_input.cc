/*
 * Compares the file standard output writes to with the inputs, by file identity: first every
 * input's name before anything is written, then each file's open handle as it is read, raising
 * OutputIsInput on a match.
 */
#include "cli/output_is_input.h"

#include "cli/console.h"
#include "cli/printable_name.h"
#include "core/platform/read_only_file.h"

namespace tarvik {

std::optional<std::string> InputWrittenByOutput(const std::vector<InputFile>& files) {
  const std::optional<FileIdentity> output = StandardOutputFile();
  if (!output) return std::nullopt;
  for (const InputFile& input : files) {
    // An input that failed to open is skipped, since there is no file of its own to compare.
    if (input.failure) continue;
    if (PlainFileAt(input.path) == output) return input.path;
  }
  return std::nullopt;
}

OutputIsInput::OutputIsInput(const std::string& path)
    : OutputFailure(OutputIsInputText(path, false)), path_(path) {}

void RefuseStandardOutputAsInput(const ReadOnlyFile& file, const std::string& path) {
  const std::optional<FileIdentity> output = StandardOutputFile();
  // An OpenFileIdentity with no value never equals a present output identity, so an unknown handle
  // raises nothing.
  if (output && OpenFileIdentity(file.handle()) == output) throw OutputIsInput(path);
}

std::string OutputIsInputText(const std::string& path, bool written_before) {
  return "standard output is the input file " + PrintableName(path) +
         (written_before ? "; nothing more written" : "; nothing written");
}

}  // namespace tarvik
