// Exact chances for a betting system at a table, from Markov chains over the
// states a session can be in, and Monte Carlo estimates where those states
// are too many. Two questions, each for n spins on a wheel, from the
// system's first stake and a balance of 0:
//
//  ChanceOfLimit   the chance that the system asks for a stake (in money:
//                  unit x its units) at or above the table limit within n
//                  spins. Only the unit and the limit count: the system is
//                  played plainly, as the risk has always been reported, and
//                  the limit's policy cannot change the answer, since it acts
//                  only on a stake above the limit, never before the first
//                  one at or above it. The chain follows the system's own
//                  state (for a counter system, its counter). Triangular
//                  gives exactly ChanceOfStakeAtLeast (analysis/odds/exact_risk.h)
//                  at the limit in units, rounded up.
//
//  SessionOdds     with the balance bounded below (a bankroll or a stop-loss)
//                  and above (a take-profit): the chance of each way a
//                  session ends within n spins (ruined, limit, stop-loss,
//                  take-profit, or every spin played), the expected final
//                  balance and the expected turnover, in money, under every
//                  table rule. The chain follows (system state, balance).
//                  "Within n spins" is as table_rules.h defines it, the way
//                  a replay of n results ends: the table's answer to the
//                  bet after the n-th spin counts too, so a session the
//                  bankroll could not carry past its last result is ruined.
//
// Both are exact while the states stay within ChainOptions' bounds: the
// system states reachable in n spins (for SessionOdds, n + 1 bets: below the
// limit, or while a bet can keep the session going) within max_system_states, and for SessionOdds
// the (system state, balance) pairs that can hold a chance within max_chain_states. Past either, or
// when the balance is not bounded on both sides, the answer is a Monte Carlo estimate with its 95 %
// interval, marked by ChainMethod::kMonteCarlo. A table limit with a policy
// (cap, reset, stop) bounds the balance too: within n spins it moves by at
// most n times the limit, so a side no rule closes is closed there. Every chain and every random
// session plays a spin the one way the table does: PlaceBet, the bet settled by the pocket,
// BettingSystem::Settle, AfterSpin, PlaceBet for the next bet; the random sessions by PlayAtTable
// itself, as the replay does (analysis/systems/table_rules.h).
//
// The chains drop a chance once it falls below 1e-295, where double
// arithmetic turns slow and inexact; all such mass together moves a figure
// by less than 1e-280 of a unit of money. Red and black have as many pockets,
// so the chance of an outcome (won, lost, zero) does not depend on the side
// bet; the chain for triangular therefore follows the level's distance from
// zero, not its side.
//
// Random sessions are drawn as the luck sampler draws them (SessionRandom,
// FairDraw): session i of a seed always sees the same pockets, so an
// estimate is the same for the same options on any machine.
//
// With bets on the layout (analysis/bets/spin_bets.h) in place of the even
// chance, each question is asked of the bets instead, on the wheel given
// under their zero rule: the chain's branches are the spin's distinct nets
// and en prison one more kind of state (analysis/odds/bet_chains.h), the
// random sessions are SystemReplay's spins on the drawn pockets. The stake
// is then all the chips, in money. A chain on bets also closes the balance
// by what the spins can move it at most, the largest net of the largest
// stake the states reach, so that a bankroll alone often makes it exact.
//
// Nothing here keeps a reference to its arguments.
#ifndef TARVIK_ANALYSIS_ODDS_SYSTEM_CHAINS_H_
#define TARVIK_ANALYSIS_ODDS_SYSTEM_CHAINS_H_

#include <array>
#include <cstdint>
#include <optional>

#include "analysis/bets/spin_bets.h"
#include "analysis/odds/exact_risk.h"
#include "analysis/systems/betting_system.h"
#include "analysis/systems/table_rules.h"
#include "analysis/systems/wheel.h"

