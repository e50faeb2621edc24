// The console on POSIX systems: arguments are bytes, streams are binary,
// files are told apart by device and inode.
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include "cli/console.h"

namespace tarvik {

std::vector<std::string> CommandArguments(int argc, char* argv[]) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams() {}

void IgnoreWriteSignals() {
  // With both ignored, a write to a pipe whose reader is gone, or past the file size limit, fails
  // with EPIPE or EFBIG instead, and CheckedOutput turns that into an OutputFailure.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

namespace {

std::optional<FileIdentity> IdentityOf(const struct stat& info) {
  // Only regular files have an identity; a pipe, terminal, directory or device gives nothing.
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

}  // namespace

std::optional<FileIdentity> StandardOutputFile() {
  struct stat info {};
  if (::fstat(STDOUT_FILENO, &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

std::optional<FileIdentity> PlainFileAt(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link and the file it names give equal identities.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

std::optional<FileIdentity> OpenFileIdentity(intptr_t handle) {
  struct stat info {};
  // The descriptor arrives as intptr_t, the type shared with the Windows handle, and is narrowed
  // back to int.
  if (::fstat(static_cast<int>(handle), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

}  // namespace tarvik
