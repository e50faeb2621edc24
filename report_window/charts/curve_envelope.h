// The points of a balance curve as a chart of `columns` columns draws them:
// each run of spins that falls into one column keeps its lowest and highest
// point, in spin order, so every peak and trough still shows and a redraw
// costs the same however long the session. Short curves pass whole. The
// balances are given after each spin from spin 1 on, the curve starting
// from 0 at spin 0; the points are (spin, balance).
#ifndef TARVIK_REPORT_WINDOW_CHARTS_CURVE_ENVELOPE_H_
#define TARVIK_REPORT_WINDOW_CHARTS_CURVE_ENVELOPE_H_

#include <QList>
#include <QPointF>
#include <algorithm>
#include <cstdint>
#include <span>

inline QList<QPointF> CurveEnvelope(std::span<const int64_t> after_spins, size_t columns) {
  QList<QPointF> kept;
  const size_t n = after_spins.size() + 1;
  const auto balance = [&](size_t spin) { return spin == 0 ? 0 : after_spins[spin - 1]; };
  const auto point = [&](size_t spin) {
    return QPointF(static_cast<double>(spin), static_cast<double>(balance(spin)));
  };
  if (n <= 2 * columns) {
    kept.reserve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i) kept.append(point(i));
    return kept;
  }
  const size_t most = 2 * columns + 1;
  kept.reserve(static_cast<qsizetype>(most));
  const size_t per_column = (n + columns - 1) / columns;
  for (size_t first = 0; first < n; first += per_column) {
    const size_t end = std::min(n, first + per_column);
    size_t low = first, high = first;
    for (size_t i = first + 1; i < end; ++i) {
      if (balance(i) < balance(low)) low = i;
      if (balance(i) > balance(high)) high = i;
    }
    kept.append(point(std::min(low, high)));
    if (low != high) kept.append(point(std::max(low, high)));
  }
  if (kept.back().x() != static_cast<double>(n - 1)) kept.append(point(n - 1));
  return kept;
}

#endif  // TARVIK_REPORT_WINDOW_CHARTS_CURVE_ENVELOPE_H_
