// RunReport and friends on POSIX systems: the command goes through the shell.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/cli/run_report.h"

namespace tarvik::testing {

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Wraps the argument in single quotes, so the shell expands nothing in it; each single quote
// inside becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

CommandRun RunReport(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  return RunReport(TARVIK_REPORT_PATH, folder, args);
}

CommandRun RunReport(const std::filesystem::path& program, const std::filesystem::path& folder,
                     const std::vector<std::string>& args) {
  // The output files sit in folder itself, so each run overwrites the previous run's .out and
  // .err.
  const std::string out = (folder / ".out").string(), err = (folder / ".err").string();
  // The cd comes first so that file names in args are found relative to folder.
  std::string command = "cd ";
  command.append(Quoted(folder.string())).append(" && ").append(Quoted(program.string()));
  for (const std::string& arg : args) command.append(" ").append(Quoted(arg));
  command.append(" >").append(Quoted(out)).append(" 2>").append(Quoted(err));
  CommandRun run;
  // std::system returns a wait status rather than the exit code: WIFEXITED is false when the shell
  // was ended by a signal, which gives -1.
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

std::filesystem::path CopyOfReport(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path copy = folder / "tarvik-report";
  fs::copy_file(TARVIK_REPORT_PATH, copy, fs::copy_options::overwrite_existing);
  // Replace sets the mode to exactly 755, whatever the copy's mode was.
  fs::permissions(copy,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  return copy;
}

std::string MakeSpecialEntry(const std::filesystem::path& folder) {
  ::mkfifo((folder / "pipe.txt").c_str(), 0600);
  return "pipe.txt";
}

// Nothing to do on POSIX: a file is hidden by its dot name alone.
void HideFile(const std::filesystem::path&) {}

}  // namespace tarvik::testing
