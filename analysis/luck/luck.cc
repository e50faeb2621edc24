#include "analysis/luck/luck.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace tarvik {

namespace {

// Sessions are handed out in chunks of this many, a multiple of the AVX2
// twin's eight lanes, small enough to share the work evenly.
constexpr int64_t kChunk = 64;

}  // namespace

FigureLuck RankAmong(std::vector<int64_t> values, int64_t recorded) {
  FigureLuck luck;
  if (values.empty()) return luck;
  std::sort(values.begin(), values.end());
  const double m = static_cast<double>(values.size());
  const auto below = std::lower_bound(values.begin(), values.end(), recorded);
  const auto above = std::upper_bound(below, values.end(), recorded);
  luck.rank =
      100.0 *
      (static_cast<double>(below - values.begin()) + 0.5 * static_cast<double>(above - below)) / m;
  for (size_t i = 0; i < kLuckPercentiles.size(); ++i) {
    // Nearest rank, computed in integers so that 95% of 20 is exactly 19.
    const int64_t position = (kLuckPercentiles[i] * static_cast<int64_t>(values.size()) + 99) / 100;
    luck.percentiles[i] = values[static_cast<size_t>(std::max<int64_t>(position, 1) - 1)];
  }
  return luck;
}

std::vector<int64_t> BandSpins(int64_t spins, int64_t points) {
  std::vector<int64_t> marks;
  if (spins <= 0 || points <= 0) return marks;
  const int64_t count = std::min(spins, points);
  marks.reserve(static_cast<size_t>(count));
  // Mark k of count is at ceil(k * spins / count), split so that no record
  // length can overflow (k * remainder < count^2); distinct, since
  // spins >= count.
  const int64_t whole = spins / count, remainder = spins % count;
  for (int64_t k = 1; k <= count; ++k) {
    marks.push_back(k * whole + (k * remainder + count - 1) / count);
  }
  return marks;
}

int32_t SaturatedSteps(int64_t balance, int64_t step) {
  return static_cast<int32_t>(std::clamp<int64_t>(balance / step, INT32_MIN, INT32_MAX));
}

BalanceBand BandOf(std::span<const int32_t> paths, std::span<const int64_t> spins, int64_t step) {
  BalanceBand band;
  const size_t marks = spins.size();
  if (marks == 0 || paths.empty()) return band;
  const size_t sessions = paths.size() / marks;
  band.spins.assign(spins.begin(), spins.end());
  band.low.reserve(marks);
  band.median.reserve(marks);
  band.high.reserve(marks);
  // Nearest rank, as RankAmong takes it, of the 5th, 50th and 95th: the
  // value at each position is the same however the values around it lie,
  // so three selections stand in for a sort of each spin's balances.
  auto position = [&](int64_t percent) {
    return static_cast<size_t>(
        std::max<int64_t>((percent * static_cast<int64_t>(sessions) + 99) / 100, 1) - 1);
  };
  const size_t p5 = position(5), p50 = position(50), p95 = position(95);
  std::vector<int32_t> values(sessions);
  for (size_t m = 0; m < marks; ++m) {
    for (size_t s = 0; s < sessions; ++s) values[s] = paths[s * marks + m];
    // The median first; the others then lie on either side of it.
    std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(p50), values.end());
    std::nth_element(values.begin(), values.begin() + static_cast<ptrdiff_t>(p5),
                     values.begin() + static_cast<ptrdiff_t>(p50));
    if (p95 > p50) {
      std::nth_element(values.begin() + static_cast<ptrdiff_t>(p50) + 1,
                       values.begin() + static_cast<ptrdiff_t>(p95), values.end());
    }
    band.low.push_back(int64_t{values[p5]} * step);
    band.median.push_back(int64_t{values[p50]} * step);
    band.high.push_back(int64_t{values[p95]} * step);
  }
  return band;
}

