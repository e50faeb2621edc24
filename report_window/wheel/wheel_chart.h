// WheelChart: the count of each of the 37 pockets as a bar, in the order the
// pockets sit on the single-zero wheel (tarvik::kWheelOrder), each bar in its
// pocket's colour, with the band a fair wheel keeps a pocket's count in 95 %
// of the time and the count it expects (n / 37) drawn across.
//
// The bars are three stacked sets, one per colour, each holding a pocket's
// count only in its own colour's set, so every bar is drawn in one colour
// and the legend names the colours. Show() copies the counts, so nothing
// given to it need outlive the call. It changes only the bars, lines and
// axis range that differ from those shown, and keeps the fair band of each
// spin count it has computed (a take-back and the spin entered again
// alternate between two counts), so a spin entered redraws what it moved.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_WHEEL_CHART_H_
#define TARVIK_REPORT_WINDOW_WHEEL_WHEEL_CHART_H_

#include <QChartView>
#include <QColor>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "analysis/fairness/fairness.h"

class QAreaSeries;
class QBarSet;
class QLineSeries;
class QValueAxis;

// The colours of the pockets: the program icon's wheel, red, black and the
// zero's green.
QColor PocketColour(int pocket);

// The band of a pocket's count on a fair wheel: the 2.5th and the 97.5th
// percentile of Binomial(spins, 1/37), both counts inside. A fair wheel's
// pocket falls below it less than 2.5 % of the time and above it at most
// 2.5 %, and neither end could move inwards and keep that. {0, 0} for no
// spins.
std::pair<int64_t, int64_t> FairPocketBand(int64_t spins);

class WheelChart : public QChartView {
  Q_OBJECT

 public:
  explicit WheelChart(QWidget* parent = nullptr);

  void Show(const std::array<int64_t, tarvik::kWheelPockets>& pockets, int64_t spins);

 private:
  std::array<QBarSet*, 3> colour_sets_{};  // red, black, zero
  QLineSeries* band_low_ = nullptr;
  QLineSeries* band_high_ = nullptr;
  QAreaSeries* band_ = nullptr;
  QLineSeries* expected_ = nullptr;
  QValueAxis* count_axis_ = nullptr;
  // FairPocketBand() by spin count: its quantiles cost more than the rest
  // of a Show().
  std::unordered_map<int64_t, std::pair<int64_t, int64_t>> bands_;
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_WHEEL_CHART_H_
