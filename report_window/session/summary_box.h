// SummaryBox: the "Итоги" box of the "Сессия" page: every figure of the
// session's summary (analysis/session/summary.h), a line per subject as the main
// window's rows name them (spins, balance, drawdown, level, stake, runs),
// each figure in a label named for the tests ("SummarySpins", ...). Where
// the box is too narrow for a line, its figures go on in a line below.
// Below them, in words, how the session ended ("SummaryEnd") and the loss
// the house expected of its turnover ("SummaryExpectedLoss").
// Show() copies the figures and those words into the labels.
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

  void Show(const tarvik::SessionSummary& summary, const QString& end,
            const QString& expected_loss);

 private:
  std::vector<QLabel*> values_;  // in the order of the summary table
  QLabel* end_ = nullptr;
  QLabel* expected_loss_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_SUMMARY_BOX_H_
