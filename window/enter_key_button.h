// EnterKeyButton: a push button that Enter and Return press as well as Space,
// as users of the tool's home platform expect of the focused button.
#ifndef TARVIK_WINDOW_ENTER_KEY_BUTTON_H_
#define TARVIK_WINDOW_ENTER_KEY_BUTTON_H_

#include <QPushButton>

class EnterKeyButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

#endif  // TARVIK_WINDOW_ENTER_KEY_BUTTON_H_
