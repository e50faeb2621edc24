// A path or a file name as the file layer takes it (core/platform/), and as
// people read it. The file layer takes the bytes the file system holds on
// POSIX systems, which need not be UTF-8, and UTF-8 on Windows, where it
// turns them into the system's wide characters. Every conversion between the
// two in the windows goes through here.
#ifndef TARVIK_WINDOW_FILE_LAYER_PATH_H_
#define TARVIK_WINDOW_FILE_LAYER_PATH_H_

#include <QString>
#include <optional>
#include <string>

// The bytes the file layer opens `text` by.
std::string FileLayerPath(const QString& text);

// The file layer's bytes as text for people; bytes that are not UTF-8 show
// as well as they can, and the text may no longer name the same file.
QString ShownPath(const std::string& bytes);

// The same, only when the text names the same file again (it turns back into
// the same bytes); nothing otherwise, for a caller that would rather propose
// nothing than a path that is not the file's.
std::optional<QString> ShownPathExactly(const std::string& bytes);

#endif  // TARVIK_WINDOW_FILE_LAYER_PATH_H_
