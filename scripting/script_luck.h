// A player's script over random sessions on a fair wheel: luck (how the
// recorded session compares, analysis/luck/luck.h) and the odds of each way
// a session ends, estimated from the sessions with 95 % intervals; a script
// admits no exact chain.
//
// Session i of a seed plays pockets drawn by the luck sampler's generator
// for session i, and its script draws math.random from a seed of its own
// derived from the seed and i: the same options give the same figures on
// any number of threads. Each worker thread plays its sessions on a
// ScriptSystem, one Lua state, of its own. A script error in any session
// stops the work and is raised, as ScriptError, to the caller.
#ifndef TARVIK_SCRIPTING_SCRIPT_LUCK_H_
#define TARVIK_SCRIPTING_SCRIPT_LUCK_H_

#include <array>
#include <cstdint>
#include <optional>

#include "analysis/luck/luck.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/table_rules.h"
#include "scripting/script_system.h"

namespace tarvik {

// What a script is played with: its text, the wheel, the zero rule and the
// table rules.
struct ScriptPlay {
  ScriptSource source;
  Wheel wheel = Wheel::SingleZero;
  ZeroRule zero_rule = ZeroRule::kNone;
  TableRules rules;
};

// The math.random seed of random session `session` of `seed`.
uint64_t ScriptSessionSeed(uint64_t seed, int64_t session);

// Luck of the recorded figures among options.sessions random sessions of
// `spins` spins. Returns nothing only when cancelled. Raises ScriptError.
std::optional<LuckReport> MeasureScriptLuck(const ScriptPlay& play, const SessionFigures& recorded,
                                            int64_t spins, const LuckOptions& options);

// How `sessions` random sessions of at most `spins` spins ended, each way a
// share with its standard error and Wilson's 95 % interval, indexed by
// SessionEnd; and their mean final balance and turnover, +-1.96 standard
// errors.
struct ScriptOdds {
  int64_t sessions = 0;
  int64_t spins = 0;
  uint64_t seed = 0;
  std::array<ChainFigure, 6> ends{};
  ChainFigure final_balance;
  ChainFigure turnover;

  const ChainFigure& Chance(SessionEnd end) const { return ends[static_cast<size_t>(end)]; }
};

// Raises ScriptError.
ScriptOdds EstimateScriptOdds(const ScriptPlay& play, int64_t spins, int64_t sessions,
                              uint64_t seed, int threads = 0);

// Both from one set of random sessions, the larger number of the two
// played once: session i is the same in both, so luck and the odds agree
// where they overlap. options.sessions is luck's (0: no luck);
// odds_sessions the odds'. Returns nothing for luck only when cancelled.
struct ScriptSessionsReport {
  std::optional<LuckReport> luck;
  ScriptOdds odds;
};
ScriptSessionsReport MeasureScriptSessions(const ScriptPlay& play, const SessionFigures& recorded,
                                           int64_t spins, const LuckOptions& options,
                                           int64_t odds_sessions);

}  // namespace tarvik

#endif  // TARVIK_SCRIPTING_SCRIPT_LUCK_H_
