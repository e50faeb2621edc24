#include "window/enter_key_button.h"

#include <QKeyEvent>

void EnterKeyButton::keyPressEvent(QKeyEvent* event) {
  // Qt presses a button on Enter only when it is a dialog's default button;
  // here the focused button always takes it. Auto-repeat does not press again.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}
