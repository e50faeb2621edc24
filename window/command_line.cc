/*
 * Turns the program's arguments into a CommandLine. ProgramArguments gathers them as the file
 * layer's bytes, ParseCommandLine reads the options up to the first name, and SplitPath cuts that
 * name into its folder and last part. EarlyRequest repeats the same option scan on the raw argv,
 * so help and version are answered before Qt starts. EnterFolderOf then makes the named folder, or
 * the file's folder, current and records whether that worked.
 */
#include "window/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "window/file_layer_path.h"

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Trailing separators are dropped first, then the cut falls just past the last separator left.
// Examples: "/data/spins.txt" gives folder "/data/" and name "spins.txt"; "spins.txt" gives folder
// "." and name "spins.txt"; "dir/" trims to "dir" and gives folder "." and name "dir"; "/" keeps
// its single separator and gives folder "/" and name ".".
CommandLineFile SplitPath(const std::string& path) {
  CommandLineFile file;
  file.path = path;
#if defined(Q_OS_WIN)
  const auto is_separator = [](char c) { return c == '/' || c == '\\'; };
#else
  const auto is_separator = [](char c) { return c == '/'; };
#endif
  // "folder/" names the folder itself, as "folder" does.
  std::string_view trimmed = file.path;
  while (trimmed.size() > 1 && is_separator(trimmed.back())) trimmed.remove_suffix(1);
  size_t cut = trimmed.size();
  while (cut > 0 && !is_separator(trimmed[cut - 1])) --cut;
  // The folder keeps its separator, so "/" stays the root; the root itself
  // is its own "." in it.
  file.folder = cut == 0 ? std::string(1, '.') : std::string(trimmed.substr(0, cut));
  file.name = cut == trimmed.size() ? std::string(1, '.') : std::string(trimmed.substr(cut));
  return file;
}

// Only the request and the message are set, so language and file stay empty.
CommandLine Mistake(std::string what) {
  CommandLine line;
  line.request = CommandLine::Request::kMistake;
  line.mistake = std::move(what);
  return line;
}

// On POSIX systems stat reads the raw bytes and follows symbolic links. On Windows the UTF-8 path
// is turned into text for QFileInfo.
bool NamesFolder(const std::string& path) {
#if defined(Q_OS_WIN)
  return QFileInfo(ShownPath(path)).isDir();
#else
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#if defined(Q_OS_WIN)
  // argv is in the ANSI code page there; Qt has the wide command line.
  (void)argc;
  (void)argv;
  for (const QString& argument : QCoreApplication::arguments()) {
    arguments.push_back(argument.toStdString());
  }
#else
  // A negative argc reserves nothing and the loop below adds nothing.
  arguments.reserve(argc > 0 ? static_cast<size_t>(argc) : 0);
  for (int i = 0; i < argc; ++i) arguments.emplace_back(argv[i]);
#endif
  return arguments;
}

// Index 0, the program's name, is skipped. The loop ends once a name is taken, so later arguments
// are never read. A lone "-" is a name because an option needs two or more characters, and after
// "--" the next argument is a name whatever it starts with. --help and --version return at once
// and drop any --lang read before them. A repeated --lang keeps the last one.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options_ended = false;
  for (size_t i = 1; i < arguments.size() && !line.file; ++i) {
    const std::string& argument = arguments[i];
    const bool is_option = !options_ended && argument.size() > 1 && argument[0] == '-';
    if (!is_option) {
      line.file = SplitPath(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      line.request = CommandLine::Request::kHelp;
      return line;
    } else if (argument == "--version") {
      line.request = CommandLine::Request::kVersion;
      return line;
    } else if (argument == "--lang" || argument.starts_with("--lang=")) {
      std::string value;
      if (argument == "--lang") {
        // "--lang" as the last argument has no value to take.
        if (i + 1 == arguments.size()) return Mistake("--lang needs a language: ru or en");
        value = arguments[++i];
      } else {
        value = argument.substr(std::strlen("--lang="));
      }
      line.language = LanguageNamed(value);
      // "--lang=" gives an empty value, which LanguageNamed refuses, so it is reported as a
      // mistake.
      if (!line.language) return Mistake("--lang " + value + ": the languages are ru and en");
    } else {
      return Mistake("unknown option " + argument +
                     " (a name that starts with \"-\" goes after \"--\")");
    }
  }
  return line;
}

// The scan stops at the first argument that is not option-shaped. So "tarvik file --help" opens
// the window, while unknown options such as Qt's are stepped over.
CommandLine::Request EarlyRequest(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // As ParseCommandLine reads them: options end at "--" or the name.
    if (argument == "--" || argument.size() < 2 || argument[0] != '-') break;
    if (argument == "--help" || argument == "-h") return CommandLine::Request::kHelp;
    if (argument == "--version") return CommandLine::Request::kVersion;
    // The value is skipped, so "--lang -h" does not count as help; ParseCommandLine takes "-h" as
    // the language and reports a mistake.
    if (argument == "--lang") ++i;  // its value
  }
  return CommandLine::Request::kOpenWindow;
}

// A mistake or request met before the name leaves the file empty, so this returns nothing.
std::optional<CommandLineFile> FileToOpen(const std::vector<std::string>& arguments) {
  return ParseCommandLine(arguments).file;
}

std::string UsageText() {
  return "Usage: tarvik [--lang ru|en] [FILE | FOLDER]\n"
         "       tarvik [--lang ru|en] -- NAME\n"
         "Replays a results file spin by spin through one betting progression.\n"
         "\n"
         "  FILE          start in FILE's folder and load FILE\n"
         "  FOLDER        start in FOLDER with nothing loaded\n"
         "  -- NAME       NAME is a file or folder even when it starts with \"-\"\n"
         "  --lang ru|en  the window's language; by default the desktop's\n"
         "                (English when LANGUAGE, LC_ALL, LC_MESSAGES or LANG\n"
         "                say English, Russian otherwise)\n"
         "  -h, --help    print this and exit\n"
         "  --version     print the version and exit\n"
         "\n"
         "Qt's own options (-platform, -style, ...) are taken as well.\n"
         "See tarvik(1).\n";
}

std::string VersionText() { return std::string("tarvik ") + TARVIK_VERSION + "\n"; }

// is_folder is decided first, because a folder is entered by its whole path and a file only by its
// folder part. On failure the current folder is unchanged. folder_problem then holds strerror's
// words, read straight after chdir while errno is fresh, or a fixed phrase on Windows.
void EnterFolderOf(CommandLineFile& file) {
  file.is_folder = NamesFolder(file.path);
  const std::string& folder = file.is_folder ? file.path : file.folder;
#if defined(Q_OS_WIN)
  file.folder_entered = QDir::setCurrent(ShownPath(folder));
  if (!file.folder_entered) file.folder_problem = "cannot be entered";
#else
  file.folder_entered = ::chdir(folder.c_str()) == 0;
  if (!file.folder_entered) file.folder_problem = std::strerror(errno);
#endif
}
