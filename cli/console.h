// What tarvik-report needs of the system's console, one twin per system
// (console_posix.cc, console_windows.cc).
#ifndef TARVIK_CLI_CONSOLE_H_
#define TARVIK_CLI_CONSOLE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The command's arguments in UTF-8, the encoding paths are given in to the
// file layer: argv as it is on POSIX systems; on Windows the wide command
// line, since argv there holds the ANSI code page's approximation.
std::vector<std::string> CommandArguments(int argc, char* argv[]);

// Makes standard output and error write their bytes unchanged, so reports,
// ledgers and converted files are the same bytes on every system (Windows
// would otherwise turn every "\n" into "\r\n", and "\r\n" into "\r\r\n").
void UseBinaryStandardStreams();

// Makes a write that the system refuses (a pipe whose reader has gone, a
// file past the size limit) fail with an error the program reports, rather
// than end the program by a signal with half its output written.
void IgnoreWriteSignals();

// Whether standard error is a terminal a person watches.
bool StandardErrorIsTerminal();
// Whether standard output is one.
bool StandardOutputIsTerminal();

// Which file a plain file is: its device (volume) and its number there
// (inode, file index). Two names or handles of one file have the same.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The plain file standard output writes to; nothing when it is a terminal,
// a pipe, a device or closed.
std::optional<FileIdentity> StandardOutputFile();

// The plain file at path (links followed); nothing when there is none or it
// cannot be looked at.
std::optional<FileIdentity> PlainFileAt(const std::string& path);

// The plain file open under the system's handle (a descriptor, a HANDLE);
// nothing when it is no plain file or cannot be looked at.
std::optional<FileIdentity> OpenFileIdentity(intptr_t handle);

}  // namespace tarvik

#endif  // TARVIK_CLI_CONSOLE_H_
