// What the command line asks of `tarvik`:
//
//   tarvik [--lang ru|en] [FILE | FOLDER]
//   tarvik [--lang ru|en] -- NAME       (NAME may start with "-")
//   tarvik --help | --version
//
// FILE: the program starts in FILE's folder, so the chooser lists the file's
// neighbours, and loads FILE. FOLDER: the program starts in FOLDER with
// nothing loaded. Options come before the name; "--" ends them, and "-" alone
// is a name. Arguments after the name are ignored, as before. Qt takes its
// own options (-platform, -style, ...) out of argv before the window reads
// it; --help and --version are answered before Qt starts, so they need no
// display.
//
// The name is taken as the bytes the system passed, as the chooser takes the
// names it lists: a name or a folder that is not UTF-8 (an old CP1251 or
// Latin-1 name) is opened as it is, never through a decoded string. Nothing
// needs the current folder's path either: the file's folder is entered by
// the path as given, and the file is then opened by its name through the
// folder the window holds.
//
// ParseCommandLine and FileToOpen must run before anything changes the
// current folder, since a relative name is taken from the folder the program
// was started in. EnterFolderOf must run before the window is built: the
// window lists the folder that is current when it is built.
#ifndef TARVIK_WINDOW_COMMAND_LINE_H_
#define TARVIK_WINDOW_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "window/interface_language.h"

struct CommandLineFile {
  // As given: the bytes of the argument on POSIX systems, UTF-8 on Windows
  // (where the file layer takes UTF-8).
  std::string path;
  std::string folder;  // path's folder part, "." when it has none
  std::string name;    // path's last part
  // Set by EnterFolderOf once the folder is the current folder: the file is
  // then `name` in it. Otherwise `path` still names it from where the
  // program started.
  bool folder_entered = false;
  // Set by EnterFolderOf when `path` names a folder: nothing is to be
  // loaded, and the folder itself is entered.
  bool is_folder = false;
  // Why the folder could not be entered (the system's words), when it
  // could not.
  std::string folder_problem;
};

struct CommandLine {
  enum class Request {
    kOpenWindow,  // the window, with `file` when one was named
    kHelp,        // print UsageText() and exit 0
    kVersion,     // print VersionText() and exit 0
    kMistake,     // print `mistake` and a hint to stderr, exit 2
  };
  Request request = Request::kOpenWindow;
  std::string mistake;
  std::optional<InterfaceLanguage> language;  // --lang, when given
  std::optional<CommandLineFile> file;
};

// The program's arguments once Qt has taken its own options out of argv:
// argv's bytes on POSIX systems, the wide command line in UTF-8 on Windows.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The whole command line, the program's name first.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Whether argv, before Qt has seen it, asks for --help or --version (the
// first of them among the options before "--" or the name), so it is
// answered without a display; kOpenWindow otherwise. After a Qt option that
// takes a value (-platform xcb) the question waits for ParseCommandLine.
CommandLine::Request EarlyRequest(int argc, char** argv);

// The file or folder the command line names, or nothing.
std::optional<CommandLineFile> FileToOpen(const std::vector<std::string>& arguments);

// What --help and --version print, each ending in a line break.
std::string UsageText();
std::string VersionText();

// Makes the folder of `file` the current folder and marks it entered; when
// `file` names a folder, that folder itself, marked as one. When the folder
// cannot be entered (it does not exist, say), the current folder stays as it
// was and loading the file reports why.
void EnterFolderOf(CommandLineFile& file);

#endif  // TARVIK_WINDOW_COMMAND_LINE_H_
