// ChooserActivation: a double click or Enter on a name in the file chooser
// asks for the chosen file to be opened, as "Открыть" does. Enter counts
// only while a name is selected; auto-repeat does not ask again. It is a
// child of the chooser's view and goes with it.
#ifndef TARVIK_WINDOW_CHOOSER_ACTIVATION_H_
#define TARVIK_WINDOW_CHOOSER_ACTIVATION_H_

#include <QObject>

class QAbstractItemView;

class ChooserActivation : public QObject {
  Q_OBJECT

 public:
  explicit ChooserActivation(QAbstractItemView* chooser);

 signals:
  void OpenRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView* chooser_;
};

#endif  // TARVIK_WINDOW_CHOOSER_ACTIVATION_H_
