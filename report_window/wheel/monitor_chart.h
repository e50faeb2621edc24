// MonitorChart: the bias monitor's global e-value after every spin, as a
// line on a log scale, with the alarm's level 1 / alpha across and the spin
// of the alarm marked.
//
// Show() is given the monitor's history of log e-values and how many of
// its leading values are those shown before (a spin added keeps them all, a
// take-back fewer): only the points past them are replaced, so a spin
// entered appends one point. Past 1200 spins the line is thinned to each
// column's lowest and highest value (600 columns), drawn again whole. Values are drawn between 1e-4
// and 1e30, the span a log axis can label; the figures above the chart give the exact one. The
// axis names its decades without an exponent: "0,01" to "100000", "10^6" past. Nothing
// given to Show() need outlive the call.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_MONITOR_CHART_H_
#define TARVIK_REPORT_WINDOW_WHEEL_MONITOR_CHART_H_

#include <QChartView>
#include <cstdint>
#include <optional>
#include <span>

#include "report_window/module_export.h"

class QCategoryAxis;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

class TARVIK_REPORT_MODULE_API MonitorChart : public QChartView {
  Q_OBJECT

 public:
  explicit MonitorChart(double alpha, QWidget* parent = nullptr);

  void Show(std::span<const double> log_e, size_t kept, std::optional<int64_t> alarm_spin);

  // For tests: the points drawn.
  qsizetype Points() const;
  // A decade's label on the axis: "0,001" to "100000", else "10^6".
  static QString DecadeText(int power);

 private:
  // Names the decades from 10^low to 10^high.
  void ShowDecades(double low, double high);

  double alpha_;
  QLineSeries* e_values_ = nullptr;
  QLineSeries* level_ = nullptr;
  QScatterSeries* alarm_ = nullptr;
  QValueAxis* spins_axis_ = nullptr;
  QLogValueAxis* e_axis_ = nullptr;
  QCategoryAxis* decades_ = nullptr;  // names e_axis_'s decades
  double lowest_ = 1, highest_ = 1;   // of the values drawn
  bool thinned_ = false;              // the line holds columns, not spins
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_MONITOR_CHART_H_
