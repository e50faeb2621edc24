/*
 * Plays a player's script over many random sessions and turns them into luck and the odds of how
 * sessions end. PlaySessions drives SampleSessionsInParallel. Each batch borrows a ScriptSystem
 * from a ScriptPool and plays its sessions, with pockets from a PocketDrawer fed by a per-session
 * SessionRandom. It stores each outcome at the session's index, so the results do not depend on
 * which thread ran a batch. OddsOf then counts the ends and averages balance and turnover through
 * MeanOf, while LuckOf hands the stored figures to MeasureLuck instead of playing again. The first
 * exception of any batch stops the pool and is rethrown once the parallel work returns.
 */
#include "scripting/script_luck.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "analysis/bets/pockets.h"
#include "analysis/luck/session_sampler.h"
#include "scripting/script_replay.h"

namespace tarvik {

namespace {

// The scripts of the worker threads: each batch takes one and gives it
// back, so there are never more than threads working at once.
class ScriptPool {
 public:
  // Holds a reference, so `play` must outlive the pool; PlaySessions keeps both for the length of
  // one call.
  explicit ScriptPool(const ScriptPlay& play) : play_(play) {}

  std::unique_ptr<ScriptSystem> Take() {
    {
      const std::lock_guard lock(mutex_);
      if (!free_.empty()) {
        std::unique_ptr<ScriptSystem> script = std::move(free_.back());
        free_.pop_back();
        return script;
      }
    }
    // A new script is built outside the lock, since building it compiles the Lua text. Building
    // may raise ScriptError, which PlayBatch catches and turns into a failure of the pool.
    return std::make_unique<ScriptSystem>(play_.source, play_.wheel, play_.zero_rule);
  }
  // Scripts given back are reused by the next Take, so a run builds no more scripts than batches
  // run at once.
  void Give(std::unique_ptr<ScriptSystem> script) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(script));
  }

  // The first failure of any thread, kept for the caller; the work stops.
  void Fail(std::exception_ptr failure) {
    // Later failures are dropped, so the caller sees the one that first set stop_.
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = failure;
    stop_ = true;
  }
  // Read without the lock by batches between sessions. When the caller gives no cancel flag, the
  // sampler also reads it as its cancel flag.
  const std::atomic<bool>& stop() const { return stop_; }
  void RaiseFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  const ScriptPlay& play_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<ScriptSystem>> free_;
  std::exception_ptr failure_;
  std::atomic<bool> stop_{false};
};

// The pockets of a wheel, in order, drawn uniformly from the session's
// generator by Lemire's method (a word refused when it would favour some).
class PocketDrawer {
 public:
  // Lists the wheel's pockets in code order, so pockets_[k] is the k-th pocket present in the
  // mask.
  explicit PocketDrawer(Wheel wheel) {
    const PocketMask all = PocketsOf(wheel);
    for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
      if ((all & PocketBit(pocket)) != 0) pockets_.push_back(pocket);
    }
    count_ = static_cast<uint32_t>(pockets_.size());
    // This is 2^32 mod count, computed as (2^32 − count) mod count in 32 bits. For 37 pockets it
    // is 7, so a word whose low product falls below 7 is refused because it would favour the first
    // pockets.
    refuse_below_ = static_cast<uint32_t>(-count_) % count_;
  }
  int32_t Draw(SessionRandom& random) const {
    for (;;) {
      // Word × count spreads over count × 2^32. The high 32 bits pick the pocket, and the low 32
      // bits decide whether the word lands in the refused sliver and is drawn again.
      const uint64_t product = static_cast<uint64_t>(random.Next()) * count_;
      if (static_cast<uint32_t>(product) >= refuse_below_) return pockets_[product >> 32];
    }
  }

 private:
  std::vector<int32_t> pockets_;
  uint32_t count_ = 0;
  uint32_t refuse_below_ = 0;
};

SessionSummary PlayRandomSession(ScriptSystem& script, const ScriptPlay& play,
                                 const PocketDrawer& drawer, uint64_t seed, int64_t session,
                                 int64_t spins) {
  // Both the script's math.random seed and the pocket generator come from (seed, session), so
  // session i plays the same pockets and the same script draws on whatever thread runs it. The
  // loop stops early once the script or a table rule ends the session.
  ScriptSession played(script, play.rules, ScriptSessionSeed(seed, session));
  SessionRandom random(seed, session);
  for (int64_t spin = 0; spin < spins && !played.ended(); ++spin) {
    played.Play(drawer.Draw(random));
  }
  return played.Summary();
}

