/*
 * Builds a SessionSummary in one pass over ledger rows. Add folds each row into the counts, runs,
 * stake and balance extremes, drawdown and level range. The builder keeps the running high and the
 * current run lengths between calls, so rows must arrive in spin order from a reset.
 * SummariseResults feeds it the engine's own replay.
 */
#include "analysis/session/summary.h"

#include <algorithm>

namespace tarvik {

SummaryBuilder::SummaryBuilder(int64_t start_level, int64_t start_stake) {
  summary_.level = {start_level, start_level, start_level};
  summary_.stake.next = start_stake;
}

void SummaryBuilder::Add(const LedgerRow& row, int64_t next_stake) {
  SessionSummary& s = summary_;
  const int64_t spin = row.spin;
  // Checked before any figure moves: the summary that stays is that of the
  // spins before, as a report of a session cut there says.
  int64_t turnover = 0;
  if (__builtin_add_overflow(s.stake.turnover, row.stake, &turnover)) {
    throw FiguresOutOfRange(spin);
  }
  ++s.spins;
  if (row.outcome == Outcome::Won) {
    ++s.wins;
    ++winning_run_;
    losing_run_ = 0;
  } else {
    // A zero counts apart from losses but still extends the losing run and breaks a winning one.
    ++(row.outcome == Outcome::Zero ? s.zeros : s.losses);
    ++losing_run_;
    winning_run_ = 0;
  }
  s.runs.longest_losing = std::max(s.runs.longest_losing, losing_run_);
  s.runs.longest_winning = std::max(s.runs.longest_winning, winning_run_);

  if (row.stake > s.stake.largest) {
    s.stake.largest = row.stake;
    s.stake.largest_spin = spin;
  }
  s.stake.turnover = turnover;

  const int64_t b = row.balance;
  s.balance.final = b;
  // Strict comparisons keep the first spin to reach an extreme; a balance never below B0 leaves
  // lowest_spin at 0.
  if (b < s.balance.lowest) {
    s.balance.lowest = b;
    s.balance.lowest_spin = spin;
  }
  if (b > s.balance.highest) {
    s.balance.highest = b;
    s.balance.highest_spin = spin;
  }
  if (b > running_high_) {
    running_high_ = b;
    running_high_spin_ = spin;
  }
  // Balances 1, 3, 0, 2 give a high of 3 at spin 2 and a fall of 3 at spin 3. A later equal fall
  // does not replace it.
  if (running_high_ - b > s.drawdown.amount) {
    s.drawdown.amount = running_high_ - b;
    s.drawdown.from_spin = running_high_spin_;
    s.drawdown.to_spin = spin;
  }

  s.level.final = row.level;
  // Lowest and highest start at the start level, so that level counts.
  s.level.lowest = std::min<int64_t>(s.level.lowest, row.level);
  s.level.highest = std::max<int64_t>(s.level.highest, row.level);
  s.stake.next = next_stake;
  s.end.spin = spin;
}

SessionSummary SummariseResults(std::span<const int32_t> results, int32_t spins) {
  SummaryBuilder builder;
  ReplayLedger(results, spins, [&builder](const LedgerRow& row) { builder.Add(row); });
  return builder.summary();
}

}  // namespace tarvik
