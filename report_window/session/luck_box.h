// LuckBox: the "Везение" box of the "Сессия" page: for the final balance,
// the drawdown, the largest |level| and the largest stake, the session's
// own figure, its rank among random sessions of the same system on a fair
// wheel, and their 5th and 95th percentiles, each in a label named for the
// tests ("LuckFinalBalanceRank", ...), with which way luck lies on each
// row; below, a status line ("LuckStatus") and the random sessions'
// progress ("LuckProgress").
//
// Clear() shows the session's own figures with the rest waiting; Show()
// fills in a luck report. What to show, and when, is the page's.
#ifndef TARVIK_REPORT_WINDOW_SESSION_LUCK_BOX_H_
#define TARVIK_REPORT_WINDOW_SESSION_LUCK_BOX_H_

#include <QGroupBox>
#include <array>
#include <cstdint>

#include "analysis/luck/luck.h"

class QLabel;
class QProgressBar;

class LuckBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit LuckBox(QWidget* parent);

  // The session's figures (none while played is 0), every other cell
  // waiting, and the status; the progress from 0, shown while spins are played.
  void Clear(const QString& status, int64_t played, const tarvik::SessionFigures& recorded);
  // The ranks and percentiles, and what they were measured against.
  void Show(const tarvik::LuckReport& report);
  // The share of the random sessions played, in percent.
  void ShowProgress(int percent);

 private:
  std::array<std::array<QLabel*, 4>, 4> cells_{};  // figure x (session, rank, p5, p95)
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_LUCK_BOX_H_
