// The main window's four fonts, each built once and named by what it is for:
// the form's own (the lists), the bold face of its buttons, fields and
// captions, the smaller bold face of the chooser's button, and the large
// bold face of the history's column headings.
//
// Each asks for "MS Sans Serif" where it is installed; elsewhere for a face
// with its metrics closely enough that 15 leading blanks of a history row
// reach the "Ч" column.
#ifndef TARVIK_WINDOW_WINDOW_FONTS_H_
#define TARVIK_WINDOW_WINDOW_FONTS_H_

#include <QFont>

const QFont& FormFont();           // 11 px: the form's own, the two lists
const QFont& ControlFont();        // 13 px bold: the buttons, the fields, their captions
const QFont& ChooserButtonFont();  // 11 px bold: the chooser's "Открыть"
const QFont& ColumnHeadingFont();  // 19 px bold: the history's "К" and "Ч" columns

// Makes the form's face the application's, so the context menu, message
// boxes and Qt's dialogs (files, progress) speak in the window's face. Every
// control of the window sets its own font, so they stay as they are. Call it
// once the application is built, before the first window.
void UseWindowFaceInDialogs();

#endif  // TARVIK_WINDOW_WINDOW_FONTS_H_
