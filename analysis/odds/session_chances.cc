/*
 * Builds the chain bounds every face uses and answers one session question for a system: how a
 * session ends when a rule can end it early, otherwise the chance of reaching a table limit. Risk
 * then folds whichever answer exists into one figure, so its result depends on which field
 * ChancesOfSession filled.
 */
#include "analysis/odds/session_chances.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

ChainOptions DefaultChainOptions(ChanceScope scope) {
  ChainOptions options;
  options.max_system_states = kDefaultMaxSystemStates;
  options.max_chain_states = kDefaultMaxChainStates;
  // Comparing every system side by side spends 2000 random sessions on each, against 10000 for one
  // system.
  options.sessions =
      scope == ChanceScope::kOneSystem ? kDefaultEstimateSessions : kDefaultCompareEstimateSessions;
  options.seed = kDefaultChainSeed;
  return options;
}

SessionChances ChancesOfSession(const SystemPlay& play, Wheel wheel, int64_t spins,
                                const ChainOptions& options) {
  SessionChances chances;
  // Early-ending rules take precedence, so with both those rules and a table limit only odds is
  // filled.
  if (play.rules.CanEndEarly()) {
    chances.odds =
        OddsOfSession(play.kind, play.side, play.rules, wheel, spins, options, play.bets);
  } else if (play.rules.table_limit) {
    chances.limit =
        ChanceOfLimit(play.kind, play.side, play.rules, wheel, spins, options, play.bets);
  }
  return chances;
}

std::optional<RiskFigure> SessionChances::Risk() const {
  RiskFigure risk;
  if (limit) {
    risk.method = limit->method;
    risk.chance = limit->chance;
    risk.sessions = limit->sessions;
    return risk;
  }
  if (!odds) return std::nullopt;
  risk.method = odds->method;
  risk.sessions = odds->sessions;
  const double either =
      odds->Chance(SessionEnd::kRuined).value + odds->Chance(SessionEnd::kLimit).value;
  // An exact chain has no spread, so the sum alone fills the figure.
  if (odds->method == ChainMethod::kExact) {
    risk.chance = {either, 0.0, either, either};
  } else {
    // The sessions that ended either way, counted again from their share.
    const auto hits =
        static_cast<int64_t>(std::llround(either * static_cast<double>(odds->sessions)));
    // The clamp keeps the count within [0, sessions]; e.g. 0.15 of 2000 sessions gives 300 hits.
    risk.chance = ChanceFromSessions(std::clamp<int64_t>(hits, 0, odds->sessions), odds->sessions);
    // Only the interval comes from the rounded count; the value stays the unrounded sum.
    risk.chance.value = either;
  }
  return risk;
}

}  // namespace tarvik
