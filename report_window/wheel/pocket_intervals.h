// PocketIntervals: the bias monitor's interval for each pocket drawn on the
// "Колесо" page's pocket bars (WheelChart) as a whisker: the counts n * p
// for the chances p that the pocket's confidence sequence holds, with a tick
// at the estimate. The intervals hold at every spin, all pockets together
// (analysis/monitor/monitor_report.h), so a bar whose whisker clears the
// fair count n / 37 is a pocket the monitor has found biased.
//
// The whiskers are a box-plot series added to the wheel chart's own chart
// and axes, in the same wheel order as its bars; the chart owns the series
// and must outlive this object, which its parent (the page) ensures.
// Show() changes only the whiskers that moved.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_POCKET_INTERVALS_H_
#define TARVIK_REPORT_WINDOW_WHEEL_POCKET_INTERVALS_H_

#include <QObject>
#include <vector>

#include "analysis/monitor/monitor_report.h"

class QBoxPlotSeries;
class QBoxSet;
class QChartView;

class PocketIntervals : public QObject {
  Q_OBJECT

 public:
  explicit PocketIntervals(QChartView* wheel_chart, QObject* parent = nullptr);

  void Show(const tarvik::MonitorReport& report);

 private:
  QBoxPlotSeries* series_ = nullptr;
  std::vector<QBoxSet*> sets_;  // in wheel order
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_POCKET_INTERVALS_H_
