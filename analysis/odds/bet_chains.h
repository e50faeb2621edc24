// The exact chains of system_chains.h for bets anywhere on the layout
// (analysis/bets/spin_bets.h). A spin's branches are its distinct nets
// with their chances (SpinBets::Branches): a handful for most bets, each
// moving the balance by the stake's net, rounded down as the table rounds
// (PlayBetsAtTable), and the system by the net's sign; a net of 0 leaves
// the system where it stood. Under en prison a zero that holds the even
// chances' stake leads to one more kind of state, the system with its
// stake in prison: the next spin places no stake, checks no rule before
// it, and releases the prisoner (HoldAtTable, ReleaseAtTable in
// analysis/systems/table_rules.h).
//
// The chain over (state, balance) follows the replay's spin exactly: the
// table's answer to each bet (the limit, the bankroll), the stop-loss and
// take-profit after each spin but a hold, and the table's answer after the
// last spin. A stake still in prison when the results run out stays
// counted gone, as the replay leaves it; SessionOdds::prison_return gives
// what one more spin would bring back of it on average.
//
// Each returns nothing when the chain would pass its bounds (the states,
// the cells, the bytes) or the balance is unbounded; the caller estimates
// then. Nothing here keeps a reference to its arguments.
#ifndef TARVIK_ANALYSIS_ODDS_BET_CHAINS_H_
#define TARVIK_ANALYSIS_ODDS_BET_CHAINS_H_

#include <cstdint>
#include <optional>

#include "analysis/bets/spin_bets.h"
#include "analysis/odds/system_chains.h"

namespace tarvik {

std::optional<LimitChance> BetChanceOfLimitByStates(SystemKind kind, BetSide side,
                                                    const TableRules& rules, Wheel wheel,
                                                    int64_t spins, const SpinBets& bets,
                                                    int64_t max_system_states, int64_t max_bytes,
                                                    const ChainProgress& progress);

std::optional<SessionOdds> BetOddsOfSessionByStates(SystemKind kind, BetSide side,
                                                    const TableRules& rules, Wheel wheel,
                                                    int64_t spins, const SpinBets& bets,
                                                    const ChainOptions& options);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_ODDS_BET_CHAINS_H_
