// tarvik-report's output as the system takes it: writes that fail (a full
// device, a file size limit, a reader gone), output that is one of the
// inputs, file names with control bytes, numbers typed in other bases, and
// the memory a folder of many files costs. POSIX systems, where the shell
// sets up these redirections.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_report.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;

#if !defined(_WIN32)

constexpr const char* kExample = "15-04-0-32-19-01-03-02-04\n";

std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ShellRun {
  int status = -1;
  std::string err;
};

// Runs `before; tarvik-report ARGS OUTPUT 2>.err` through the shell in dir,
// where before sets up the shell (traps, limits) and output redirects
// standard output.
ShellRun RunRedirected(const TempDir& dir, const std::string& before,
                       const std::vector<std::string>& args, const std::string& output) {
  std::string command = "cd " + Quoted(dir.path().string()) + " && (" + before + "; exec " +
                        Quoted(TARVIK_REPORT_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " " + output + " 2>.err)";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir.path() / ".err")};
}

std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) joined += arg + " ";
  return joined;
}

// Every kind of output, its write failing on a full device (/dev/full), past
// a file size limit (the signal ignored, as a shell script may), and into a
// pipe whose reader has gone (SIGPIPE ignored): exit status 3, the reason
// named, and no word of success after it.
TEST(ReportOutput, AFailedWriteIsToldAndEndsWithItsOwnStatus) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  dir.WriteFile("long.txt", testing::ResultsText(testing::RandomResults(7, 30000, 36), 20));
  const std::vector<std::vector<std::string>> commands = {
      {"--luck", "0", "example.txt"},
      {"--luck", "0", "example.txt", "long.txt"},
      {"--luck", "0", "--json", "example.txt", "long.txt"},
      {"--luck", "0", "--compare", "example.txt"},
      {"--ledger", "long.txt"},
      {"--ledger", "--all", "--system", "martingale", "long.txt"},
      {"--convert", "--all", "long.txt"},
      {"--convert", "--format", "plain", "--all", "long.txt"},
      {"--fairness", "long.txt"},
      {"--fairness", "--json", "long.txt"},
      {"--help"},
      {"--version"},
  };
  const struct {
    const char* how;
    std::string before, output, reason;
    bool long_output_only;  // a limit that lets a short output through
  } targets[] = {
      {"a full device", ":", ">/dev/full", "No space left on device", false},
      // Cut mid-row, as a full disk cuts a file. (The limit binds standard
      // error's file too, which the message fits.)
      {"a file size of 1 KiB", "trap '' XFSZ; ulimit -f 2", ">out.txt", "File too large", true},
  };
  for (const auto& target : targets) {
    if (target.output == ">/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    for (const auto& args : commands) {
      if (target.long_output_only && args.back() != "long.txt" && args.back() != "--help") {
        continue;
      }
      SCOPED_TRACE(std::string(target.how) + ": " + Joined(args));
      const ShellRun run = RunRedirected(dir, target.before, args, target.output);
      EXPECT_EQ(run.status, 3);
      EXPECT_NE(run.err.find("tarvik-report: standard output: " + target.reason + "\n"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(run.err.find("written"), std::string::npos) << run.err;
    }
  }
  // A reader that has gone: the ledger of 30000 spins is more than a pipe
  // holds. The pipeline's status is the reader's, so the writer's is kept.
  const std::string command = "cd " + Quoted(dir.path().string()) + " && { (trap '' PIPE; exec " +
                              Quoted(TARVIK_REPORT_PATH) +
                              " --ledger long.txt 2>.err); echo $? >.status; } | true";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Slurp(dir.path() / ".status"), "3\n");
  EXPECT_EQ(Slurp(dir.path() / ".err"), "tarvik-report: standard output: Broken pipe\n");
}

// The same failures with the signals left as a shell leaves them: the
// system's signal for a pipe whose reader has gone or for a file past its
// size limit does not end the command with half its output; it exits with
// status 3 and its message, as it does with the signals ignored.
TEST(ReportOutput, AWriteRefusedBySignalEndsWithStatus3ToldAsAnyOther) {
  TempDir dir;
  dir.WriteFile("long.txt", testing::ResultsText(testing::RandomResults(7, 30000, 36), 20));
  const std::string reader_gone = "cd " + Quoted(dir.path().string()) + " && { (exec " +
                                  Quoted(TARVIK_REPORT_PATH) +
                                  " --ledger long.txt 2>.err); echo $? >.status; } | true";
  ASSERT_EQ(std::system(reader_gone.c_str()), 0);
  EXPECT_EQ(Slurp(dir.path() / ".status"), "3\n");
  EXPECT_EQ(Slurp(dir.path() / ".err"), "tarvik-report: standard output: Broken pipe\n");

  const ShellRun limited = RunRedirected(dir, "ulimit -f 2", {"--ledger", "long.txt"}, ">out.txt");
  EXPECT_EQ(limited.status, 3);
  EXPECT_NE(limited.err.find("tarvik-report: standard output: File too large\n"), std::string::npos)
      << limited.err;
}

