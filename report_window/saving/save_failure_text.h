// SaveFailureText: why the report or a chart could not be saved, in words
// of the interface's language. The file is written by QSaveFile, which
// gives the system's reason in the system's words ("No space left on
// device" under the C locale, whatever the window's language); the reasons
// a save meets often (a full disk, a file too large for the limit set, a
// read-only file system, no right to write, a missing folder, a file where
// a folder should be, a folder under the name) are said in the interface's
// words instead, as is a failure the system gave no reason for; any other
// as the system gave it.
#ifndef TARVIK_REPORT_WINDOW_SAVING_SAVE_FAILURE_TEXT_H_
#define TARVIK_REPORT_WINDOW_SAVING_SAVE_FAILURE_TEXT_H_

#include <QString>

#include "report_window/module_export.h"

// The reason alone, with no closing stop: "диск заполнен".
TARVIK_REPORT_MODULE_API QString SaveFailureText(const QString& system_reason);

#endif  // TARVIK_REPORT_WINDOW_SAVING_SAVE_FAILURE_TEXT_H_
