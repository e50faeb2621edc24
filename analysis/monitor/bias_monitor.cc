/*
 * Runs one-sided e-processes for every monitor cell at once, updating each cell's 13 mixture terms
 * by a fixed factor per spin and averaging the cells by weight into a global log e-value. Cells
 * with the same fair chance share one "kind" of precomputed factors and their logs. Terms are kept
 * as linear values times a per-cell power of two. Refresh rebuilds a cell exactly from its hit and
 * spin counts, when its sum drifts outside 2^-600..2^600 and on a rotation of one cell per spin.
 * KeepFirst rebuilds every cell from counts alone.
 */
#include "analysis/monitor/bias_monitor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

constexpr double kFirstStep = 0.03;  // the smallest alternative's log-odds above p0
// A cell's terms are rescaled when their sum leaves 2^-kScaleRoom..2^kScaleRoom.
constexpr int kScaleRoom = 600;
// The rotation's period: the cell with index c is rebuilt when spins_ is congruent to -c modulo
// 512.
constexpr int64_t kRefreshEvery = 512;

// Log-odds of p; p must lie strictly between 0 and 1.
double Logit(double p) { return std::log(p / (1 - p)); }

// The log of each alternative's likelihood ratio after `hits` in `spins`.
std::array<double, kMixtureTerms> TermLogs(double p0, int64_t hits, int64_t spins) {
  const std::array<double, kMixtureTerms> chances = MixtureChances(p0);
  std::array<double, kMixtureTerms> logs{};
  const double s = static_cast<double>(hits), f = static_cast<double>(spins - hits);
  for (int j = 0; j < kMixtureTerms; ++j) {
    // Log of (p_j/p0)^S * ((1-p_j)/(1-p0))^F, using log1p to keep precision for small chances.
    logs[j] = s * std::log(chances[j] / p0) + f * std::log1p(-chances[j]) - f * std::log1p(-p0);
  }
  return logs;
}

}  // namespace

std::array<double, kMixtureTerms> MixtureChances(double p0) {
  std::array<double, kMixtureTerms> chances{};
  for (int j = 0; j < kMixtureTerms; ++j) {
    // Steps grow by sqrt(2): j = 0 adds 0.03 to the log-odds and j = 12 adds 0.03 * 64 = 1.92. For
    // red on a single-zero wheel, logit(18/37) is about -0.054, so j = 0 gives about 0.494.
    const double logit = Logit(p0) + kFirstStep * std::exp2(j / 2.0);
    chances[j] = 1 / (1 + std::exp(-logit));
  }
  return chances;
}

double CellLogEValue(double p0, int64_t hits, int64_t spins) {
  const std::array<double, kMixtureTerms> logs = TermLogs(p0, hits, spins);
  // Subtracting the largest log before exponentiating keeps the largest term at 1, so the sum
  // cannot overflow and at least one term survives underflow.
  const double top = *std::max_element(logs.begin(), logs.end());
  double sum = 0;
  for (const double l : logs) sum += std::exp(l - top);
  // With no spins every log is 0, the sum is 13 and the result is log 1 = 0.
  return top + std::log(sum / kMixtureTerms);
}

BiasMonitor::BiasMonitor(Wheel wheel, double alpha)
    : wheel_(wheel), alpha_(alpha), log_threshold_(-std::log(alpha)), cells_(MonitorCells(wheel)) {
  const size_t n = cells_.size();
  for (int r = 0; r <= 36; ++r) {
    in_cell_[r].assign(n, 0);
    // Only the wheel without a zero treats result 0 as off the wheel.
    on_wheel_[r] = r != 0 || wheel != Wheel::Fair;
  }
  std::vector<double> fair_chances;
  for (size_t c = 0; c < n; ++c) {
    for (const int r : cells_[c].results) in_cell_[static_cast<size_t>(r)][c] = 1;
    const double p0 = cells_[c].fair;
    // Kinds are found by exact equality of the fair chance, so cells of the same size share one
    // set of factors.
    auto known = std::find(fair_chances.begin(), fair_chances.end(), p0);
    if (known == fair_chances.end()) {
      fair_chances.push_back(p0);
      const std::array<double, kMixtureTerms> chances = MixtureChances(p0);
      std::array<double, kMixtureTerms> up{}, down{};
      for (int j = 0; j < kMixtureTerms; ++j) {
        up[j] = chances[j] / p0;
        down[j] = (1 - chances[j]) / (1 - p0);
      }
      up_.push_back(up);
      down_.push_back(down);
      std::array<double, kMixtureTerms> log_up{}, log_down{};
      for (int j = 0; j < kMixtureTerms; ++j) {
        log_up[j] = std::log(chances[j] / p0);
        log_down[j] = std::log1p(-chances[j]) - std::log1p(-p0);
      }
      log_up_.push_back(log_up);
      log_down_.push_back(log_down);
      // Points at the new kind, so the index below is its position.
      known = fair_chances.end() - 1;
    }
    kind_.push_back(static_cast<uint16_t>(known - fair_chances.begin()));
  }
  // Every term starts at 1 with scale 0 and sum 13, which gives each cell an e-value of 1, that is
  // log 0.
  terms_.assign(n * kMixtureTerms, 1.0);
  scale_.assign(n, 0);
  sums_.assign(n, kMixtureTerms);
  for (const MonitorCell& cell : cells_) weights_.push_back(cell.weight);
  hits_.assign(n, 0);
}

