// Runs tarvik-report as a user would from a shell, and makes the entries the
// command's tests need that each system makes its own way. One twin per
// system: run_report_posix.cc, run_report_windows.cc.
#ifndef TARVIK_TESTS_CLI_RUN_REPORT_H_
#define TARVIK_TESTS_CLI_RUN_REPORT_H_

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::testing {

struct CommandRun {
  int status = -1;  // the exit status; -1 if the command did not exit
  std::string out, err;
};

// Runs tarvik-report with args in folder; its standard output and error go
// to the files ".out" and ".err" there and are returned byte for byte.
CommandRun RunReport(const std::filesystem::path& folder, const std::vector<std::string>& args);
// The same with another copy of the program.
CommandRun RunReport(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& args);

// Copies tarvik-report into folder, readable and runnable by every user, and
// returns the copy's path: a test that runs it as another user cannot count
// on reaching the build folder (a clone under a folder of mode 700).
std::filesystem::path CopyOfReport(const std::filesystem::path& folder);

// Makes in folder an entry that is neither a plain file nor a folder, and
// returns its name: a FIFO on POSIX systems, a device name on Windows.
std::string MakeSpecialEntry(const std::filesystem::path& folder);

// Hides the file from listings: its dot name does that on POSIX systems; on
// Windows the hidden attribute is set.
void HideFile(const std::filesystem::path& file);

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_CLI_RUN_REPORT_H_
