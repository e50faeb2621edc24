/*
 * Lets QLabel handle the double click first, then emits doubleClicked.
 */
#include "window/double_click_label.h"

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked();
}