void BiasMonitor::Add(int32_t result) {
  // An off-wheel result is not counted as a spin, so the refresh rotation and history skip it.
  if (result < 0 || result > 36 || !on_wheel_[static_cast<size_t>(result)]) {
    ++left_out_;
    return;
  }
  ++spins_;
  const std::vector<uint8_t>& in = in_cell_[static_cast<size_t>(result)];
  const size_t n = cells_.size();
  constexpr double kHigh = 0x1p600, kLow = 0x1p-600;
  for (size_t c = 0; c < n; ++c) {
    // in[c] is 0 or 1, so this counts the hit without a branch.
    hits_[c] += in[c];
    const double* factor = in[c] ? up_[kind_[c]].data() : down_[kind_[c]].data();
    double* t = &terms_[c * kMixtureTerms];
    for (int j = 0; j < kMixtureTerms; ++j) t[j] *= factor[j];
    // Four sums side by side, so the additions need not wait on each other.
    double part[4] = {t[0], t[1], t[2], t[3]};
    for (int j = 4; j < kMixtureTerms; ++j) part[j % 4] += t[j];
    const double sum = (part[0] + part[1]) + (part[2] + part[3]);
    sums_[c] = sum;
    // Far from 1: recomputed from the counts, exact and rescaled.
    if (sum > kHigh || sum < kLow) Refresh(c);
  }
  // One cell a spin is recomputed from its counts, each every kRefreshEvery.
  const auto due = static_cast<size_t>((kRefreshEvery - spins_ % kRefreshEvery) % kRefreshEvery);
  // (512 - spins_ % 512) % 512 counts down from 511 after spin 1 to 0 at spin 512. Cell indices of
  // n or more are not touched by the rotation.
  if (due < n) Refresh(due);
  const double global = GlobalLogE();
  history_.push_back(global);
  // Only the first crossing is kept; spins_ is at least 1 here, so a set alarm is never spin 0.
  if (!alarm_spin_ && global >= log_threshold_) alarm_spin_ = spins_;
}

void BiasMonitor::Refresh(size_t c) {
  // The terms' logs from the counts, as TermLogs gives them, from the
  // factors' logs kept.
  const double s = static_cast<double>(hits_[c]), f = static_cast<double>(spins_ - hits_[c]);
  const std::array<double, kMixtureTerms>& log_up = log_up_[kind_[c]];
  const std::array<double, kMixtureTerms>& log_down = log_down_[kind_[c]];
  std::array<double, kMixtureTerms> logs{};
  for (int j = 0; j < kMixtureTerms; ++j) logs[j] = s * log_up[j] + f * log_down[j];
  const double top = *std::max_element(logs.begin(), logs.end());
  // The scale is a whole power of two, so the terms keep their full range.
  const int scale = static_cast<int>(std::floor(top / std::log(2.0)));
  scale_[c] = scale;
  double* t = &terms_[c * kMixtureTerms];
  double sum = 0;
  for (int j = 0; j < kMixtureTerms; ++j) {
    t[j] = std::exp(logs[j] - scale * std::log(2.0));
    sum += t[j];
  }
  sums_[c] = sum;
}

double BiasMonitor::CellLogE(size_t c) const {
  const double sum = sums_[c];
  // A sum that has fallen to zero or below reads as an e-value of zero.
  if (sum <= 0) return -std::numeric_limits<double>::infinity();
  return std::log(sum / kMixtureTerms) + scale_[c] * std::log(2.0);
}

double BiasMonitor::GlobalLogE() const {
  // Most cells share one scale; the sum is taken at the largest.
  const int top = *std::max_element(scale_.begin(), scale_.end());
  double sum = 0;
  const size_t n = cells_.size();
  for (size_t c = 0; c < n; ++c) {
    const double cell = sums_[c] * weights_[c];
    // A cell at a lower scale is shifted down by the difference, so its weighted sum joins the
    // common scale 2^top.
    sum += scale_[c] == top ? cell : std::ldexp(cell, scale_[c] - top);
  }
  return std::log(sum / kMixtureTerms) + top * std::log(2.0);
}

size_t BiasMonitor::Driver() const {
  size_t best = 0;
  double best_log = -std::numeric_limits<double>::infinity();
  for (size_t c = 0; c < cells_.size(); ++c) {
    const double share = std::log(cells_[c].weight) + CellLogE(c);
    // Strictly greater, so a tie keeps the earlier cell.
    if (share > best_log) best_log = share, best = c;
  }
  return best;
}

void BiasMonitor::KeepFirst(std::span<const int32_t> results) {
  std::array<int64_t, 37> counts{};
  // Counts are rebuilt from the given results alone, ignoring the current state.
  spins_ = 0;
  left_out_ = 0;
  for (const int32_t r : results) {
    if (r < 0 || r > 36 || !on_wheel_[static_cast<size_t>(r)]) {
      ++left_out_;
      continue;
    }
    ++spins_;
    ++counts[static_cast<size_t>(r)];
  }
  for (size_t c = 0; c < cells_.size(); ++c) {
    hits_[c] = 0;
    for (const int r : cells_[c].results) hits_[c] += counts[static_cast<size_t>(r)];
    Refresh(c);
  }
  // History never grows here; it keeps one entry per counted spin that is kept.
  history_.resize(std::min(static_cast<size_t>(spins_), history_.size()));
  // An alarm raised after the kept spins no longer applies.
  if (alarm_spin_ && *alarm_spin_ > spins_) alarm_spin_.reset();
}

}  // namespace tarvik