// Standard output sent to an input file, truncated (">") or appended to
// (">>"), in every mode, given alone or inside a folder: refused before a
// byte is written, exit status 3, and a file appended to stays as it was.
TEST(ReportOutput, OutputThatIsAnInputIsRefusedBeforeAByteIsWritten) {
  const struct {
    std::vector<std::string> args;
    const char* output;  // the redirection, of the file "in.txt" or "folder/in.txt"
  } cases[] = {
      {{"--format", "plain", "--convert", "in.txt"}, "> in.txt"},
      {{"--all", "--convert", "in.txt"}, ">> in.txt"},
      {{"--all", "--ledger", "in.txt"}, ">> in.txt"},
      {{"--ledger", "in.txt"}, "> in.txt"},
      {{"--luck", "0", "in.txt"}, ">> in.txt"},
      {{"--luck", "0", "--json", "other.txt", "in.txt"}, ">> in.txt"},
      {{"--fairness", "in.txt"}, ">> in.txt"},
      {{"--luck", "0", "folder"}, ">> folder/in.txt"},
      {{"--all", "--ledger", "folder"}, ">> folder/in.txt"},
  };
  const std::string contents = testing::ResultsText(testing::RandomResults(3, 2000, 36), 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.args) + c.output);
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    dir.WriteFile("in.txt", contents);
    dir.WriteFile("other.txt", kExample);
    dir.WriteFile("folder/in.txt", contents);
    dir.WriteFile("folder/more.txt", kExample);
    const ShellRun run = RunRedirected(dir, ":", c.args, c.output);
    EXPECT_EQ(run.status, 3);
    const std::string file = std::string(c.output).substr(std::string(c.output).find(' ') + 1);
    EXPECT_EQ(run.err,
              "tarvik-report: standard output is the input file " + file + "; nothing written\n");
    if (std::string(c.output).starts_with(">>")) {
      EXPECT_EQ(Slurp(dir.path() / file), contents) << "the input is untouched";
    } else {
      EXPECT_EQ(Slurp(dir.path() / file), "") << "emptied by the shell, and nothing written";
    }
  }
}

// Control bytes in a name never reach the terminal raw: in the summary, the
// table of files, the fairness report and every message they are escaped;
// a name without them is shown as it is, backslashes and all; JSON stays
// valid and holds the name itself.
TEST(ReportOutput, ControlBytesInNamesAreEscapedInTextAndMessages) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"red\x1b[31m.txt", "red\\x1b[31m.txt"},
      {"two\nlines.txt", "two\\nlines.txt"},
      {"tab\tand\\slash\x7f.txt", "tab\\tand\\\\slash\\x7f.txt"},
      {"c1\xc2\x9b"
       "2J.txt",
       "c1\\xc2\\x9b2J.txt"},
      {"back\\slash.txt", "back\\slash.txt"},
      {"\xef\xf0\xe8\xec\xe5\xf0.txt", "\xef\xf0\xe8\xec\xe5\xf0.txt"},  // CP1251, kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TempDir dir;
    dir.WriteFile(c.name, "15-04-0-32-19 7 8 99\n");
    dir.WriteFile("bad.txt", "1, 2, 99\n");
    const testing::CommandRun text = testing::RunReport(dir.path(), {"--luck", "0", c.name, "."});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.find(c.name), c.name == c.shown ? 0u : std::string::npos) << text.out;
    EXPECT_EQ(text.out.rfind(c.shown + "\n", 0), 0u) << text.out;  // the summary's heading
    EXPECT_NE(text.out.find("\n" + c.shown + "  "), std::string::npos) << "the table's row";
    EXPECT_NE(text.err.find(c.shown + ": 3 of 8 numbers"), std::string::npos) << text.err;
    const testing::CommandRun plain =
        testing::RunReport(dir.path(), {"--format", "plain", "--luck", "0", c.name});
    EXPECT_EQ(plain.err.rfind(c.shown + ": line 1, column", 0), 0u) << plain.err;
    const testing::CommandRun fairness = testing::RunReport(dir.path(), {"--fairness", c.name});
    EXPECT_EQ(fairness.out.rfind(c.shown + "\n", 0), 0u) << fairness.out;
    const testing::CommandRun missing = testing::RunReport(dir.path(), {c.name + ".gone"});
    EXPECT_EQ(missing.err, c.shown + ".gone: File not found.\n");
    const testing::CommandRun json =
        testing::RunReport(dir.path(), {"--json", "--luck", "0", c.name});
    const auto parsed = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json.out;
    if (c.name.find('\xef') == std::string::npos) {
      EXPECT_EQ(parsed[0]["file"], c.name);
    }
  }
}

