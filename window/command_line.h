// What `tarvik FILE` asks for: the file named first on the command line, and
// its folder as the current folder, so the chooser lists the file's
// neighbours.
//
// FileToOpen must run before anything changes the current folder, since a
// relative FILE is taken from the folder the program was started in.
// EnterFolderOf must run before the window is built: the window lists the
// folder that is current when it is built.
#ifndef TARVIK_WINDOW_COMMAND_LINE_H_
#define TARVIK_WINDOW_COMMAND_LINE_H_

#include <QString>
#include <QStringList>
#include <optional>

// The absolute path of the first argument after the program's name (Qt's
// own options already removed), or nothing when there is none. Further
// arguments are ignored. Every argument is a file name, whatever it starts
// with: nothing on the command line is read as an option of this program.
std::optional<QString> FileToOpen(const QStringList& arguments);

// Makes the folder of `file` the current folder. When that folder cannot be
// entered (it does not exist, say), the current folder stays as it was and
// loading the file reports why.
void EnterFolderOf(const QString& file);

#endif  // TARVIK_WINDOW_COMMAND_LINE_H_
