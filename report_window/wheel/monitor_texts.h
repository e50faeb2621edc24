// MonitorTexts: the bias monitor's words on the "Колесо" page, from a
// monitor report (analysis/monitor/monitor_report.h): the verdict, the
// figure lines under it and a tooltip for each, through Qt's translations.
// Nothing keeps the report after a call.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_MONITOR_TEXTS_H_
#define TARVIK_REPORT_WINDOW_WHEEL_MONITOR_TEXTS_H_

#include <QCoreApplication>
#include <QString>

#include "analysis/monitor/monitor_report.h"

class MonitorTexts {
  Q_DECLARE_TR_FUNCTIONS(MonitorTexts)

 public:
  // Whether the alarm was raised, and at which spin.
  static QString Verdict(const tarvik::MonitorReport& r);
  // The global e-value now against 1 / alpha, and the cell that drives it.
  static QString EValue(const tarvik::MonitorReport& r);
  // The best bet's edge with its lower bound.
  static QString BestBet(const tarvik::MonitorReport& r);
  // The Kelly stake, or "not yet".
  static QString Kelly(const tarvik::MonitorReport& r);
  // A cell as the page names it: "17", "красные", "дюжина 2", "сектор 5: 32 15 19 4 21".
  static QString CellName(const tarvik::MonitorCell& cell);
  // An e-value: three digits, a whole number from 100, a power of ten past
  // a million, "< 0,001" below a thousandth; the interface's decimals, never
  // an exponent.
  static QString EText(double log_e);

  // The tooltips: what each figure is and why it can be trusted.
  static QString VerdictTip(double alpha);
  static QString EValueTip(double alpha);
  static QString BestBetTip(double alpha);
  static QString KellyTip();
  static QString ChartTip(double alpha);
  static QString IntervalsTip(double alpha);
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_MONITOR_TEXTS_H_
