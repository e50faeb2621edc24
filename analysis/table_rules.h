// Table rules: what a real table makes of a betting system's stakes, the
// same for every system. All optional; with none given a session plays the
// system's stakes, in units of 1, until the results are used up.
//
//  - unit: every stake and figure in money is unit x the system's units.
//  - table limit with a policy: a stake above the limit is capped at it,
//    or the system starts over at its first stake (reset), or the session
//    ends (stop). Without a policy the limit only names the risk reported.
//  - bankroll: the session ends, ruined, before a bet larger than what is
//    left (bankroll + balance).
//  - stop-loss and take-profit: the session ends once the balance is at or
//    below -stop_loss, or at or above +take_profit, after a spin.
//
// One spin under the rules, in this order: the system names its stake; the
// table applies its limit (PlaceBet); the bankroll is checked; the bet is
// settled and the system told the outcome; the balance is checked against
// the stop-loss and take-profit (AfterSpin). The replay, the exact chains and
// the random sessions all play a spin through these two functions.
#ifndef TARVIK_ANALYSIS_TABLE_RULES_H_
#define TARVIK_ANALYSIS_TABLE_RULES_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/betting_system.h"

namespace tarvik {

enum class AtLimit { kNone, kCap, kReset, kStop };

// Why a session ended; kResultsUsedUp when every result was played.
enum class SessionEnd { kResultsUsedUp, kRuined, kLimit, kStopLoss, kTakeProfit };

// "none", "cap", "reset", "stop" and "results used up", "ruined", "limit",
// "stop-loss", "take-profit", as the reports name them.
std::string_view AtLimitName(AtLimit policy);
std::optional<AtLimit> AtLimitFromName(std::string_view name);
std::string_view SessionEndName(SessionEnd end);

struct TableRules {
  int64_t unit = 1;                    // positive
  std::optional<int64_t> table_limit;  // in money, positive
  AtLimit at_limit = AtLimit::kNone;
  std::optional<int64_t> bankroll;     // in money, positive
  std::optional<int64_t> stop_loss;    // in money, positive
  std::optional<int64_t> take_profit;  // in money, positive

  // Whether play follows the plain system: no rule that changes a stake or
  // ends a session early.
  bool PlaysPlainSystem() const {
    return unit == 1 && (at_limit == AtLimit::kNone || !table_limit) && !bankroll && !stop_loss &&
           !take_profit;
  }
};

// The bet the table takes before a spin, or why the session ends instead.
struct TableBet {
  std::optional<SessionEnd> ends;  // set: no bet is placed
  int64_t stake = 0;               // in money
};

// The table's answer to the system's next stake at this balance. A reset
// at the limit starts `system` over, so it is changed in place. A stake that
// the limit would still refuse after a reset ends the session at the limit.
TableBet PlaceBet(const TableRules& rules, BettingSystem& system, int64_t balance);

// After a spin: whether the stop-loss or take-profit ends the session.
std::optional<SessionEnd> AfterSpin(const TableRules& rules, int64_t balance);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_TABLE_RULES_H_