namespace tarvik {

inline constexpr uint64_t kDefaultChainSeed = 20261214;
// What an exact chain may take at most, whatever its bounds: with the rest
// of a report, a run stays well under a gigabyte.
inline constexpr int64_t kDefaultChainBytes = int64_t{512} << 20;

struct ChainOptions {
  // The most states an exact chain may follow (see the file comment); 0 asks
  // for a Monte Carlo estimate whatever the states. A system state costs
  // some 40 to 100 bytes (its key, its node and the chain's bookkeeping), a
  // (state, balance) pair sixteen while the chain runs.
  int64_t max_system_states = int64_t{1} << 20;
  int64_t max_chain_states = int64_t{1} << 22;
  // The most memory an exact chain may take, its search and its chain
  // together; past it, or when the bounds above would need more, the answer
  // is estimated. The search for states then stops before the bound.
  int64_t max_bytes = kDefaultChainBytes;
  // Monte Carlo: how many random sessions, and the seed that fixes them.
  int64_t sessions = 10000;
  uint64_t seed = kDefaultChainSeed;
  // Told the spins an exact chain has walked, of all; may be empty.
  ChainProgress progress;
  // Told the random sessions an estimate has played, of all; may be empty.
  ChainProgress estimate_progress;
};

enum class ChainMethod { kExact, kMonteCarlo };

// One figure. When exact, standard_error is 0 and low == high == value. An
// estimate gives its standard error and 95 % interval: the mean -/+ 1.96
// standard errors, and for a chance Wilson's score interval, which stays
// inside [0, 1] and keeps a width when no session, or every one, counts.
struct ChainFigure {
  double value = 0;
  double standard_error = 0;
  double low = 0, high = 0;
};

struct LimitChance {
  ChainMethod method = ChainMethod::kExact;
  ChainFigure chance;
  int64_t states = 0;    // exact: the system states the chain followed
  int64_t sessions = 0;  // Monte Carlo: the random sessions played
};

struct SessionOdds {
  ChainMethod method = ChainMethod::kExact;
  // The chance that the session ends each way within n spins, indexed by
  // SessionEnd; kResultsUsedUp is the chance that it plays all n. They add
  // up to 1.
  std::array<ChainFigure, 5> ends{};
  ChainFigure final_balance;  // expected, in money
  ChainFigure turnover;       // expected, in money: the stakes placed
  // Under en prison, expected, in money: what the stakes still in prison
  // when the results run out would bring back on one more spin (they stay
  // counted gone in final_balance). 0 for every other play.
  ChainFigure prison_return;
  int64_t states = 0;    // exact: the (system state, balance) pairs held
  int64_t sessions = 0;  // Monte Carlo: the random sessions played

  const ChainFigure& Chance(SessionEnd end) const { return ends[static_cast<size_t>(end)]; }
};

// The share of `sessions` random sessions that ended some way, `hits` of them,
// as an estimated chance: its standard error and Wilson's 95 % interval.
ChainFigure ChanceFromSessions(int64_t hits, int64_t sessions);

// The chance of a stake at or above rules.table_limit (which must be set)
// within `spins` spins; see the file comment. `side` is the side bet by every
// system but triangular. Of the rules only unit and table_limit count; of the
// options max_chain_states does not.
LimitChance ChanceOfLimit(SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel,
                          int64_t spins, const ChainOptions& options = {},
                          const std::optional<SpinBets>& bets = std::nullopt);

// How a session of at most `spins` spins under every table rule ends, and
// its expected final balance and turnover; see the file comment.
SessionOdds OddsOfSession(SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel,
                          int64_t spins, const ChainOptions& options = {},
                          const std::optional<SpinBets>& bets = std::nullopt);

// Whether OddsOfSession can be exact for these rules: the balance is bounded
// below (bankroll or stop-loss) and above (take-profit), or the table takes
// no stake above its limit (a policy at the limit), which bounds the balance
// of n spins within n times the limit either way.
bool BalanceIsBounded(const TableRules& rules);

// ChanceOfLimit by the chain over the system's states alone, for every
// system triangular included, and by random sessions alone: what
// ChanceOfLimit chooses between, open to tests that hold them to each other
// and to ChanceOfStakeAtLeast. The chain returns nothing past
// max_system_states or max_bytes.
std::optional<LimitChance> ChanceOfLimitByStates(SystemKind kind, BetSide side,
                                                 const TableRules& rules, Wheel wheel,
                                                 int64_t spins, int64_t max_system_states,
                                                 const ChainProgress& progress = nullptr,
                                                 int64_t max_bytes = kDefaultChainBytes);
LimitChance ChanceOfLimitBySessions(SystemKind kind, BetSide side, const TableRules& rules,
                                    Wheel wheel, int64_t spins, int64_t sessions, uint64_t seed,
                                    const ChainProgress& progress = nullptr,
                                    const std::optional<SpinBets>& bets = std::nullopt);

// OddsOfSession by its chain alone (nothing past the bounds or when the
// balance is unbounded) and by random sessions alone, for tests.
std::optional<SessionOdds> OddsOfSessionByStates(
    SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel, int64_t spins,
    const ChainOptions& options, const std::optional<SpinBets>& bets = std::nullopt);
SessionOdds OddsOfSessionBySessions(SystemKind kind, BetSide side, const TableRules& rules,
                                    Wheel wheel, int64_t spins, int64_t sessions, uint64_t seed,
                                    const ChainProgress& progress = nullptr,
                                    const std::optional<SpinBets>& bets = std::nullopt);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_ODDS_SYSTEM_CHAINS_H_
