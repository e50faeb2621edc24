// Whether tarvik-report would write over what it reads: standard output
// redirected to one of its input files ("> same.txt", ">> grow.txt"). Such a
// run is refused before a byte is written, as cat refuses it: the file would
// be truncated by the shell and read empty, or read as it grows without end.
#ifndef TARVIK_CLI_OUTPUT_IS_INPUT_H_
#define TARVIK_CLI_OUTPUT_IS_INPUT_H_

#include <optional>
#include <string>
#include <vector>

#include "cli/session_report.h"

namespace tarvik {

// The first input (a file given, or a file of a folder given) that is the
// very file standard output writes to, by device and inode (volume and file
// index on Windows); nothing when standard output is no plain file or none
// is the same.
std::optional<std::string> InputWrittenByOutput(const std::vector<InputFile>& files);

}  // namespace tarvik

#endif  // TARVIK_CLI_OUTPUT_IS_INPUT_H_
