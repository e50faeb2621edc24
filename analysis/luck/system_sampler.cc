#include "analysis/luck/system_sampler.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "analysis/luck/bet_sessions.h"
#include "analysis/luck/buffer_line.h"
#include "core/processor_features.h"

namespace tarvik {

namespace {

// A session's balance after a bet of `change`, held within +-(2^62 - 1).
// Only a system stuck at the stake ceiling (2^60) through a long losing or
// winning streak reaches the bound, which no fair wheel gives in practice;
// holding it there keeps the sum and the drawdown (high - balance) inside
// 64 bits, where they would otherwise overflow.
inline int64_t BalanceAfter(int64_t balance, int64_t change) {
  constexpr int64_t kBound = (int64_t{1} << 62) - 1;
  return std::clamp(balance + change, -kBound, kBound);  // |balance + change| < 2^62 + 2^60
}

int64_t Magnitude(int64_t level) { return level < 0 ? -level : level; }

// The session's next accepted word (see session_sampler.h).
inline uint32_t DrawWord(const PocketDraw& draw, SessionRandom& random) {
  uint32_t x;
  do {
    x = random.Next();
  } while (x * draw.pockets < draw.reject_below);  // wraps: (x * P) mod 2^32
  return x;
}

// The words that win a bet on one side, [low, low + span): reds are
// [zero_below, red_below), blacks [red_below, 2^32). One unsigned comparison
// then tells a win, with no branch on the outcome: a zero loses. For
// example on black in single zero, low = 2205523747 and span = 2089443549.
struct WinningWords {
  uint32_t low;
  uint64_t span;

  WinningWords(const PocketDraw& draw, BetSide side)
      : low(side == BetSide::Red ? draw.zero_below : draw.red_below),
        span(side == BetSide::Red ? uint64_t{draw.red_below} - draw.zero_below
                                  : (uint64_t{1} << 32) - draw.red_below) {}

