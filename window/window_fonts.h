// The window's four fonts, each built once: the form's own, and the bold
// faces of its buttons, fields and captions.
//
// Each asks for "MS Sans Serif" where it is installed; elsewhere for a face
// with its metrics closely enough that 15 leading blanks of a history row
// reach the "Ч" column.
#ifndef TARVIK_WINDOW_WINDOW_FONTS_H_
#define TARVIK_WINDOW_WINDOW_FONTS_H_

#include <QFont>

const QFont& FormFont();  // 11 px: the lists
const QFont& Bold8();     // 11 px bold: "Открыть"
const QFont& Bold10();    // 13 px bold: buttons, fields, captions
const QFont& Bold14();    // 19 px bold: the "К" and "Ч" captions

#endif  // TARVIK_WINDOW_WINDOW_FONTS_H_
