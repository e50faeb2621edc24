/*
 * Turns a BiasMonitor's state into a report: a verdict, the driving cell, and for every cell its
 * hit count, log e-value, a smoothed chance, a confidence sequence for that chance and the
 * bettor's edge these imply. Intervals come from a beta-mixture likelihood set whose ends are
 * found by bisection. A Kelly stake is given only when some cell's lower edge bound is positive.
 */
#include "analysis/monitor/monitor_report.h"

#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>

#include "analysis/systems/wheel.h"

namespace tarvik {

namespace {

// Sixty halvings narrow each end to within 2^-60 of the unit interval.
constexpr int kBisections = 60;

double LogBeta(double a, double b) {
  return boost::math::lgamma(a) + boost::math::lgamma(b) - boost::math::lgamma(a + b);
}

}  // namespace

ChanceInterval ConfidenceSequence(int64_t hits, int64_t spins, double a, double b, double alpha) {
  const double s = static_cast<double>(hits), f = static_cast<double>(spins - hits);
  // p is in the set while its log-likelihood is above this.
  const double floor = LogBeta(a + s, b + f) - LogBeta(a, b) + std::log(alpha);
  const auto inside = [&](double p) {
    // 0 * log 0 is taken as 0, so p = 0 or p = 1 can be inside when there are no hits or no
    // misses.
    const double l = (s > 0 ? s * std::log(p) : 0) + (f > 0 ? f * std::log1p(-p) : 0);
    return l > floor;
  };
  // The observed frequency maximises the likelihood, so for alpha below 1 it lies inside the set
  // and bisection starts there.
  const double peak = static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(spins, 1));
  ChanceInterval interval;
  // With no spins the default interval is returned unchanged.
  if (spins == 0) return interval;
  // Below the peak: from 0 (in the set only without hits) up to it.
  if (!inside(0.0)) {
    double out = 0, in = peak;
    for (int i = 0; i < kBisections; ++i) {
      const double mid = (out + in) / 2;
      (inside(mid) ? in : out) = mid;
    }
    // The bound is the outside end of the bracket, so the interval errs slightly wide.
    interval.low = out;
  }
  if (!inside(1.0)) {
    double in = peak, out = 1;
    for (int i = 0; i < kBisections; ++i) {
      const double mid = (out + in) / 2;
      (inside(mid) ? in : out) = mid;
    }
    interval.high = out;
  }
  return interval;
}

double MonitorReport::EValue() const {
  return log_e > std::log(std::numeric_limits<double>::max())
             ? std::numeric_limits<double>::infinity()
             : std::exp(log_e);
}

MonitorReport ReportMonitor(const BiasMonitor& monitor) {
  MonitorReport r;
  r.wheel = monitor.wheel();
  r.alpha = monitor.alpha();
  r.spins = monitor.spins();
  r.left_out = monitor.left_out();
  r.log_e = monitor.log_e_value();
  r.alarm_spin = monitor.alarm_spin();
  r.verdict = r.spins == 0   ? MonitorVerdict::kNothingToWatch
              : r.alarm_spin ? MonitorVerdict::kBias
                             : MonitorVerdict::kNoSignOfBias;
  r.cells = monitor.cells();
  r.driver = monitor.Driver();
  const double prior = PocketCount(monitor.wheel());
  const double n = static_cast<double>(r.spins);
  double best_low = -std::numeric_limits<double>::infinity();
  for (size_t c = 0; c < r.cells.size(); ++c) {
    const MonitorCell& cell = r.cells[c];
    CellFigures f;
    f.hits = monitor.hits(c);
    f.log_e = monitor.CellLogE(c);
    // The prior's pseudo-counts total the wheel's pocket count, centred on the fair chance: a
    // single-zero pocket gets a = 1, b = 36.
    const double a = prior * cell.fair, b = prior * (1 - cell.fair);
    f.estimate = (a + static_cast<double>(f.hits)) / (a + b + n);
    // Each cell gets alpha times its weight, and the weights total 1.
    f.chance = ConfidenceSequence(f.hits, r.spins, a, b, r.alpha * cell.weight);
    f.edge = cell.payout * f.estimate - 1;
    f.edge_low = cell.payout * f.chance.low - 1;
    f.edge_high = cell.payout * f.chance.high - 1;
    // The best cell is the one whose edge is largest even at its interval's low end.
    if (f.edge_low > best_low) best_low = f.edge_low, r.best = c;
    r.figures.push_back(f);
  }
  if (r.spins > 0 && best_low > 0) {
    const CellFigures& f = r.figures[r.best];
    // This is the Kelly fraction for odds of payout - 1 to 1: (payout * p - 1) / (payout - 1),
    // computed at the point estimate.
    const double stake = f.edge / (r.cells[r.best].payout - 1);
    if (stake > 0) r.kelly = stake;
  }
  return r;
}

}  // namespace tarvik
