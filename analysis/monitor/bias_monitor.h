// BiasMonitor: is the wheel biased, asked after every spin and still
// answered at the stated level however often it is asked.
//
// For each cell (monitor_cells.h) an e-process against its fair chance p0,
// one-sided: evidence grows only when the cell comes up more often than a
// fair wheel gives, the only bias a bet can use. Its e-value after n spins
// with S hits is a mixture of likelihood ratios over 13 alternatives above
// p0,
//   E = 1/13 * sum_j (p_j / p0)^S * ((1 - p_j) / (1 - p0))^(n - S),
// with logit(p_j) = logit(p0) + 0.03 * 2^(j/2), j = 0..12: log-odds from
// 0.03 to 1.9 above p0, a pocket from 1/36 to 1/6.3, red from 0.49 to
// 0.87. Each
// term is a fair wheel's martingale with mean 1, and a supermartingale when
// the cell's chance is below p0, so E stays an e-process for "this cell is
// no more likely than on a fair wheel". A grid and not a beta mixture
// truncated to p > p0: the grid's terms move by a fixed factor per spin,
// so a spin costs 13 multiplications per cell and no special function; the
// steps of sqrt(2) lose at most 4 % of the growth rate of the best term.
//
// The global e-value is the average of every cell's e-value, weighted as
// monitor_cells.h says. The cells are all driven by the same spins and
// their weights are fixed in advance, so the average is again a fair
// wheel's (super)martingale with mean at most 1, and by Ville's inequality
// the chance that it ever reaches 1/alpha, at any spin of a record however
// long, is at most alpha: no correction for the many cells or the many looks
// is needed. The alarm is the first spin at which it does.
//
// A spin costs O(cells): about 2000 multiplications on the single-zero
// wheel's 160 cells, whatever the number of spins. Each cell keeps its
// terms in linear scale times a power of two and is refreshed from its
// counts every 512 spins (one cell at a time), so no term is lost to
// underflow for long. The monitor keeps the global log e-value after every
// spin for the charts: 8 bytes a spin.
#ifndef TARVIK_ANALYSIS_MONITOR_BIAS_MONITOR_H_
#define TARVIK_ANALYSIS_MONITOR_BIAS_MONITOR_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/monitor/monitor_cells.h"
#include "analysis/systems/wheel.h"

namespace tarvik {

inline constexpr double kDefaultMonitorAlpha = 0.05;
inline constexpr int kMixtureTerms = 13;

// The alternatives of a cell with fair chance p0, lowest first.
std::array<double, kMixtureTerms> MixtureChances(double p0);

// A cell's log e-value after `hits` in `spins`, computed from scratch.
double CellLogEValue(double p0, int64_t hits, int64_t spins);

class BiasMonitor {
 public:
  explicit BiasMonitor(Wheel wheel = Wheel::SingleZero, double alpha = kDefaultMonitorAlpha);

  // One result; a value off the wheel (outside 0 to 36, or 0 on the wheel
  // without a zero) is counted in left_out and changes nothing else.
  void Add(int32_t result);
  void Add(std::span<const int32_t> results) {
    for (const int32_t r : results) Add(r);
  }
  // Back to the state after exactly these results, which must be the first
  // ones added since the last Restart (a take-back): the history is cut to
  // them and every cell recomputed from its counts, O(results + cells).
  void KeepFirst(std::span<const int32_t> results);

  Wheel wheel() const { return wheel_; }
  double alpha() const { return alpha_; }
  const std::vector<MonitorCell>& cells() const { return cells_; }
  int64_t spins() const { return spins_; }
  int64_t left_out() const { return left_out_; }
  int64_t hits(size_t cell) const { return hits_[cell]; }

  // The global e-value's natural log now (0 before any spin), and after
  // each spin: history()[i] after spin i + 1.
  double log_e_value() const { return history_.empty() ? 0.0 : history_.back(); }
  const std::vector<double>& history() const { return history_; }
  // The first spin (from 1) at which the global e-value reached 1 / alpha.
  std::optional<int64_t> alarm_spin() const { return alarm_spin_; }

  // A cell's log e-value now.
  double CellLogE(size_t cell) const;
  // The cell with the largest share of the global e-value (weight times
  // e-value): the one that drives it.
  size_t Driver() const;

 private:
  void Refresh(size_t cell);
  double GlobalLogE() const;

  Wheel wheel_;
  double alpha_;
  double log_threshold_;
  std::vector<MonitorCell> cells_;
  // By result 0 to 36: the cells it falls in, as 1 or 0 per cell, and
  // whether it is on the wheel.
  std::array<std::vector<uint8_t>, 37> in_cell_;
  std::array<bool, 37> on_wheel_{};
  // Per cell: which alternatives' factors it uses (cells of one fair
  // chance share them).
  std::vector<uint16_t> kind_;
  std::vector<std::array<double, kMixtureTerms>> up_, down_;  // by kind
  std::vector<std::array<double, kMixtureTerms>> log_up_, log_down_;
  std::vector<double> terms_;    // cells x kMixtureTerms, each times 2^-scale
  std::vector<int> scale_;       // per cell
  std::vector<double> sums_;     // per cell: its terms' sum, times 2^-scale
  std::vector<double> weights_;  // per cell, as cells_ has them
  std::vector<int64_t> hits_;    // per cell
  int64_t spins_ = 0;
  int64_t left_out_ = 0;
  std::vector<double> history_;
  std::optional<int64_t> alarm_spin_;
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_MONITOR_BIAS_MONITOR_H_
