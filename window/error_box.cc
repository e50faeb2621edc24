/*
 * Every box is built on the stack with the program's title and run modally, and its pressed button
 * is handed back. Both error overloads are critical boxes with the default "OK" button.
 */
#include "window/error_box.h"

#include <QCoreApplication>

#include "window/application_title.h"

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, ApplicationTitle(QCoreApplication::applicationFilePath()), text, buttons,
                  parent);
  // exec returns the chosen standard button as an int.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  ShowMessageBox(parent, QMessageBox::Critical, text);
}

void ShowErrorBox(QWidget* parent, const tarvik::Failure& failure) {
  ShowErrorBox(parent, ErrorBoxText(failure));
}
