// SummaryBox: the "Итоги" box of the "Сессия" page: every figure of the
// session's summary (analysis/session/summary.h), a line per subject as the main
// window's rows name them (spins, balance, drawdown, level, stake, runs),
// each figure in a label named for the tests ("SummarySpins", ...). Where
// the box is too narrow for a line, its figures go on in a line below.
// Show() copies the figures into the labels.
#ifndef TARVIK_REPORT_WINDOW_SESSION_SUMMARY_BOX_H_
#define TARVIK_REPORT_WINDOW_SESSION_SUMMARY_BOX_H_

#include <QGroupBox>
#include <vector>

#include "analysis/session/summary.h"

class QLabel;

class SummaryBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit SummaryBox(QWidget* parent);

  void Show(const tarvik::SessionSummary& summary);

 private:
  std::vector<QLabel*> values_;  // in the order of the summary table
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_SUMMARY_BOX_H_
