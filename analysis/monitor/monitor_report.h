// What the bias monitor shows of itself at one spin: the global e-value and
// its alarm, each cell's chance with a confidence sequence, the best bet's
// edge with its lower bound, and the Kelly stake, or "not yet".
//
// The confidence sequence of a cell's chance p is the set of p at which a
// beta-binomial mixture e-value stays below 1 / (alpha * weight):
//   M(p) = B(a + S, b + n - S) / B(a, b) / (p^S (1 - p)^(n - S)),
// with the prior Beta(a, b) = Beta(N p0, N (1 - p0)), N the wheel's
// pockets (Beta(1, 36) for a pocket of the single-zero wheel: centred on
// the fair chance, as wide as one pocket's worth of spins). For each p,
// M(p) is a martingale with mean 1 if p is the cell's chance, so by Ville's
// inequality p leaves the set at some spin with chance at most alpha *
// weight; the weights sum to 1, so every cell's interval holds at every
// spin, all at once, with chance at least 1 - alpha. That is what makes the
// best bet's bound honest although the best bet is picked after looking,
// and why the intervals are wider than one pocket's alone. The set is an
// interval (log M is convex in p), found by bisection.
//
// A cell's edge is what a unit bet on it wins on average: payout * p - 1
// (36 p - 1 for a straight bet, 2 p - 1 on an even chance, 3 p - 1 on a
// dozen or a column, 36 p / k - 1 for a unit on each pocket of an arc of
// k). The best bet is the cell whose edge's lower bound is the highest.
// The Kelly stake, the share of the bankroll that maximises its long-run
// growth, is edge / (payout - 1) at the posterior mean (a + S) / (a + b + n),
// and is given only when the best bet's lower bound is above 0: never a
// stake on a bias not shown.
#ifndef TARVIK_ANALYSIS_MONITOR_MONITOR_REPORT_H_
#define TARVIK_ANALYSIS_MONITOR_MONITOR_REPORT_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/monitor/bias_monitor.h"

namespace tarvik {

struct ChanceInterval {
  double low = 0, high = 1;
};

// The beta-binomial confidence sequence of a chance after `hits` in
// `spins`, with the prior Beta(a, b), at level `alpha`.
ChanceInterval ConfidenceSequence(int64_t hits, int64_t spins, double a, double b, double alpha);

struct CellFigures {
  int64_t hits = 0;
  double log_e = 0;     // the cell's e-value, as a natural log
  double estimate = 0;  // the posterior mean of its chance
  ChanceInterval chance;
  double edge = 0;      // at the posterior mean
  double edge_low = 0;  // at chance.low
  double edge_high = 0;
};

enum class MonitorVerdict {
  kNothingToWatch,  // no spins on the wheel
  kNoSignOfBias,    // the global e-value never reached 1 / alpha
  kBias,            // it did, at alarm_spin
};

struct MonitorReport {
  Wheel wheel = Wheel::SingleZero;
  double alpha = kDefaultMonitorAlpha;
  int64_t spins = 0;
  int64_t left_out = 0;
  double log_e = 0;  // the global e-value now, as a natural log
  std::optional<int64_t> alarm_spin;
  MonitorVerdict verdict = MonitorVerdict::kNothingToWatch;
  std::vector<MonitorCell> cells;
  std::vector<CellFigures> figures;  // by cell
  size_t driver = 0;                 // the cell that drives the global e-value
  size_t best = 0;                   // the cell whose edge's lower bound is highest
  // The Kelly stake of the best bet, as a share of the bankroll; unset
  // ("not yet") unless its edge's lower bound is above 0.
  std::optional<double> kelly;

  double EValue() const;  // exp(log_e), infinity past the double's range
};

MonitorReport ReportMonitor(const BiasMonitor& monitor);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_MONITOR_MONITOR_REPORT_H_