  bool Win(uint32_t x) const { return uint32_t(x - low) < span; }
};

// One labouchere session with no table rule, as PlayOneSession plays it but
// with the line in `buffer` (at least 5 + spins long). Out of line, so that
// its loop has the registers to itself. Every level but the last is a stake
// placed, so the largest level is found at the end.
[[gnu::noinline]] SessionFigures PlayLabouchereSession(const SystemPlay& play,
                                                       const PocketDraw& draw, uint64_t seed,
                                                       int64_t session, int64_t spins,
                                                       int64_t* buffer, BalanceMarks marks) {
  SessionRandom random(seed, session);
  BufferLine line(buffer);
  int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0;
  const WinningWords wins(draw, play.side);
  const size_t kept = marks.Count();
  int64_t spin = 0;
  // Up to each mark in turn, then to the end.
  for (size_t m = 0; m <= kept; ++m) {
    const int64_t end = m < kept ? std::min(marks.spins[m], spins) : spins;
    for (; spin < end; ++spin) {
      const bool won = wins.Win(DrawWord(draw, random));
      const int64_t stake = LabouchereRule::Stake(line);
      balance = BalanceAfter(balance, betting_detail::Choose(won, stake, -stake));
      line.Settle(won, stake);
      largest_stake = std::max(largest_stake, stake);
      high = std::max(high, balance);
      drawdown = std::max(drawdown, high - balance);
    }
    if (m < kept) marks.balances[m] = balance;
  }
  return {balance, drawdown, std::max(largest_stake, LabouchereRule::Stake(line)), largest_stake};
}

// One session of system K; kPlain: no table rule can change a stake or end
// it early, so the table is not asked. Its balances go to `marks` as well
// (BalanceMarks::Of this session); a session a rule ended keeps its last
// balance at the marks after. Knowing K, the compiler keeps only K's rule of
// the inline BettingSystem, once it is made to inline it (flatten: left to
// itself GCC calls Settle every spin), and kept out of line so that its loop
// has the registers to itself.
template <SystemKind K, bool kPlain>
[[gnu::flatten, gnu::noinline]] SessionFigures PlayOneSession(const SystemPlay& play,
                                                              const PocketDraw& draw, uint64_t seed,
                                                              int64_t session, int64_t spins,
                                                              BalanceMarks marks) {
  SessionRandom random(seed, session);
  BettingSystem system(play.kind, play.side);
  int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0;
  int64_t largest_level = Magnitude(system.Level());
  TableBet bet;
  if (!kPlain) bet = PlaceBet(play.rules, system, 0);
  const WinningWords fixed_side(draw, play.side);
  const size_t kept = marks.Count();
  int64_t spin = 0;
  bool ended = false;  // by a rule
  size_t m = 0;
  // Up to each mark in turn, then to the end.
  for (; m <= kept && !ended; ++m) {
    const int64_t end = m < kept ? std::min(marks.spins[m], spins) : spins;
    for (; spin < end; ++spin) {
      if (system.kind() != K) __builtin_unreachable();
      if (!kPlain && bet.ends) {
        ended = true;
        break;
      }
      const uint32_t x = DrawWord(draw, random);
      const bool zero = x < draw.zero_below;
      // The side is fixed but for triangular, whose level's sign names it.
      const bool won = K == SystemKind::kTriangular ? WinningWords(draw, system.Side()).Win(x)
                                                    : fixed_side.Win(x);
      // Won, lost, or a zero, counted rather than branched on.
      static_assert(static_cast<int>(Outcome::Won) == 0 && static_cast<int>(Outcome::Lost) == 1 &&
                    static_cast<int>(Outcome::Zero) == 2);
      const auto outcome = static_cast<Outcome>(int{!won} + int{zero});
      const int64_t stake = kPlain ? system.Stake() : bet.stake;
      balance = BalanceAfter(balance, betting_detail::Choose(won, stake, -stake));
      system.Settle(outcome);
      largest_stake = std::max(largest_stake, stake);
      // With no rule, every level of a system but triangular, the last
      // aside, is the stake placed next (Level() is Stake()): the largest is
      // found at the end, one figure fewer to carry through the loop.
      if (!kPlain || K == SystemKind::kTriangular) {
        largest_level = std::max(largest_level, Magnitude(system.Level()));
      }
      high = std::max(high, balance);
      drawdown = std::max(drawdown, high - balance);
      if (!kPlain) {
        if (AfterSpin(play.rules, balance)) {
          ended = true;
          break;
        }
        bet = PlaceBet(play.rules, system, balance);
      }
    }
    if (m < kept) marks.balances[m] = balance;
  }
  for (; m < kept; ++m) marks.balances[m] = balance;
  if (kPlain && K != SystemKind::kTriangular) {
    largest_level = std::max({largest_level, largest_stake, system.Level()});
  }
  return {balance, drawdown, largest_level, largest_stake};
}

template <SystemKind K>
void PlaySessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed, int64_t first,
                  int64_t count, int64_t spins, SessionFigures* out, BalanceMarks marks) {
  const bool plain = play.rules.PlaysPlainSystem();
  if (K == SystemKind::kLabouchere && plain) {
    std::vector<int64_t> buffer(static_cast<size_t>(spins) + 5);
    for (int64_t i = 0; i < count; ++i) {
      out[i] =
          PlayLabouchereSession(play, draw, seed, first + i, spins, buffer.data(), marks.Of(i));
    }
    return;
  }
  for (int64_t i = 0; i < count; ++i) {
    out[i] = plain ? PlayOneSession<K, true>(play, draw, seed, first + i, spins, marks.Of(i))
                   : PlayOneSession<K, false>(play, draw, seed, first + i, spins, marks.Of(i));
  }
}

}  // namespace

bool AvxTwinPlays(const SystemPlay& play) {
  return (!play.bets || BetsWinOrLose(*play.bets)) && IsCounterSystem(play.kind) &&
         play.kind != SystemKind::kTriangular && play.rules.PlaysPlainSystem();
}

void SampleSystemSessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                          int64_t first, int64_t count, int64_t spins, SessionFigures* out,
                          BalanceMarks marks) {
  int64_t vectored = 0;
  if (AvxTwinPlays(play) && ProcessorHasAvx2()) {
    vectored = count / 8 * 8;
    if (vectored > 0)
      SampleSystemSessionsAvx2(play, draw, seed, first, vectored, spins, out, marks);
  }
  SampleSystemSessionsPortable(play, draw, seed, first + vectored, count - vectored, spins,
                               out + vectored, marks.Of(vectored));
}