SessionFigures FiguresOf(const SessionSummary& summary) {
  SessionFigures figures;
  figures.final_balance = summary.balance.final;
  figures.drawdown = summary.drawdown.amount;
  figures.largest_level = std::max(std::abs(summary.level.lowest), std::abs(summary.level.highest));
  figures.largest_stake = summary.stake.largest;
  return figures;
}

bool SampleSessionsInParallel(int64_t spins, const LuckOptions& options, SessionFigures* out) {
  const PocketDraw draw = FairDraw(options.wheel);
  return SampleSessionsInParallel(
      options,
      [&](int64_t first, int64_t count, SessionFigures* into) {
        SampleSessions(draw, options.seed, first, count, spins, into);
      },
      out);
}

bool SampleSessionsInParallel(const LuckOptions& options, const SessionBatch& batch,
                              SessionFigures* out) {
  const int64_t chunks = (options.sessions + kChunk - 1) / kChunk;
  // The cores are asked only when there is work to share: asking reads a
  // file of the system's, a cost in a folder of many short files.
  int threads = options.threads > 0 ? options.threads
                : chunks > 1        ? static_cast<int>(std::thread::hardware_concurrency())
                                    : 1;
  threads = static_cast<int>(std::clamp<int64_t>(threads, 1, std::max<int64_t>(chunks, 1)));

  std::atomic<int64_t> next_chunk{0};
  std::atomic<int64_t> done{0};
  std::atomic<bool> stopped{false};
  auto work = [&](bool reports) {
    for (;;) {
      if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
        stopped = true;
        return;
      }
      const int64_t chunk = next_chunk.fetch_add(1);
      if (chunk >= chunks) return;
      const int64_t first = chunk * kChunk;
      const int64_t count = std::min(kChunk, options.sessions - first);
      batch(first, count, out + first);
      const int64_t total = done.fetch_add(count) + count;
      if (reports && options.progress) options.progress(total);
    }
  };
  std::vector<std::jthread> helpers;
  for (int i = 1; i < threads; ++i) helpers.emplace_back(work, false);
  work(true);
  helpers.clear();  // joins
  return !stopped;
}

std::optional<LuckReport> MeasureLuck(const SessionFigures& recorded, int64_t spins,
                                      const LuckOptions& options) {
  const PocketDraw draw = FairDraw(options.wheel);
  return MeasureLuck(recorded, spins, options,
                     [&](int64_t first, int64_t count, SessionFigures* into) {
                       SampleSessions(draw, options.seed, first, count, spins, into);
                     });
}

std::optional<LuckReport> MeasureLuck(const SessionFigures& recorded, int64_t spins,
                                      const LuckOptions& options, const SessionBatch& batch) {
  // A session of no spins draws no pocket, so every random session is the
  // first one: one is played, and its figures rank and give percentiles
  // exactly as the same figures repeated would (a folder of empty files
  // would otherwise play every session for each).
  LuckOptions played = options;
  if (spins == 0) played.sessions = std::min<int64_t>(options.sessions, 1);
  std::vector<SessionFigures> sampled(static_cast<size_t>(played.sessions));
  if (!SampleSessionsInParallel(played, batch, sampled.data())) return std::nullopt;

  LuckReport report;
  report.sessions = options.sessions;
  report.seed = options.seed;
  report.wheel = options.wheel;
  report.spins = spins;
  std::vector<int64_t> values(sampled.size());
  auto rank = [&](int64_t SessionFigures::*figure, FigureLuck& into) {
    std::transform(sampled.begin(), sampled.end(), values.begin(),
                   [figure](const SessionFigures& f) { return f.*figure; });
    into = RankAmong(values, recorded.*figure);
  };
  rank(&SessionFigures::final_balance, report.final_balance);
  rank(&SessionFigures::drawdown, report.drawdown);
  rank(&SessionFigures::largest_level, report.largest_level);
  rank(&SessionFigures::largest_stake, report.largest_stake);
  return report;
}

}  // namespace tarvik
