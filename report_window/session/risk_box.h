// RiskBox: the "Риск" box of the "Сессия" page: the chance, on a fair
// single- and double-zero wheel, of a stake at or above the table limit
// within the spins played, or, under rules that end a session early, of
// ending ruined or at the limit ("RiskSingleZero", "RiskDoubleZero"), with
// the question in words above them ("RiskCaption"). A Monte Carlo estimate
// is starred, the star explained below the figures ("RiskEstimateNote",
// shown only while a figure is starred) and its interval given in the
// tooltip; the double-zero chance says why it is the lower one.
//
// Ask() words the question; Wait() shows the chances on their way, Show()
// the chances. Which answer belongs to which question is the page's to judge.
#ifndef TARVIK_REPORT_WINDOW_SESSION_RISK_BOX_H_
#define TARVIK_REPORT_WINDOW_SESSION_RISK_BOX_H_

#include <QGroupBox>
#include <QString>
#include <cstdint>

class QLabel;
struct ReportRules;
struct RiskAnswer;

class RiskBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit RiskBox(QWidget* parent);

  void Ask(const ReportRules& rules, int64_t spins);
  void Wait();
  void Show(const RiskAnswer& risk);

 private:
  QLabel* caption_ = nullptr;
  QLabel* single_zero_ = nullptr;
  QLabel* double_zero_ = nullptr;
  QLabel* estimate_note_ = nullptr;  // what the "*" means, while one is shown
  QString double_zero_why_;          // why the double-zero chance is the lower one
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_RISK_BOX_H_
