// ReplayFollower: the results a report shows, replayed under one betting
// system and the table rules (tarvik::SystemSession), kept up to date as the
// results change one spin at a time: results that extend those followed
// (the same first spins and one or more after them) are played on from the
// last state, and results that part from them (a take-back, another file)
// are played from the last saved state at or before the first spin that
// differs. Every figure is exactly what a replay from the first spin gives:
// the session is played spin for spin in the same order either way, and the
// saved states are copies taken before a spin.
//
// A session that has ended (a rule ended it, or its figures left 64 bits)
// takes no more spins, as a replay from the start stops there. The follower
// keeps either every row played (the session's charts read them) or only
// the balance after each (a comparison's curve needs no more: an eighth of
// the memory). Rows, balances and the summary belong to the follower and
// change with the next Follow().
#ifndef TARVIK_REPORT_WINDOW_COMMON_REPLAY_FOLLOWER_H_
#define TARVIK_REPORT_WINDOW_COMMON_REPLAY_FOLLOWER_H_

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "analysis/systems/system_replay.h"

class ReplayFollower {
 public:
  // What the follower keeps of each row played.
  enum class Kept { kRows, kBalances };

  ReplayFollower(tarvik::SystemKind kind, const tarvik::TableRules& table, Kept kept = Kept::kRows);

  // Brings the replay to `results`; returns how many leading rows are as
  // they were before the call.
  size_t Follow(std::span<const int32_t> results);

  // Every row played (Kept::kRows; empty otherwise).
  const std::vector<tarvik::LedgerRow>& rows() const { return rows_; }
  // The balance after each row played (Kept::kBalances; empty otherwise).
  const std::vector<int64_t>& balances() const { return balances_; }
  // How many rows were played.
  size_t played() const { return played_; }
  tarvik::SessionSummary Summary() const { return session_.Summary(); }
  // Whether the session stopped because its figures left 64 bits.
  bool out_of_range() const { return out_of_range_; }
  // The results followed (all of them, played or not).
  size_t results() const { return results_.size(); }

 private:
  // A copy of the session before the result at `spin` (counted from 0).
  struct Saved {
    size_t spin;
    tarvik::SystemSession session;
  };
  // One saved state in this many spins: a take-back replays at most these.
  static constexpr size_t kSaveEvery = 256;

  void PlayOn(std::span<const int32_t> results);
  void Keep(const tarvik::LedgerRow& row);
  void KeepFirst(size_t rows);

  Kept kept_;
  std::vector<int32_t> results_;
  size_t played_ = 0;
  std::vector<tarvik::LedgerRow> rows_;
  std::vector<int64_t> balances_;
  tarvik::SystemSession session_;
  bool stopped_ = false;
  bool out_of_range_ = false;
  std::vector<Saved> saved_;  // in spin order, each before a spin played
};

#endif  // TARVIK_REPORT_WINDOW_COMMON_REPLAY_FOLLOWER_H_
