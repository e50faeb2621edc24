// SessionSummary: the figures of a replayed session, built row by row from
// its ledger in constant memory.
//
// B0 = 0 is the balance before the first spin, and spin numbers count from 1,
// so a spin number of 0 always means "before the first spin". The meanings:
//  - balance.lowest / highest include B0; their spins are the first that
//    reached them (0 when the extreme is B0 itself).
//  - drawdown: the largest fall from a running high, max over t of
//    (max over s <= t of B_s) - B_t; from_spin is the first spin at which that
//    high stood, to_spin the first at which the low was reached; of equally
//    large falls, the earliest. All 0 when the balance never falls.
//  - level: the engine's Level, LevelMin and LevelMax (the reset level 1
//    included); stake.next is the engine's Stake, the stake of the next bet.
//  - stake.largest: the largest stake placed (0 before any spin), with the
//    first spin that placed it; turnover is the sum of all stakes placed.
//  - runs: the most consecutive spins that lost money (zeros included), and
//    that won.
//  - end: how the session ended and after which spin (the last played);
//    a session that played every result ended with them used up.
// Under another system or table rules (analysis/systems/system_replay.h) level is
// BettingSystem::Level, and stakes and balances are in money.
#ifndef TARVIK_ANALYSIS_SESSION_SUMMARY_H_
#define TARVIK_ANALYSIS_SESSION_SUMMARY_H_

#include <cstdint>
#include <span>
#include <string>

#include "analysis/bets/bet.h"
#include "analysis/session/ledger.h"
#include "analysis/systems/table_rules.h"
#include "analysis/systems/wheel.h"
#include "core/failure.h"
#include "core/spin_rule.h"

namespace tarvik {

struct SessionSummary {
  int64_t spins = 0;
  int64_t wins = 0;
  int64_t losses = 0;  // lost to the other colour
  int64_t zeros = 0;
  struct {
    int64_t final = 0, lowest = 0, lowest_spin = 0, highest = 0, highest_spin = 0;
  } balance;
  struct {
    int64_t amount = 0, from_spin = 0, to_spin = 0;
  } drawdown;
  struct {
    int64_t final = 1, lowest = 1, highest = 1;
  } level;
  struct {
    int64_t next = 1, largest = 0, largest_spin = 0, turnover = 0;
  } stake;
  struct {
    int64_t longest_losing = 0, longest_winning = 0;
  } runs;
  struct {
    SessionEnd how = SessionEnd::kResultsUsedUp;
    int64_t spin = 0;
  } end;
};

// What the house expects to keep of the turnover on `wheel`: turnover x its
// edge on an even-money bet, the zeros' share of the pockets (1/37 single,
// 2/38 double, 0 on a wheel without a zero).
inline double ExpectedLoss(const SessionSummary& summary, Wheel wheel) {
  return static_cast<double>(summary.stake.turnover) * ZeroPockets(wheel) / PocketCount(wheel);
}

// The same for bets on the layout: turnover x the bets' edge, which, their
// stakes being in fixed shares, is the sum over the bets of stake x edge.
inline double ExpectedLoss(const SessionSummary& summary, const HouseEdge& edge) {
  return static_cast<double>(summary.stake.turnover) * edge.Value();
}

// Thrown where a figure would leave the 64-bit range it is exact in (a
// record of millions of losses in a row); carries the spin.
class FiguresOutOfRange : public Failure {
 public:
  explicit FiguresOutOfRange(int64_t spin)
      : Failure("the figures leave the 64-bit range at spin " + std::to_string(spin),
                Wording::kFragment),
        spin_(spin) {}
  int64_t spin() const { return spin_; }

 private:
  int64_t spin_;
};

class SummaryBuilder {
 public:
  // The engine's start: level 1, next stake 1.
  SummaryBuilder() = default;
  // Another system's start: its level and the stake of its first bet.
  SummaryBuilder(int64_t start_level, int64_t start_stake);

  // Rows must come in spin order, from the first spin after a reset. Raises
  // FiguresOutOfRange when the turnover would pass 2^63. The engine's next
  // stake follows from the level; another system's is given.
  void Add(const LedgerRow& row) { Add(row, StakeForLevel(row.level)); }
  void Add(const LedgerRow& row, int64_t next_stake);

  // How the session ended, and after which spin.
  void End(SessionEnd how, int64_t spin) { summary_.end = {how, spin}; }

  const SessionSummary& summary() const { return summary_; }

 private:
  SessionSummary summary_;
  int64_t running_high_ = 0;
  int64_t running_high_spin_ = 0;
  int64_t losing_run_ = 0;
  int64_t winning_run_ = 0;
};

// The summary of the first `spins` of results, replayed through the engine.
SessionSummary SummariseResults(std::span<const int32_t> results, int32_t spins);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SESSION_SUMMARY_H_