// Plays sessions [first, first + count) with one script of the pool into
// on_session(i, summary); a failure stops the pool.
template <class OnSession>
void PlayBatch(ScriptPool& pool, const ScriptPlay& play, const PocketDrawer& drawer, uint64_t seed,
               int64_t first, int64_t count, int64_t spins, OnSession&& on_session) {
  // Checked before Take, so once any batch has failed, later batches build no scripts.
  if (pool.stop()) return;
  std::unique_ptr<ScriptSystem> script;
  try {
    // Take sits inside the try, so a script that cannot be loaded fails the pool just as a script
    // error during play does.
    script = pool.Take();
    for (int64_t i = 0; i < count && !pool.stop(); ++i) {
      on_session(i, PlayRandomSession(*script, play, drawer, seed, first + i, spins));
    }
  } catch (...) {
    pool.Fail(std::current_exception());
  }
  // The script goes back to the pool even after a failure; the next session's ScriptSession calls
  // Start on it again with that session's seed.
  if (script) pool.Give(std::move(script));
}

// Gives the mean with a 95 % normal interval. Variance comes from the sums as (Σx² − Σx·mean)/(n −
// 1), clamped at 0 against rounding. For values 2 and 4: sum 6, squares 20, mean 3, variance 2,
// standard error 1, interval 1.04 to 4.96. With n 0 the figure stays default-built; with n 1 its
// error is 0.
ChainFigure MeanOf(double sum, double sum_of_squares, int64_t n) {
  ChainFigure figure;
  if (n == 0) return figure;
  const double mean = sum / static_cast<double>(n);
  const double variance =
      n > 1 ? std::max(0.0, (sum_of_squares - sum * mean) / static_cast<double>(n - 1)) : 0.0;
  figure.value = mean;
  figure.standard_error = std::sqrt(variance / static_cast<double>(n));
  figure.low = mean - 1.96 * figure.standard_error;
  figure.high = mean + 1.96 * figure.standard_error;
  return figure;
}

}  // namespace

