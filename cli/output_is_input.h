// Whether tarvik-report would write over what it reads: standard output
// redirected to one of its input files ("> same.txt", ">> grow.txt"). Such a
// run is refused, as cat refuses it: the file would be truncated by the shell
// and read empty, or read as it grows without end.
//
// Two looks, both by device and inode (volume and file index on Windows):
// every input's name before a byte is written, so the usual mistake costs
// nothing; and each file as it is opened for reading, by its open handle, so
// a name renamed or replaced after the first look (a race, or a link
// changed) is caught before a byte of that file is read.
#ifndef TARVIK_CLI_OUTPUT_IS_INPUT_H_
#define TARVIK_CLI_OUTPUT_IS_INPUT_H_

#include <optional>
#include <string>
#include <vector>

#include "cli/checked_output.h"
#include "cli/session_report.h"

namespace tarvik {

class ReadOnlyFile;

// The first input (a file given, or a file of a folder given) whose name is
// the very file standard output writes to; nothing when standard output is
// no plain file or none is the same.
std::optional<std::string> InputWrittenByOutput(const std::vector<InputFile>& files);

// Raised when a file opened for reading is the file standard output writes
// to. An OutputFailure, so that no caller takes it for a file not read: the
// run stops with kOutputFailedStatus.
class OutputIsInput : public OutputFailure {
 public:
  explicit OutputIsInput(const std::string& path);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Raises OutputIsInput when the open file is the one standard output writes
// to: two looks at open handles, one when standard output is no plain file.
void RefuseStandardOutputAsInput(const ReadOnlyFile& file, const std::string& path);

// What the user is told, after the program's name: that standard output is
// the input file `path`, and that nothing (more, when written_before) was
// written.
std::string OutputIsInputText(const std::string& path, bool written_before);

}  // namespace tarvik

#endif  // TARVIK_CLI_OUTPUT_IS_INPUT_H_