void SampleSystemSessionsPortable(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                                  int64_t first, int64_t count, int64_t spins, SessionFigures* out,
                                  BalanceMarks marks) {
  if (play.bets) return SampleBetSessions(play, draw, seed, first, count, spins, out, marks);
  switch (play.kind) {
#define TARVIK_PLAY(kind) \
  case SystemKind::kind:  \
    return PlaySessions<SystemKind::kind>(play, draw, seed, first, count, spins, out, marks);
    TARVIK_PLAY(kTriangular)
    TARVIK_PLAY(kFlat)
    TARVIK_PLAY(kMartingale)
    TARVIK_PLAY(kParoli)
    TARVIK_PLAY(kDalembert)
    TARVIK_PLAY(kFibonacci)
    TARVIK_PLAY(kLabouchere)
    TARVIK_PLAY(kOscar)
#undef TARVIK_PLAY
  }
}

void SampleSystemSessionPaths(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                              int64_t first, int64_t count, int64_t spins,
                              std::span<const int64_t> marks, SessionFigures* out, int64_t* paths) {
  SampleSystemSessions(play, draw, seed, first, count, spins, out, {marks, paths});
}

int64_t BandStep(const TableRules& rules) {
  // Every stake, so every balance, is a multiple of the unit, or of what the
  // unit and the limit share when the limit caps a stake.
  int64_t step = rules.unit;
  if (rules.at_limit == AtLimit::kCap && rules.table_limit) {
    step = std::gcd(step, *rules.table_limit);
  }
  return step;
}

int64_t BandStep(const SystemPlay& play) { return play.bets ? 1 : BandStep(play.rules); }

std::optional<LuckWithPaths> MeasureSystemLuckKeepingPaths(const SessionFigures& recorded,
                                                           int64_t spins,
                                                           const LuckOptions& options,
                                                           const SystemPlay& play, int64_t points) {
  LuckWithPaths kept;
  kept.spins = BandSpins(spins, points);
  kept.step = BandStep(play);
  const size_t count = kept.spins.size();
  kept.paths.resize(static_cast<size_t>(options.sessions) * count);
  const PocketDraw draw = FairDraw(options.wheel);
  // The triangular system with no rule goes to the progression's sampler,
  // as MeasureSystemLuck sends it.
  const bool progression =
      play.kind == SystemKind::kTriangular && play.rules.PlaysPlainSystem() && !play.bets;
  std::optional<LuckReport> luck =
      MeasureLuck(recorded, spins, options, [&](int64_t first, int64_t batch, SessionFigures* out) {
        std::vector<int64_t> balances(static_cast<size_t>(batch) * count);
        const BalanceMarks marks{kept.spins, balances.data()};
        if (progression) {
          SampleSessions(draw, options.seed, first, batch, spins, out, marks);
        } else {
          SampleSystemSessions(play, draw, options.seed, first, batch, spins, out, marks);
        }
        int32_t* into = kept.paths.data() + static_cast<size_t>(first) * count;
        for (const int64_t balance : balances) *into++ = SaturatedSteps(balance, kept.step);
      });
  if (!luck) return std::nullopt;
  kept.luck = *std::move(luck);
  return kept;
}

std::optional<LuckReport> MeasureSystemLuckWithBand(const SessionFigures& recorded, int64_t spins,
                                                    const LuckOptions& options,
                                                    const SystemPlay& play, int64_t points) {
  std::optional<LuckWithPaths> kept =
      MeasureSystemLuckKeepingPaths(recorded, spins, options, play, points);
  if (!kept) return std::nullopt;
  kept->luck.band = kept->Band();
  return std::move(kept->luck);
}

std::optional<LuckReport> MeasureSystemLuck(const SessionFigures& recorded, int64_t spins,
                                            const LuckOptions& options, const SystemPlay& play) {
  if (play.kind == SystemKind::kTriangular && play.rules.PlaysPlainSystem() && !play.bets) {
    return MeasureLuck(recorded, spins, options);
  }
  const PocketDraw draw = FairDraw(options.wheel);
  return MeasureLuck(recorded, spins, options,
                     [&](int64_t first, int64_t count, SessionFigures* out) {
                       SampleSystemSessions(play, draw, options.seed, first, count, spins, out);
                     });
}

}  // namespace tarvik
