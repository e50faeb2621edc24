// Random sessions on a fair wheel played with any betting system under the
// table rules, reduced to the four figures luck compares (SessionFigures).
//
// Session i of a seed draws the same pockets as the progression's sampler
// (analysis/session_sampler.h) draws for its session i: the same generator
// and the same refusal of biased words. So every system is compared on the
// same random spins, and a session that a rule ends early has played a
// prefix of them. Each spin is played as SystemReplay plays it (PlaceBet,
// Settle, AfterSpin; analysis/table_rules.h), so a sampled session's figures
// are those of its pockets replayed, which a test holds.
//
// One session at a time, in 64 bits; the figures are exact while balances
// stay within 64 bits, which no session of a plausible length approaches.
#ifndef TARVIK_ANALYSIS_SYSTEM_SAMPLER_H_
#define TARVIK_ANALYSIS_SYSTEM_SAMPLER_H_

#include <cstdint>

#include "analysis/betting_system.h"
#include "analysis/luck.h"
#include "analysis/session_sampler.h"
#include "analysis/table_rules.h"

namespace tarvik {

struct SystemPlay {
  SystemKind kind = SystemKind::kTriangular;
  BetSide side = BetSide::Red;
  TableRules rules;
};

// Fills out[0 .. count-1] with the figures of sessions first .. first+count-1,
// each at most `spins` long. largest_level is the largest |Level()|, the
// start's included; largest_stake the largest stake placed, in money.
void SampleSystemSessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                          int64_t first, int64_t count, int64_t spins, SessionFigures* out);

// Luck of a session played under `play`, against random sessions played
// the same way with the same seed. The triangular system with no table rule
// is sampled by the progression's own sampler (its AVX2 twin where the
// processor has it), whose figures are the same.
std::optional<LuckReport> MeasureSystemLuck(const SessionFigures& recorded, int64_t spins,
                                            const LuckOptions& options, const SystemPlay& play);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEM_SAMPLER_H_
