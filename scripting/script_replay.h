// ScriptReplay: a list of results played under a player's script and the
// table rules, spin by spin, as SystemReplay (analysis/systems/
// system_replay.h) plays a built-in system: each spin becomes a ledger row,
// the script is asked for the next bet at once after each spin, and the
// session ends when a rule, the script ("stop") or the results end it.
//
// One spin: the bet the table took is settled; the balance moves by its
// net; the script is asked for the next bet; the stop-loss and take-profit
// are checked; then the table takes the next bet. The table applies its
// limit to the whole of it: a cap scales the bets down evenly (the most
// under the limit that still splits into their shares), a reset plays their
// shares once, a stop ends the session; a bet larger than the bankroll
// left ends it ruined. A spin the script sits out places nothing and is
// still a row. One even chance on red or black alone is settled by colour,
// as the built-in systems' even chance is, so that a script of a built-in
// system gives its ledger row for row; other bets by their net (a zero rule
// la partage applied; a result past the layout wins no bet).
//
// The ScriptSystem must outlive the replay, and serves it alone meanwhile.
#ifndef TARVIK_SCRIPTING_SCRIPT_REPLAY_H_
#define TARVIK_SCRIPTING_SCRIPT_REPLAY_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "analysis/systems/table_rules.h"
#include "scripting/script_system.h"

namespace tarvik {

class ScriptReplay {
 public:
  static constexpr int64_t kLargestBalance = int64_t{1} << 62;

  // Starts the script's session with `seed`. Raises ScriptError.
  ScriptReplay(ScriptSystem& script, const TableRules& rules, uint64_t seed);

  // Plays the next result and returns its row, or nothing once the session
  // has ended. Raises ScriptError and FiguresOutOfRange.
  std::optional<LedgerRow> Play(int32_t result);

  std::optional<SessionEnd> ended() const { return ended_; }
  int64_t spins() const { return spins_; }
  int64_t balance() const { return balance_; }
  // The level the ledger shows before the first spin.
  int64_t level() const { return answer_.level; }
  // The stake of the next bet in money: the table's, or once the session
  // has ended, what the script asked for.
  int64_t NextStake() const { return ended_ ? asked_stake_ : stake_; }
  // What the house expects to keep of the stakes placed so far: each
  // spin's stake x its bets' edge.
  double expected_loss() const { return expected_loss_; }

 private:
  void AskNextBet();
  void PlaceBet();

  ScriptSystem& script_;
  TableRules rules_;
  std::vector<int32_t> history_;
  ScriptAnswer answer_;
  int64_t stake_ = 0;        // the table's, in money
  int64_t asked_stake_ = 0;  // the script's, in money
  int64_t net_ = 0;          // of the last spin
  int64_t last_stake_ = 0;
  std::optional<SessionEnd> ended_;
  int64_t spins_ = 0;
  int64_t balance_ = 0;
  double expected_loss_ = 0;
};

// A replay and its summary side by side; what a report keeps per script.
class ScriptSession {
 public:
  ScriptSession(ScriptSystem& script, const TableRules& rules, uint64_t seed);
  std::optional<LedgerRow> Play(int32_t result);
  bool ended() const { return replay_.ended().has_value(); }
  SessionSummary Summary() const { return builder_.summary(); }
  double ExpectedLoss() const { return replay_.expected_loss(); }

 private:
  ScriptReplay replay_;
  SummaryBuilder builder_;
};

// The summary of results played under the script.
SessionSummary SummariseScript(std::span<const int32_t> results, ScriptSystem& script,
                               const TableRules& rules, uint64_t seed);

// Every row of results played under the script, the last marked with how
// the session ended (the results used up, unless a rule or the script
// ended it).
std::vector<LedgerRow> ScriptLedger(std::span<const int32_t> results, ScriptSystem& script,
                                    const TableRules& rules, uint64_t seed);

}  // namespace tarvik

#endif  // TARVIK_SCRIPTING_SCRIPT_REPLAY_H_