// Every number is read in decimal: leading zeros are no octal, and other
// bases and notations are refused as any bad value is.
TEST(ReportOutput, NumbersAreDecimalOnly) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  const struct {
    std::vector<std::string> args;
    int status;
    std::string has;  // in standard output when 0, in standard error when 2
  } cases[] = {
      {{"--luck", "0", "--table-limit", "0500"}, 0, "a stake of at least 500 in 9 spins"},
      {{"--luck", "0", "--table-limit", "0010"}, 0, "a stake of at least 10 in 9 spins"},
      {{"--luck", "010"}, 0, "against 10 random sessions"},
      {{"--luck", "10", "--seed", "0500"}, 0, "seed 500\n"},
      {{"--luck", "0", "--unit", "0500"}, 0, "unit 500"},
      {{"--luck", "0", "--bankroll", "0100"}, 0, "bankroll 100"},
      {{"--luck", "0", "--stop-loss", "007", "--take-profit", "0009"},
       0,
       "stop-loss 7; take-profit 9"},
      {{"--luck", "0", "--table-limit", "0x10"}, 2, "--table-limit"},
      {{"--luck", "0x10"}, 2, "--luck"},
      {{"--luck", "0", "--seed", "0x10"}, 2, "--seed"},
      {{"--luck", "0", "--table-limit", "0b11"}, 2, "--table-limit"},
      {{"--luck", "0", "--table-limit", "0o17"}, 2, "--table-limit"},
      {{"--luck", "0", "--table-limit", "1e3"}, 2, "--table-limit"},
      {{"--luck", "0", "--table-limit", " 5"}, 2, "--table-limit"},
      {{"--luck", "0", "--chain-states", "0x100"}, 2, "--chain-states"},
      {{"--luck", "0", "--estimate-sessions", "1e3"}, 2, "--estimate-sessions"},
      {{"--luck", "0", "--take-profit", "0x1"}, 2, "--take-profit"},
      {{"--luck", "-0x1"}, 2, "--luck"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("example.txt");
    SCOPED_TRACE(Joined(args));
    const testing::CommandRun run = testing::RunReport(dir.path(), args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.has), std::string::npos)
        << run.out << run.err;
  }
}

// The peak resident memory of tarvik-report on its arguments, run in dir with
// its output thrown away; 0 when it did not exit with status 0.
int64_t PeakBytesOfReport(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv = {const_cast<char*>(TARVIK_REPORT_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return 0;
  }
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;
}

// A folder of many results files is reported as it is read: memory stays
// far below what keeping every file's report would take, in every mode.
TEST(ReportOutput, AFolderOfManyFilesIsReportedAsItIsRead) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's shadow and quarantine outweigh the report's memory.
  GTEST_SKIP() << "peak memory means nothing under AddressSanitizer";
#endif
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "many";
  std::filesystem::create_directory(folder);
  constexpr int kFiles = 20000;
  for (int i = 0; i < kFiles; ++i) {
    const int fd =
        ::open((folder / (std::to_string(100000 + i) + ".txt")).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  constexpr int64_t kMiB = 1 << 20;
  const std::vector<std::vector<std::string>> modes = {
      {"many"},
      {"--json", "many"},
      {"--compare", "--luck", "0", "--json", "many"},
      {"--fairness", "many"},
      {"--fairness", "--json", "many"},
      {"--ledger", "many"},
  };
  for (const auto& args : modes) {
    SCOPED_TRACE(Joined(args));
    const int64_t peak = PeakBytesOfReport(dir.path(), args);
    ASSERT_GT(peak, 0) << "the command failed";
    EXPECT_LT(peak, 32 * kMiB) << peak / kMiB << " MiB for " << kFiles << " files";
  }
}

// --fairness --all keeps the tally of a record, not the record: its memory
// stays flat from 10^5 to 4 x 10^6 results (the chance of the longest run
// without a colour kept a figure a result, 30 MiB more at 4 x 10^6).
TEST(ReportOutput, FairnessOfEveryResultTakesMemoryFlatWithTheRecord) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "peak memory means nothing under AddressSanitizer";
#endif
  TempDir dir;
  dir.WriteFile("short.txt", testing::ResultsText(testing::RandomResults(3, 100000, 36), 25));
  dir.WriteFile("long.txt", testing::ResultsText(testing::RandomResults(4, 4000000, 36), 25));
  constexpr int64_t kMiB = 1 << 20;
  const int64_t short_peak = PeakBytesOfReport(dir.path(), {"--fairness", "--all", "short.txt"});
  const int64_t long_peak = PeakBytesOfReport(dir.path(), {"--fairness", "--all", "long.txt"});
  ASSERT_GT(short_peak, 0);
  ASSERT_GT(long_peak, 0);
  EXPECT_LT(long_peak - short_peak, 8 * kMiB)
      << short_peak / kMiB << " MiB for 10^5 results, " << long_peak / kMiB << " MiB for 4 x 10^6";
}

#else

TEST(ReportOutput, AFailedWriteIsToldAndEndsWithItsOwnStatus) {
  GTEST_SKIP() << "the shell's redirections are a POSIX system's";
}

#endif

}  // namespace
}  // namespace tarvik
