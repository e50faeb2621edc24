// SystemReplay: a list of results played under one betting system and the
// table rules, spin by spin, for records of any length: each spin becomes a
// ledger row, and the session ends when a rule ends it or the results run
// out. The triangular system with no table rule plays exactly as the engine
// and ProgressionStepper do, row for row (a test holds them equal on every
// sample), and fails at the same spin with FiguresOutOfRange.
//
// Each spin is PlayAtTable (analysis/systems/table_rules.h): the bet the table took
// before it is settled by the result's colour, the system is told the
// outcome, the stop-loss and take-profit are checked, and the table is asked
// for the next bet at once, so that a ruin or a stop at the limit ends the
// session after the spin that led to it (also after the last result). A
// session whose first bet the table refuses ends before any spin. This is
// when a session ends as table_rules.h defines it, which the exact chains
// count by too.
//
// With bets on the layout (analysis/bets/spin_bets.h) in place of the even
// chance, each spin is PlayBetsAtTable instead: the stake is all the chips
// placed, in money, the balance moves by the spin's net, the system reads
// the spin by the net rule (core/spin_rule.h), and the row's outcome is
// Zero where the net was 0. Under en prison (analysis/bets/zero_rule.h) a
// zero that holds the even chances' stake is a row of its own (held set,
// outcome Zero), and the next spin, which releases it, places no stake; the
// rules and the next bet wait for the release. Triangular bets by its own
// rule and takes no other bets.
//
// Stakes and balances are in money (units x the table's unit). Play keeps
// the balance within +-2^62 and stakes below 2^60, as the stepper does, so
// the summary's differences of balances stay exact.
#ifndef TARVIK_ANALYSIS_SYSTEMS_SYSTEM_REPLAY_H_
#define TARVIK_ANALYSIS_SYSTEMS_SYSTEM_REPLAY_H_

#include <cstdint>
#include <optional>
#include <span>

#include "analysis/bets/spin_bets.h"
#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "analysis/systems/betting_system.h"
#include "analysis/systems/table_rules.h"

namespace tarvik {

class SystemReplay {
 public:
  static constexpr int64_t kLargestBalance = int64_t{1} << 62;

  // `bets`, when given, are played in place of the even chance on `side`;
  // never with triangular.
  SystemReplay(SystemKind kind, BetSide side, const TableRules& rules,
               std::optional<SpinBets> bets = std::nullopt);

  // Plays the next result and returns its row, or nothing once the session
  // has ended (the result is then not played). Raises FiguresOutOfRange.
  std::optional<LedgerRow> Play(int32_t result);

  // Whether an even chance's stake is in prison, waiting for the next spin.
  bool holding() const { return held_ != 0; }

  // Why the session ended, or nothing while it goes on.
  std::optional<SessionEnd> ended() const { return ended_; }
  int64_t spins() const { return spins_; }
  int64_t balance() const { return balance_; }
  const BettingSystem& system() const { return system_; }

  // The stake of the next bet in money: the table's, or while the session
  // has ended, what the system asked for.
  int64_t NextStake() const;

 private:
  void AskNextBet();
  int64_t Chips() const { return bets_ ? bets_->Units() : 1; }

  TableRules rules_;
  BettingSystem system_;
  std::optional<SpinBets> bets_;
  // En prison: the money per unit of stake of the bet held, 0 when none, and
  // twice the net it has made so far per unit.
  int64_t held_ = 0;
  int64_t held_half_net_ = 0;
  TableBet bet_;
  std::optional<SessionEnd> ended_;
  int64_t spins_ = 0;
  int64_t balance_ = 0;
};

// A replay and the summary of its rows, side by side; what a report keeps
// per system.
class SystemSession {
 public:
  SystemSession(SystemKind kind, BetSide side, const TableRules& rules,
                std::optional<SpinBets> bets = std::nullopt);

  // Plays one result into the summary; the row, if one was played.
  std::optional<LedgerRow> Play(int32_t result);
  bool ended() const { return replay_.ended().has_value(); }

  // The summary, its end set: the rule's, or the results used up.
  SessionSummary Summary() const;

  const SystemReplay& replay() const { return replay_; }

 private:
  SystemReplay replay_;
  SummaryBuilder builder_;
};

// A replay's ledger rows, each given to the sink once the next result shows
// whether it was the last: the last row carries how the session ended (the
// results used up, unless a rule ended it). Rows therefore reach the sink
// one result late; Finish gives the last. Both faces write a system's ledger
// through this, so the window's saved ledger and tarvik-report --ledger
// agree row for row.
class SystemLedgerRows {
 public:
  SystemLedgerRows(SystemKind kind, BetSide side, const TableRules& rules, LedgerSink sink,
                   std::optional<SpinBets> bets = std::nullopt);

  // Plays one result; false once the session has ended (it was not played).
  // Raises FiguresOutOfRange, after which GiveHeld gives the rows so far.
  bool Play(int32_t result);
  // The results have run out: the held row, marked as their end unless a
  // rule ended the session.
  void Finish();
  // The reading stopped on a failure: the held row as it is.
  void GiveHeld();

 private:
  SystemReplay replay_;
  LedgerSink sink_;
  std::optional<LedgerRow> held_;
};

// The summary of results played under one system and the table rules.
SessionSummary SummariseSystem(std::span<const int32_t> results, SystemKind kind, BetSide side,
                               const TableRules& rules,
                               std::optional<SpinBets> bets = std::nullopt);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_SYSTEM_REPLAY_H_
