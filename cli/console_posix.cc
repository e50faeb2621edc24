// The console on POSIX systems: arguments are bytes, streams are binary.
#include <unistd.h>

#include "cli/console.h"

namespace tarvik {

std::vector<std::string> CommandArguments(int argc, char* argv[]) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams() {}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace tarvik
