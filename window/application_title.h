// How the program names itself, and how an error message is put to the user.
#ifndef TARVIK_WINDOW_APPLICATION_TITLE_H_
#define TARVIK_WINDOW_APPLICATION_TITLE_H_

#include <QString>

// The executable's file name without its folder and without everything from
// its first ".", every character after the first in lower case.
QString ApplicationTitle(const QString& executable_path);

// The message with a "." appended when its last character sorts after "."
// in byte order.
QString ErrorBoxText(const QString& message);

#endif  // TARVIK_WINDOW_APPLICATION_TITLE_H_
