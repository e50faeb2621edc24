// ChancesOfSession: the one answer to "what are the chances for this system,
// these table rules, this wheel and this many spins", for tarvik-report and
// every page of the report window alike, so that they show the same figures.
//
// The question follows the rules. When a bankroll, stop-loss or take-profit
// can end a session early (TableRules::CanEndEarly), it is how a session
// ends (OddsOfSession); otherwise, with a table limit, the chance of a stake
// at or above it (ChanceOfLimit); with neither, there is none. Whether a
// figure is exact or estimated is the chains' choice within the options'
// bounds (analysis/odds/system_chains.h); DefaultChainOptions gives the bounds
// every face uses unless the user asks for others.
//
// The bounds are what a desktop can spend on one system while the player
// waits: about 6 MiB and half a second to find a system's states, up to
// 64 MiB while an exact chain over (state, balance) runs. A system with more
// states in reach (labouchere and oscar over a few hundred spins) is
// estimated from random sessions; tarvik-report's --chain-states goes further.
//
// Nothing here keeps a reference to its arguments.
#ifndef TARVIK_ANALYSIS_ODDS_SESSION_CHANCES_H_
#define TARVIK_ANALYSIS_ODDS_SESSION_CHANCES_H_

#include <cstdint>
#include <optional>

#include "analysis/luck/system_sampler.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/wheel.h"

namespace tarvik {

inline constexpr int64_t kDefaultMaxSystemStates = int64_t{1} << 15;
inline constexpr int64_t kDefaultMaxChainStates = int64_t{1} << 22;
// Random sessions behind an estimate: for one system, and for each system
// when every system is compared side by side.
inline constexpr int64_t kDefaultEstimateSessions = 10000;
inline constexpr int64_t kDefaultCompareEstimateSessions = 2000;

enum class ChanceScope { kOneSystem, kEverySystem };

ChainOptions DefaultChainOptions(ChanceScope scope = ChanceScope::kOneSystem);

// The risk in one figure, as a risk cell shows it: the chance of a stake at
// or above the limit, or, when a rule can end a session early, of ending
// ruined or at the limit.
struct RiskFigure {
  ChainMethod method = ChainMethod::kExact;
  ChainFigure chance;
  int64_t sessions = 0;  // an estimate's random sessions
};

struct SessionChances {
  std::optional<LimitChance> limit;  // no rule ends a session early; a table limit
  std::optional<SessionOdds> odds;   // a rule can end a session early

  // Nothing when neither was asked.
  std::optional<RiskFigure> Risk() const;
};

SessionChances ChancesOfSession(const SystemPlay& play, Wheel wheel, int64_t spins,
                                const ChainOptions& options);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_ODDS_SESSION_CHANCES_H_
