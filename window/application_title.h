// How the program names itself, and how an error message is put to the user.
#ifndef TARVIK_WINDOW_APPLICATION_TITLE_H_
#define TARVIK_WINDOW_APPLICATION_TITLE_H_

#include <QString>

#include "core/failure.h"

// The executable's file name without its folder and without everything from
// its first ".", every character after the first in lower case.
QString ApplicationTitle(const QString& executable_path);

// What the error box says of a failure: its FailureText.
QString ErrorBoxText(const tarvik::Failure& failure);

#endif  // TARVIK_WINDOW_APPLICATION_TITLE_H_
