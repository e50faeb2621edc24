// The program's message boxes: modal over a window, titled with the program's
// name (ApplicationTitle). A failure is told in a critical box with one "OK"
// button; the same box, with another icon or buttons, tells a notice or asks
// a question. Every box the windows open goes through here, so they look the
// same.
#ifndef TARVIK_WINDOW_ERROR_BOX_H_
#define TARVIK_WINDOW_ERROR_BOX_H_

#include <QMessageBox>
#include <QString>

#include "core/failure.h"

class QWidget;

// Shows the box and waits for the user; returns the button they chose.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The error box: `text`, or what a failure says (ErrorBoxText).
void ShowErrorBox(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const tarvik::Failure& failure);

#endif  // TARVIK_WINDOW_ERROR_BOX_H_
