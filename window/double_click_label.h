// A caption that reports double clicks, for the "К" column caption.
#ifndef TARVIK_WINDOW_DOUBLE_CLICK_LABEL_H_
#define TARVIK_WINDOW_DOUBLE_CLICK_LABEL_H_

#include <QLabel>

class DoubleClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

#endif  // TARVIK_WINDOW_DOUBLE_CLICK_LABEL_H_
