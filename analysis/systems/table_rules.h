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
// the stop-loss and take-profit (AfterSpin); and the table is asked at once
// for the next bet (PlaceBet again). PlayAtTable is that spin, from the bet
// taken to the next one; the replay and the random sessions play every spin
// through it, and the exact chains follow the same PlaceBet, Settle and
// AfterSpin over all balances at once.
//
// When a session ends. After k spins (k = 0: before the first), the session
// ends if the stop-loss or the take-profit says so (never at k = 0), or else
// if the table refuses the next bet: ruined, or at the limit. It ends "after
// spin k" at the first k where one of them does; a session ends "within n
// spins" when that k is at most n. So a session of n results can end ruined
// after its n-th spin, though no further result comes: the table would take
// no further bet. One that does not end so within n spins ends with its
// results used up. The replay (analysis/systems/system_replay.h) and the session odds
// of the chains (analysis/odds/system_chains.h) both count this way; the chance of
// the table limit there asks another question, about the n stakes placed.
#ifndef TARVIK_ANALYSIS_SYSTEMS_TABLE_RULES_H_
#define TARVIK_ANALYSIS_SYSTEMS_TABLE_RULES_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/systems/betting_system.h"

namespace tarvik {

enum class AtLimit { kNone, kCap, kReset, kStop };

// Why a session ended; kResultsUsedUp when every result was played. A
// player's script may end its own session (kScriptStopped); no built-in
// system does.
enum class SessionEnd { kResultsUsedUp, kRuined, kLimit, kStopLoss, kTakeProfit, kScriptStopped };

// "none", "cap", "reset", "stop" and "results used up", "ruined", "limit",
// "stop-loss", "take-profit", "the script stopped", as the reports name them.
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

  // Whether a rule can end a session before its results run out: a
  // bankroll, a stop-loss or a take-profit. (A table limit with "stop" ends
  // one too, but only at a stake the limit's own chance already counts.)
  bool CanEndEarly() const { return bankroll || stop_loss || take_profit; }

  // Whether play follows the plain system: no rule that changes a stake or
  // ends a session early.
  bool PlaysPlainSystem() const {
    return unit == 1 && (at_limit == AtLimit::kNone || !table_limit) && !CanEndEarly();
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
//
// `chips` is how many units the bets place for each unit of the system's
// stake (1 for one even-money bet; SpinBets::Units for bets on the layout).
// The stake is then all of them in money, and the limit and the bankroll
// judge the whole: a cap takes the most under the limit that still splits
// into the bets' shares, and a limit below `chips` ends the session.
TableBet PlaceBet(const TableRules& rules, BettingSystem& system, int64_t balance,
                  int64_t chips = 1);

// After a spin: whether the stop-loss or take-profit ends the session.
std::optional<SessionEnd> AfterSpin(const TableRules& rules, int64_t balance);

// The outcome of an even-money bet on `side` when the ball lands on `colour`;
// a zero loses, but is told apart for the triangular system.
constexpr Outcome BetOutcome(BetSide side, ResultColour colour) {
  if (colour == ResultColour::Zero) return Outcome::Zero;
  return (colour == ResultColour::Red) == (side == BetSide::Red) ? Outcome::Won : Outcome::Lost;
}

// One spin played at the table.
struct TableSpin {
  Outcome outcome = Outcome::Zero;
  int64_t balance = 0;  // after the spin
  // BettingSystem::Level once the system was told the outcome, before the
  // table's answer to the next stake (a reset at the limit starts it over).
  int64_t level = 0;
  // The next bet, or why the session ends after this spin (AfterSpin's
  // answer first, then PlaceBet's).
  TableBet next;
};

// Plays `stake`, the bet the table took (PlaceBet gave no end), on the side
// `system` bets, at `balance`, when the ball lands on `colour`: the balance
// moves by the stake, the system is told the outcome, and the session ends
// or the next bet is taken, as the file comment says. The balance must stay
// within 64 bits: |balance| + stake < 2^63, and a bankroll + balance too.
TableSpin PlayAtTable(const TableRules& rules, BettingSystem& system, int64_t balance,
                      int64_t stake, ResultColour colour);

// The same for bets on the layout, `chips` units of them per unit of the
// system's stake: `stake` (a multiple of chips, PlaceBet's) moves the
// balance by stake / chips x `half_net` / 2, rounded down (`half_net` is
// twice the spin's net per unit of stake, SpinBets::HalfNet), and the
// system is told OutcomeOfNet(half_net); a net of 0 leaves it as it stood.
// A balance past 64 bits is held at INT64_MIN or INT64_MAX, for the caller
// to refuse.
TableSpin PlayBetsAtTable(const TableRules& rules, BettingSystem& system, int64_t balance,
                          int64_t stake, int64_t chips, int64_t half_net);

// En prison (analysis/bets/zero_rule.h). HoldAtTable: the zero that sends
// the even chances' stake to prison moves the balance as PlayBetsAtTable
// would, the prisoner counted gone, but tells the system nothing, checks no
// rule and takes no next bet (next.stake 0). ReleaseAtTable: the next spin
// gives back `back` (money) and tells the system `outcome`, the whole bet's;
// then the rules and the next bet follow as after any spin.
TableSpin HoldAtTable(const BettingSystem& system, int64_t balance, int64_t stake, int64_t chips,
                      int64_t half_net);
TableSpin ReleaseAtTable(const TableRules& rules, BettingSystem& system, int64_t balance,
                         int64_t back, Outcome outcome, int64_t chips);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_TABLE_RULES_H_
