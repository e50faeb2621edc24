// WriteFailureText: why a write of the spin pad failed, in words of the
// interface's language ("диск заполнен", "файловая система только для
// чтения"), for the pad's boxes and its status line. The failures a write
// meets often (a full disk, a read-only file system, another program
// holding the file or changing it, a file with other names) have words of
// their own; any other is told as the error box tells it.
#ifndef TARVIK_WINDOW_WRITE_FAILURE_TEXT_H_
#define TARVIK_WINDOW_WRITE_FAILURE_TEXT_H_

#include <QString>

#include "core/failure.h"

// The reason alone, with no closing stop: "диск заполнен".
QString WriteFailureText(const tarvik::Failure& failure);

#endif  // TARVIK_WINDOW_WRITE_FAILURE_TEXT_H_