// Session + 1 keeps session 0 from adding nothing to the seed before the mixing.
uint64_t ScriptSessionSeed(uint64_t seed, int64_t session) {
  // splitmix64 of the pair: neighbouring sessions draw unrelated numbers.
  uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (static_cast<uint64_t>(session) + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

namespace {

// What one random session came to: luck's figures and how it ended.
struct SessionOutcome {
  SessionFigures figures;
  SessionEnd end = SessionEnd::kResultsUsedUp;
  int64_t final_balance = 0;
  int64_t turnover = 0;
};

// Plays sessions 0 .. options.sessions - 1 of options.seed on
// options.threads threads. Nothing when cancelled; raises ScriptError.
std::optional<std::vector<SessionOutcome>> PlaySessions(const ScriptPlay& play, int64_t spins,
                                                        const LuckOptions& options) {
  ScriptPool pool(play);
  const PocketDrawer drawer(play.wheel);
  // Outcomes are stored by session index, so each batch writes only its own slots and needs no
  // lock.
  std::vector<SessionOutcome> outcomes(static_cast<size_t>(options.sessions));
  // The sampler wants somewhere to write each session's figures. The batches write to outcomes
  // instead, and these stay untouched.
  std::vector<SessionFigures> unused(static_cast<size_t>(options.sessions));
  LuckOptions split = options;
  // Without a caller's cancel flag, the pool's stop flag serves as one, so a failed batch also
  // stops the sampler.
  if (split.cancel == nullptr) split.cancel = &pool.stop();
  const bool played = SampleSessionsInParallel(
      split,
      [&](int64_t first, int64_t count, SessionFigures*) {
        PlayBatch(pool, play, drawer, options.seed, first, count, spins,
                  [&](int64_t i, const SessionSummary& s) {
                    outcomes[static_cast<size_t>(first + i)] = {FiguresOf(s), s.end.how,
                                                                s.balance.final, s.stake.turnover};
                  });
      },
      unused.data());
  // Raised before the cancel check: a failure also sets the stop flag, and it must reach the
  // caller as its ScriptError rather than as a cancel.
  pool.RaiseFailure();
  if (!played) return std::nullopt;
  return outcomes;
}

ScriptOdds OddsOf(std::span<const SessionOutcome> outcomes, int64_t spins, uint64_t seed) {
  const auto sessions = static_cast<int64_t>(outcomes.size());
  ScriptOdds odds;
  odds.sessions = sessions;
  odds.spins = spins;
  odds.seed = seed;
  std::array<int64_t, 6> hits{};
  double balance = 0, balance_squares = 0, turnover = 0, turnover_squares = 0;
  for (const SessionOutcome& o : outcomes) {
    // Each session's end indexes hits, which has one slot per way of ending, matching odds.ends.
    ++hits[static_cast<size_t>(o.end)];
    const auto b = static_cast<double>(o.final_balance);
    const auto t = static_cast<double>(o.turnover);
    balance += b;
    balance_squares += b * b;
    turnover += t;
    turnover_squares += t * t;
  }
  // Each end's share of the sessions, with its error, comes from ChanceFromSessions; an end no
  // session reached gets its figure from a count of 0.
  for (size_t e = 0; e < hits.size(); ++e) odds.ends[e] = ChanceFromSessions(hits[e], sessions);
  odds.final_balance = MeanOf(balance, balance_squares, sessions);
  odds.turnover = MeanOf(turnover, turnover_squares, sessions);
  return odds;
}

std::optional<LuckReport> LuckOf(std::span<const SessionOutcome> outcomes,
                                 const SessionFigures& recorded, int64_t spins,
                                 const LuckOptions& options) {
  LuckOptions luck = options;
  luck.progress = nullptr;  // told as the sessions were played
  // MeasureLuck's sampler copies the figures already played rather than playing again, so luck
  // sees exactly the sessions whose outcomes were kept.
  return MeasureLuck(recorded, spins, luck, [&](int64_t first, int64_t count, SessionFigures* out) {
    for (int64_t i = 0; i < count; ++i) {
      out[i] = outcomes[static_cast<size_t>(first + i)].figures;
    }
  });
}

}  // namespace

std::optional<LuckReport> MeasureScriptLuck(const ScriptPlay& play, const SessionFigures& recorded,
                                            int64_t spins, const LuckOptions& options) {
  const std::optional<std::vector<SessionOutcome>> outcomes = PlaySessions(play, spins, options);
  // Nothing comes back only when the play was cancelled; a script failure leaves PlaySessions as
  // ScriptError.
  if (!outcomes) return std::nullopt;
  return LuckOf(*outcomes, recorded, spins, options);
}

ScriptOdds EstimateScriptOdds(const ScriptPlay& play, int64_t spins, int64_t sessions,
                              uint64_t seed, int threads) {
  LuckOptions options;
  options.sessions = sessions;
  options.seed = seed;
  options.threads = threads;
  // The cancel flag here is the pool's own stop flag, set only by a failure, and PlaySessions
  // raises that failure before returning.
  return OddsOf(*PlaySessions(play, spins, options), spins, seed);
}

ScriptSessionsReport MeasureScriptSessions(const ScriptPlay& play, const SessionFigures& recorded,
                                           int64_t spins, const LuckOptions& options,
                                           int64_t odds_sessions) {
  LuckOptions all = options;
  // One play of the larger count, with each report reading a prefix, so session i is the same in
  // both. With options.sessions 1000 and odds_sessions 5000, 5000 sessions are played and luck
  // reads the first 1000.
  all.sessions = std::max(options.sessions, odds_sessions);
  ScriptSessionsReport report;
  const std::optional<std::vector<SessionOutcome>> outcomes = PlaySessions(play, spins, all);
  // When cancelled, the report goes back with no luck and default-built odds.
  if (!outcomes) return report;
  const std::span<const SessionOutcome> played(*outcomes);
  report.odds = OddsOf(played.first(static_cast<size_t>(odds_sessions)), spins, options.seed);
  if (options.sessions > 0) {
    report.luck =
        LuckOf(played.first(static_cast<size_t>(options.sessions)), recorded, spins, options);
  }
  return report;
}

}  // namespace tarvik
