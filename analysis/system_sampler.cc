/*
 * Plays random sessions of any betting system under table rules on a fair wheel and reduces each
 * to the figures that luck compares. SampleSystemSessions hands the largest multiple of eight
 * sessions to an AVX2 routine when AvxTwinPlays allows and the processor has AVX2, and the rest to
 * the portable path. The portable path switches once on the kind to a template, then picks a plain
 * or rules-aware PlayOneSession for the batch. MeasureSystemLuck leaves plain triangular to
 * MeasureLuck's own sampler and otherwise passes it a callback that samples this way.
 */
#include "analysis/system_sampler.h"

#include <algorithm>

#include "core/processor_features.h"

namespace tarvik {

namespace {

// Triangular levels are signed, so the largest level is taken by size.
int64_t Magnitude(int64_t level) { return level < 0 ? -level : level; }

// One session of system K; kPlain: no table rule can change a stake or end
// it early, so the table is not asked. Knowing K, the compiler keeps only
// K's rule of the inline BettingSystem, once it is made to inline it
// (flatten: left to itself GCC calls Settle every spin).
template <SystemKind K, bool kPlain>
[[gnu::flatten]] SessionFigures PlayOneSession(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                              int64_t session, int64_t spins) {
  // Keyed by seed and session index, so a session's draws do not depend on which batch or count it
  // was sampled in.
  SessionRandom random(seed, session);
  BettingSystem system(play.kind, play.side);
  int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0;
  int64_t largest_level = Magnitude(system.Level());
  TableBet bet;
  // Under rules the first bet is asked at balance 0; it may already end the session, which the
  // loop's first check sees.
  if (!kPlain) bet = PlaceBet(play.rules, system, 0);
  for (int64_t spin = 0; spin < spins; ++spin) {
    // Tells the compiler the kind is K, so the switches inside Side, Stake and Settle fold to K's
    // rule.
    if (system.kind() != K) __builtin_unreachable();
    if (!kPlain && bet.ends) break;
    uint32_t x;
    // Rejection step: a word is refused while its wrapped product with the pocket count falls
    // below reject_below, so the kept words split evenly over the pockets.
    do {
      x = random.Next();
    } while (x * draw.pockets < draw.reject_below);  // wraps: (x * P) mod 2^32
    // Words below zero_below are the zero, those below red_below red, the rest black; the bet wins
    // when red matches a bet on red.
    const bool zero = x < draw.zero_below;
    const bool red = !zero && x < draw.red_below;
    const BetSide side = system.Side();
    const Outcome outcome = zero                               ? Outcome::Zero
                            : red == (side == BetSide::Red) ? Outcome::Won
                                                               : Outcome::Lost;
    // Plain play stakes the system's units; under rules the table's stake in money counts.
    const int64_t stake = kPlain ? system.Stake() : bet.stake;
    balance += outcome == Outcome::Won ? stake : -stake;
    system.Settle(outcome);
    largest_stake = std::max(largest_stake, stake);
    // Read after Settle, so it records the level the spin led to.
    largest_level = std::max(largest_level, Magnitude(system.Level()));
    high = std::max(high, balance);
    // Running fall from the best balance so far, which starts at 0: balances -1, -3, +1, 0, +2
    // give a drawdown of 3.
    drawdown = std::max(drawdown, high - balance);
    if (!kPlain) {
      if (AfterSpin(play.rules, balance)) break;
      // The next bet may end the session; that is checked at the top of the next spin.
      bet = PlaceBet(play.rules, system, balance);
    }
  }
  return {balance, drawdown, largest_level, largest_stake};
}

template <SystemKind K>
void PlaySessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed, int64_t first,
                  int64_t count, int64_t spins, SessionFigures* out) {
  // The rules are the same for every session, so the choice is made once per batch.
  const bool plain = play.rules.PlaysPlainSystem();
  for (int64_t i = 0; i < count; ++i) {
    out[i] = plain ? PlayOneSession<K, true>(play, draw, seed, first + i, spins)
                   : PlayOneSession<K, false>(play, draw, seed, first + i, spins);
  }
}

}  // namespace

bool AvxTwinPlays(const SystemPlay& play) {
  return IsCounterSystem(play.kind) && play.kind != SystemKind::kTriangular &&
         play.rules.PlaysPlainSystem();
}

void SampleSystemSessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                          int64_t first, int64_t count, int64_t spins, SessionFigures* out) {
  int64_t vectored = 0;
  if (AvxTwinPlays(play) && ProcessorHasAvx2()) {
    // For example, 21 sessions give 16 to AVX2 and 5 to the portable path, starting at first + 16
    // and out + 16.
    vectored = count / 8 * 8;
    if (vectored > 0) SampleSystemSessionsAvx2(play, draw, seed, first, vectored, spins, out);
  }
  SampleSystemSessionsPortable(play, draw, seed, first + vectored, count - vectored, spins,
                               out + vectored);
}

void SampleSystemSessionsPortable(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                                  int64_t first, int64_t count, int64_t spins,
                                  SessionFigures* out) {
  switch (play.kind) {
#define TARVIK_PLAY(kind)                                                \
  case SystemKind::kind:                                                 \
    return PlaySessions<SystemKind::kind>(play, draw, seed, first, count, spins, out);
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

std::optional<LuckReport> MeasureSystemLuck(const SessionFigures& recorded, int64_t spins,
                                            const LuckOptions& options, const SystemPlay& play) {
  if (play.kind == SystemKind::kTriangular && play.rules.PlaysPlainSystem()) {
    return MeasureLuck(recorded, spins, options);
  }
  // The lambda holds draw by reference; MeasureLuck calls it only within this call.
  const PocketDraw draw = FairDraw(options.wheel);
  return MeasureLuck(recorded, spins, options,
                     [&](int64_t first, int64_t count, SessionFigures* out) {
                       SampleSystemSessions(play, draw, options.seed, first, count, spins, out);
                     });
}

}  // namespace tarvik
