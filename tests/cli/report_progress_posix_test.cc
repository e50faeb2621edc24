// tarvik-report's progress of long random work (an estimated chance, luck's
// random sessions): on standard error only when that is a terminal, and
// never a byte different on standard output. Standard error is given a
// pseudo-terminal here, as a person at a console gives it one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ProgressRun {
  int status = -1;
  std::string out;  // standard output, a file
  std::string err;  // standard error: the terminal's bytes, or a file's
};

// Runs tarvik-report in dir with standard output to a file and standard
// error to a pseudo-terminal (on_terminal) or a file.
ProgressRun RunWithError(const TempDir& dir, const std::vector<std::string>& args,
                         bool on_terminal) {
  ProgressRun run;
  const std::string out = (dir.path() / ".out").string();
  const std::string err = (dir.path() / ".err").string();
  int master = -1;
  int error_fd = -1;
  if (on_terminal) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    error_fd = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  } else {
    error_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  EXPECT_GE(error_fd, 0);
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(out_fd, 0);
  std::vector<char*> argv;
  std::string program = TARVIK_REPORT_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::chdir(dir.path().c_str());
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(error_fd, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out_fd);
  ::close(error_fd);
  if (on_terminal) {
    // Read as the terminal would, until the last writer is gone.
    char block[4096];
    for (;;) {
      const ssize_t n = ::read(master, block, sizeof block);
      if (n > 0) {
        run.err.append(block, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EIO once the child is gone
      }
    }
    ::close(master);
  }
  int raw = 0;
  ::waitpid(child, &raw, 0);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(out);
  if (!on_terminal) run.err = Slurp(err);
  return run;
}

TEST(ReportProgress, LongRandomWorkIsShownOnATerminalOnlyAndLeavesTheOutputAlone) {
  TempDir dir;
  // A long record played whole, so that each random session is long.
  dir.WriteFile("long.txt", testing::ResultsText(testing::RandomResults(7, 100000, 36)));
  const struct {
    const char* step;
    std::vector<std::string> args;
  } cases[] = {
      // One thread plays the estimate's sessions: a few seconds on any
      // machine, past the second of quiet.
      {"estimated chance, random sessions",
       {"--all", "--system", "martingale", "--stop-loss", "1000000000", "--luck", "0",
        "--estimate-sessions", "800", "long.txt"}},
      // Luck's sessions are shared among the cores, so a machine with many
      // may finish within the quiet second.
      {"random sessions", {"--all", "--luck", "1500", "long.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const auto start = std::chrono::steady_clock::now();
    const ProgressRun terminal = RunWithError(dir, c.args, true);
    const auto took = std::chrono::steady_clock::now() - start;
    const ProgressRun file = RunWithError(dir, c.args, false);
    EXPECT_EQ(terminal.status, 0) << terminal.err;
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_FALSE(terminal.out.empty());
    EXPECT_EQ(terminal.out, file.out) << "the progress changed what is reported";
    EXPECT_EQ(file.err, "") << "progress written where no one watches it";
    if (took < std::chrono::milliseconds(1500)) continue;  // too quick to be shown
    EXPECT_NE(terminal.err.find(std::string(c.step) + ": "), std::string::npos) << terminal.err;
    // Cleared at the end: the terminal's line is left blank.
    EXPECT_TRUE(terminal.err.ends_with("\r\033[K")) << terminal.err;
  }
}

}  // namespace
}  // namespace tarvik
