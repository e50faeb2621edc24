// PocketIntervals: the bias monitor's interval for each pocket drawn on the
// "Колесо" page's pocket bars (WheelChart) as a whisker: the counts n * p
// for the chances p that the pocket's confidence sequence holds, with a tick
// at the estimate. The intervals hold at every spin, all pockets together
// (analysis/monitor/monitor_report.h), so a bar whose whisker clears the
// fair count n / 37 is a pocket the monitor has found biased.
//
// The whiskers are one item drawn over the wheel chart's plot area, in the
// same wheel order as its bars and through the chart's own axes, as a box
// plot draws them; an empty box-plot series on the same axes names them in
// the legend. A spin changes every pocket's interval (they all depend on
// the number of spins), and a box-plot series lays out all its boxes again
// for each value set, 185 times a spin: the one item keeps the values and
// draws them when the chart repaints. The chart owns the item and the
// series and must outlive this object, which its parent (the page) ensures.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_POCKET_INTERVALS_H_
#define TARVIK_REPORT_WINDOW_WHEEL_POCKET_INTERVALS_H_

#include <QObject>
#include <array>

#include "analysis/fairness/fairness.h"
#include "analysis/monitor/monitor_report.h"
#include "report_window/module_export.h"

class QBoxPlotSeries;
class QChartView;
class WhiskersItem;

class TARVIK_REPORT_MODULE_API PocketIntervals : public QObject {
  Q_OBJECT

 public:
  // One pocket's whisker, in counts: from low to high, the tick at estimate.
  struct Whisker {
    double low = 0;
    double estimate = 0;
    double high = 0;
    bool operator==(const Whisker&) const = default;
  };
  using Whiskers = std::array<Whisker, tarvik::kWheelPockets>;  // in wheel order

  explicit PocketIntervals(QChartView* wheel_chart, QObject* parent = nullptr);

  void Show(const tarvik::MonitorReport& report);

  // For tests: whether the whiskers are drawn, and what they show.
  bool Shown() const;
  const Whiskers& Drawn() const;

 private:
  QBoxPlotSeries* legend_entry_ = nullptr;
  WhiskersItem* item_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_POCKET_INTERVALS_H_
