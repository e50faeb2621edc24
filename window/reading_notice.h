// ReadingNotice: tells the player, in the history's place, that the window's
// rules misread the file just loaded (core/reading_check.h), and how to read
// it as a list of numbers instead. No box interrupts them and nothing played
// changes: the notice lies over the empty history from the load until the
// first spin adds a row, and moves nothing. Clicks pass through it to the
// list beneath.
//
// ReadingWarningText is the warning itself, which the report shows too.
//
// The notice is a child of the history list's viewport and goes with it.
#ifndef TARVIK_WINDOW_READING_NOTICE_H_
#define TARVIK_WINDOW_READING_NOTICE_H_

#include <QLabel>
#include <QString>

#include "core/reading_check.h"

class QAbstractScrollArea;

// What the player is told of a check, or an empty text when the rules read
// the file as written.
QString ReadingWarningText(const tarvik::ReadingCheck& check);

// Whether reading the file as a list of numbers can succeed where the
// window's rules misread it: not when a number is above 36, which a list
// of pockets refuses too.
bool OffersNumberList(const tarvik::ReadingCheck& check);

class ReadingNotice : public QLabel {
  Q_OBJECT

 public:
  explicit ReadingNotice(QAbstractScrollArea* history);

  // Shows the warning over the history; an empty one hides the notice.
  void ShowWarning(const QString& warning);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif  // TARVIK_WINDOW_READING_NOTICE_H_
