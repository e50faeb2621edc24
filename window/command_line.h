// What `tarvik FILE` asks for: the file named first on the command line, and
// its folder as the current folder, so the chooser lists the file's
// neighbours.
//
// The name is taken as the bytes the system passed, as the chooser takes the
// names it lists: a name or a folder that is not UTF-8 (an old CP1251 or
// Latin-1 name) is opened as it is, never through a decoded string. Nothing
// needs the current folder's path either: the file's folder is entered by
// the path as given, and the file is then opened by its name through the
// folder the window holds.
//
// FileToOpen must run before anything changes the current folder, since a
// relative FILE is taken from the folder the program was started in.
// EnterFolderOf must run before the window is built: the window lists the
// folder that is current when it is built.
#ifndef TARVIK_WINDOW_COMMAND_LINE_H_
#define TARVIK_WINDOW_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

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
};

// The program's arguments once Qt has taken its own options out of argv:
// argv's bytes on POSIX systems, the wide command line in UTF-8 on Windows.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The first argument after the program's name, or nothing when there is
// none. Further arguments are ignored. Every argument is a file name,
// whatever it starts with: nothing on the command line is read as an option
// of this program.
std::optional<CommandLineFile> FileToOpen(const std::vector<std::string>& arguments);

// Makes the folder of `file` the current folder and marks it entered. When
// that folder cannot be entered (it does not exist, say), the current folder
// stays as it was and loading the file reports why.
void EnterFolderOf(CommandLineFile& file);

#endif  // TARVIK_WINDOW_COMMAND_LINE_H_
