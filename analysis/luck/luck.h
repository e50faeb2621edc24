// Luck: how a recorded session compares with random sessions of the same
// length on a fair wheel.
//
// For each of four figures (final balance, drawdown, largest |level|, largest
// stake) it gives the 1st, 5th, 25th, 50th, 75th, 95th and 99th percentiles
// of the random sessions (nearest rank: the value at position ceil(p/100 * M)
// of the M values sorted) and the recorded session's rank: the share of
// random sessions whose figure is below the recorded one, ties counting half,
// in percent. The same options give the same report on any number of threads.
//
// On request it also gives the band of the random sessions' balance over the
// spins (BalanceBand): at each of some spins, the 5th, 50th and 95th
// percentiles, by the same nearest rank, of the balances those very sessions
// had after that spin. Its last spin is the sessions' length, where the band
// is the final balance's percentiles.
#ifndef TARVIK_ANALYSIS_LUCK_LUCK_H_
#define TARVIK_ANALYSIS_LUCK_LUCK_H_

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "analysis/luck/session_sampler.h"
#include "analysis/session/summary.h"
#include "analysis/systems/wheel.h"

namespace tarvik {

inline constexpr uint64_t kDefaultLuckSeed = 20261214;
inline constexpr int64_t kDefaultLuckSessions = 10000;
inline constexpr std::array<int, 7> kLuckPercentiles = {1, 5, 25, 50, 75, 95, 99};

struct LuckOptions {
  int64_t sessions = kDefaultLuckSessions;
  uint64_t seed = kDefaultLuckSeed;
  Wheel wheel = Wheel::SingleZero;
  int threads = 0;  // 0: one per core
  // Called now and then from the calling thread with the sessions played so
  // far; may be empty.
  std::function<void(int64_t done)> progress;
  // When set and it turns true, the work stops early and MeasureLuck returns
  // nothing.
  const std::atomic<bool>* cancel = nullptr;
};

struct FigureLuck {
  double rank = 0;  // percent of random sessions below, ties counting half
  std::array<int64_t, kLuckPercentiles.size()> percentiles{};
};

// The random sessions' balance at some spins, as percentiles; see the file
// comment. Empty when not asked for, or for sessions of no spins.
struct BalanceBand {
  std::vector<int64_t> spins;              // ascending, from 1; the last the sessions' length
  std::vector<int64_t> low, median, high;  // the 5th, 50th and 95th percentiles at each
};

// How many spins a band is taken at, at most: enough for a smooth band
// across a chart, few enough that every session's balances at them (four
// bytes each) stay within about a MiB for 10000 sessions.
inline constexpr int64_t kBandPoints = 32;

struct LuckReport {
  int64_t sessions = 0;
  uint64_t seed = 0;
  Wheel wheel = Wheel::SingleZero;
  int64_t spins = 0;
  FigureLuck final_balance, drawdown, largest_level, largest_stake;
  BalanceBand band;
};

// The spins a band over sessions of `spins` spins is taken at: every spin
// when there are at most `points`, else `points` spins spread evenly, the
// last being `spins`. For example 10 spins at 4 points: 3, 5, 8, 10.
std::vector<int64_t> BandSpins(int64_t spins, int64_t points);

// The band of balances stored session by session: paths holds, for each
// session in turn, its balance after each of `spins` (BandSpins), in
// multiples of `step` (every stake's divisor: the table's unit), so that
// four bytes hold each. A balance beyond 32 bits of steps is held at the
// bound (SaturatedSteps); a percentile reaches it only when 5 % of the
// sessions do, which no session of a plausible length approaches.
BalanceBand BandOf(std::span<const int32_t> paths, std::span<const int64_t> spins, int64_t step);
int32_t SaturatedSteps(int64_t balance, int64_t step);

// The percentiles of values and the rank of recorded among them; values is
// taken by value because it is sorted.
FigureLuck RankAmong(std::vector<int64_t> values, int64_t recorded);

// The recorded session's four figures, from its summary.
SessionFigures FiguresOf(const SessionSummary& summary);

// Needs options.sessions > 0. Returns nothing only when cancelled.
std::optional<LuckReport> MeasureLuck(const SessionFigures& recorded, int64_t spins,
                                      const LuckOptions& options);

// Plays the random sessions alone, on options.threads threads, into out
// (options.sessions entries). Returns false when cancelled.
bool SampleSessionsInParallel(int64_t spins, const LuckOptions& options, SessionFigures* out);

// Plays sessions first .. first + count - 1 of options.seed into out[0 ..
// count - 1], the same figures however the sessions are split.
using SessionBatch = std::function<void(int64_t first, int64_t count, SessionFigures* out)>;

// The same for another way of playing the sessions (another system, table
// rules): `batch` is called from several threads at once.
bool SampleSessionsInParallel(const LuckOptions& options, const SessionBatch& batch,
                              SessionFigures* out);
std::optional<LuckReport> MeasureLuck(const SessionFigures& recorded, int64_t spins,
                                      const LuckOptions& options, const SessionBatch& batch);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_LUCK_LUCK_H_
