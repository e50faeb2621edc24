// Random sessions on a fair wheel played with any betting system under the
// table rules, reduced to the four figures luck compares (SessionFigures).
//
// Session i of a seed draws the same pockets as the progression's sampler
// (analysis/luck/session_sampler.h) draws for its session i: the same generator
// and the same refusal of biased words. So every system is compared on the
// same random spins, and a session that a rule ends early has played a
// prefix of them. Each spin is played as SystemReplay plays it (PlaceBet,
// Settle, AfterSpin; analysis/systems/table_rules.h), so a sampled session's figures
// are those of its pockets replayed, which a test holds.
//
// Two twins do the work. The portable one plays any system under any rules,
// one session at a time in 64 bits; its figures are exact while balances
// stay within 64 bits, which no session of a plausible length approaches.
// The AVX2 one plays the counter systems but triangular (analysis/
// counter_rule.h, the same rules BettingSystem plays) with no table rule,
// eight sessions a vector in 32-bit lanes; a lane whose stakes reached the
// lanes' ceiling (2^30) or whose stakes summed to 2^31 or more could have
// left 32 bits, and its session is played again by the portable twin, so
// both give the same figures. The triangular system and every table rule go
// to the portable twin: SampleSystemSessions picks. The portable twin plays
// labouchere and oscar with no table rule without a branch on a bet's
// outcome, labouchere's line in a buffer rather than BettingSystem's vector;
// tests hold these loops to the replay and to the general loop.
//
// With bets on the layout (SystemPlay::bets) each drawn pocket settles the
// bets by their net (analysis/luck/bet_sessions.h), under their zero rule;
// the figures are those of the pockets replayed with the same bets, as
// ever. Bets that win or lose on every pocket, each by one net (any single
// bet but an even chance under a zero rule, tiers, a dozen pair), go to the
// AVX2 twin for the counter systems as the even chance does, a bit a rank
// telling a win; any other bets to the portable twin.
#ifndef TARVIK_ANALYSIS_LUCK_SYSTEM_SAMPLER_H_
#define TARVIK_ANALYSIS_LUCK_SYSTEM_SAMPLER_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/bets/spin_bets.h"
#include "analysis/luck/luck.h"
#include "analysis/luck/session_sampler.h"
#include "analysis/systems/betting_system.h"
#include "analysis/systems/table_rules.h"

namespace tarvik {

struct SystemPlay {
  SystemKind kind = SystemKind::kTriangular;
  BetSide side = BetSide::Red;
  TableRules rules;
  // The bets placed every spin in place of the even chance on `side`, with
  // their zero rule; never with triangular. Without them, the even chance.
  // The wheel is the luck options' (LuckOptions::wheel).
  std::optional<SpinBets> bets = std::nullopt;
};

// Fills out[0 .. count-1] with the figures of sessions first .. first+count-1,
// each at most `spins` long, and keeps their balances at `marks`; a session a
// rule ended keeps its last balance at the marks after. largest_level is the
// largest |Level()|, the start's included; largest_stake the largest stake
// placed, in money. The figures are the same with marks or without.
void SampleSystemSessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                          int64_t first, int64_t count, int64_t spins, SessionFigures* out,
                          BalanceMarks marks = {});

// The twins, for tests and benchmarks. SampleSystemSessionsAvx2 needs
// AvxTwinPlays(play), count a multiple of 8 and a processor with AVX2
// (ProcessorHasAvx2(), core/processor_features.h).
bool AvxTwinPlays(const SystemPlay& play);
void SampleSystemSessionsPortable(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                                  int64_t first, int64_t count, int64_t spins, SessionFigures* out,
                                  BalanceMarks marks = {});
void SampleSystemSessionsAvx2(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                              int64_t first, int64_t count, int64_t spins, SessionFigures* out,
                              BalanceMarks marks = {});

// SampleSystemSessions keeping each session's balance after each of `marks`
// (ascending spins from 1) at paths[i * marks.size() ...].
void SampleSystemSessionPaths(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                              int64_t first, int64_t count, int64_t spins,
                              std::span<const int64_t> marks, SessionFigures* out, int64_t* paths);

// Luck of a session played under `play`, against random sessions played
// the same way with the same seed. The triangular system with no table rule
// is sampled by the progression's own sampler (its AVX2 twin where the
// processor has it), whose figures are the same.
std::optional<LuckReport> MeasureSystemLuck(const SessionFigures& recorded, int64_t spins,
                                            const LuckOptions& options, const SystemPlay& play);

// What every balance under these rules is a multiple of: the unit, or what
// the unit and the limit share when the limit caps a stake.
int64_t BandStep(const TableRules& rules);
// The same for a play: with bets, whose nets may be halves rounded down or
// any multiple of a chip, 1.
int64_t BandStep(const SystemPlay& play);

// A luck run's figures, with its sessions' balances kept for the band: the
// figures can be shown before the band is worked out (Band(), some
// milliseconds of sorting). `paths` holds sessions x spins.size() balances
// in steps (BandOf), four bytes each.
struct LuckWithPaths {
  LuckReport luck;  // its band empty
  std::vector<int64_t> spins;
  std::vector<int32_t> paths;
  int64_t step = 1;

  BalanceBand Band() const { return BandOf(paths, spins, step); }
};

// MeasureSystemLuck's report (the same figures, from the same samplers, in
// one pass) with the balances its sessions had at BandSpins(spins, points).
// Returns nothing only when cancelled.
std::optional<LuckWithPaths> MeasureSystemLuckKeepingPaths(const SessionFigures& recorded,
                                                           int64_t spins,
                                                           const LuckOptions& options,
                                                           const SystemPlay& play,
                                                           int64_t points = kBandPoints);

// MeasureSystemLuck's report with its band (LuckReport::band) at
// BandSpins(spins, points): MeasureSystemLuckKeepingPaths and its Band().
std::optional<LuckReport> MeasureSystemLuckWithBand(const SessionFigures& recorded, int64_t spins,
                                                    const LuckOptions& options,
                                                    const SystemPlay& play,
                                                    int64_t points = kBandPoints);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_LUCK_SYSTEM_SAMPLER_H_
