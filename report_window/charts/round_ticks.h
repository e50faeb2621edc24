// Round tick steps for the charts' axes: 1, 2 or 5 times a power of ten,
// counted from 0, so labels read 2500, 5000, ... SetRangeAndStep changes the
// two in the order that never puts a wide range under a narrow range's step,
// which would lay out thousands of ticks for one frame.
#ifndef TARVIK_REPORT_WINDOW_CHARTS_ROUND_TICKS_H_
#define TARVIK_REPORT_WINDOW_CHARTS_ROUND_TICKS_H_

#include <QValueAxis>
#include <algorithm>
#include <cmath>

// A round step (at least 1) that cuts a span into about `parts` parts.
inline double RoundStep(double span, int parts) {
  const double raw = std::max(1.0, span / parts);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double scaled = raw / power;
  return (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * power;
}

inline void SetRoundTicks(QValueAxis* axis, double step) {
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
}

inline void SetRangeAndStep(QValueAxis* axis, double low, double high, double step) {
  if (step >= axis->tickInterval()) {
    SetRoundTicks(axis, step);
    axis->setRange(low, high);
  } else {
    axis->setRange(low, high);
    SetRoundTicks(axis, step);
  }
}

// The spin axes' step for a span of spins.
inline double SpinStep(double span) { return RoundStep(span, 8); }

#endif  // TARVIK_REPORT_WINDOW_CHARTS_ROUND_TICKS_H_
