#include "analysis/odds/exact_risk.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/odds/chain_search.h"
#include "core/processor_features.h"
#include "core/spin_rule.h"

namespace tarvik {

namespace {

// The distance |level| one spin of `outcome` leaves, by the spin rule, bet on
// either side.
constexpr int64_t DistanceAfter(int64_t distance, Outcome outcome, BetSide side) {
  const ResultColour bet = side == BetSide::Red ? ResultColour::Red : ResultColour::Black;
  const ResultColour other = side == BetSide::Red ? ResultColour::Black : ResultColour::Red;
  const ResultColour colour = outcome == Outcome::Won    ? bet
                              : outcome == Outcome::Lost ? other
                                                         : ResultColour::Zero;
  const int64_t level = SettleSpin(side == BetSide::Red ? distance : -distance, colour).level;
  return level < 0 ? -level : level;
}

// The chain below moves a distance d > 1 to d + 1 on a loss, d - 1 on a win
// and d on a zero, keeps 1 at 1 on a win, and the same on either side. The
// rule asks only whether the distance is 1, so its first few distances show
// all of its moves.
constexpr bool ChainMovesAsTheRule() {
  for (const BetSide side : {BetSide::Red, BetSide::Black}) {
    for (int64_t d = 1; d <= 4; ++d) {
      if (DistanceAfter(d, Outcome::Lost, side) != d + 1) return false;
      if (DistanceAfter(d, Outcome::Won, side) != (d == 1 ? 1 : d - 1)) return false;
      if (DistanceAfter(d, Outcome::Zero, side) != d) return false;
    }
  }
  return true;
}
static_assert(ChainMovesAsTheRule());

// One move of the chain over the distances lowest..top: what each receives
// from its neighbours and keeps, negligible chances dropped. The same
// operations in the same order on every processor, so the AVX2 twin gives
// the same bits (it multiplies and adds apart: no fused multiply-add).
void MoveBand(const double* __restrict from, double* __restrict to, int64_t lowest, int64_t top,
              double stay, double up, double down) {
  for (int64_t d = lowest; d <= top; ++d) {
    const double m = stay * from[d] + up * from[d - 1] + down * from[d + 1];
    to[d] = m < kNegligible ? 0.0 : m;
  }
}

#if defined(TARVIK_CAN_BUILD_AVX2)
TARVIK_TARGET_AVX2 void MoveBandAvx2(const double* __restrict from, double* __restrict to,
                                     int64_t lowest, int64_t top, double stay, double up,
                                     double down) {
  for (int64_t d = lowest; d <= top; ++d) {
    const double m = stay * from[d] + up * from[d - 1] + down * from[d + 1];
    to[d] = m < kNegligible ? 0.0 : m;
  }
}
#endif

// Rounding makes a computed chance at most (1 + 2^-53)^5 times the exact
// one a move would give from the chances before it (three products, two
// sums, and the win kept at 1), so n moves at most exp(5 n 2^-53) times;
// the bound below, a sum of n logs, is itself off by a few 2^-53 a move.
// This slack a move covers both, with room to spare.
constexpr double kLogSlackPerMove = 1e-15;

// log of a chance the walk's own kept chances all lie under: a chance at the
// limit below kNegligible is dropped, so one that is surely smaller than
// this, rounding and all, is never kept there.
constexpr double kLogSurelyDropped = -690.0;  // log(1e-299.67): log(kNegligible) - 10.7

// An upper bound on the log of the chance that the chain, started at any
// distance, climbs at least `climb` distances above it within `moves` moves
// (the reflection at distance 1 only ever lifts it by what the walk had lost
// below its start). With S the free walk of +1 (up), -1 (down) and 0 (stay),
// the distance climbs that far by move s only if S_s or some S_s - S_r
// (r <= s) reaches climb; each of those at most n + 1 maxima has, by Doob's
// inequality on the submartingale exp(lambda S), a chance at most
// phi(lambda)^moves exp(-lambda climb), phi(lambda) = stay + up e^lambda +
// down e^-lambda >= 1 for every lambda > 0 when up >= down. lambda is picked
// near the bound's minimum by bisection; any lambda > 0 gives a true bound.
double LogChanceOfClimb(int64_t climb, int64_t moves, double stay, double up, double down) {
  if (climb <= 0 || moves <= 0 || !(up >= down)) return 0.0;
  const double n = static_cast<double>(moves), k = static_cast<double>(climb);
  if (k > n) return -1e300;  // out of reach outright
  const auto slope = [&](double lambda) {
    const double e = std::exp(lambda), f = 1.0 / e;
    return n * (up * e - down * f) / (stay + up * e + down * f) - k;
  };
  double low = 0.0, high = 40.0;
  for (int i = 0; i < 60; ++i) {
    const double middle = 0.5 * (low + high);
    (slope(middle) < 0.0 ? low : high) = middle;
  }
  const double lambda = high;
  const double phi = stay + up * std::exp(lambda) + down * std::exp(-lambda);
  return std::log(n + 2.0) + n * std::log(phi) - lambda * k;
}

// Whether no chance at or below `highest` can, in `moves` moves, bring a
// chance that is kept to distance `distance`: every chance the walk holds
// there from now on is then 0.
// all_moves: the walk's moves from its start, for the rounding's slack.
bool SurelyNeverKeptAt(int64_t distance, int64_t highest, int64_t moves, int64_t all_moves,
                       double stay, double up, double down) {
  return ClimbSurelyDropped(distance - highest, moves, all_moves, kLogSlackPerMove, stay, up, down);
}

}  // namespace

bool ClimbSurelyDropped(int64_t climb, int64_t moves, int64_t all_moves, double log_slack_per_move,
                        double stay, double up, double down) {
  return LogChanceOfClimb(climb, moves, stay, up, down) +
             log_slack_per_move * static_cast<double>(all_moves) <
         kLogSurelyDropped;
}

int64_t LevelForStake(int64_t limit) {
  if (limit <= 1) return 1;
  // Start from the real root of k(k + 1)/2 = limit and correct for rounding.
  int64_t level = static_cast<int64_t>(std::sqrt(2.0 * static_cast<double>(limit)));
  while (level > 1 && StakeForLevel(level - 1) >= limit) --level;
  while (StakeForLevel(level) < limit) ++level;
  return level;
}

double ChanceOfStakeAtLeast(Wheel wheel, int64_t spins, int64_t limit,
                            const ChainProgress& progress) {
  if (limit <= 0) return 1.0;  // every session's largest stake, even 0, reaches it
  if (spins <= 0) return 0.0;
  const int64_t target = LevelForStake(limit);
  const int64_t moves = spins - 1;
  if (target == 1) return 1.0;  // the first bet is already 1
  if (target - 1 > moves) return 0.0;

  const double pockets = PocketCount(wheel);
  // A loss (the other colour, as many pockets whichever side is bet), a win,
  // and a zero.
  static_assert(kRedPockets == kBlackPockets);
  const double up = kBlackPockets / pockets;
  const double down = kRedPockets / pockets;
  const double stay = ZeroPockets(wheel) / pockets;

  // mass[d] for d in 1..target-1 is the chance of being at distance d without
  // having reached target; mass[0] and mass[target] stay 0 as sentinels.
  // Every distance above `highest` holds no chance, in both buffers: each
  // step writes its whole band and clears what the buffer held above it.
  std::vector<double> mass(target + 1, 0.0), next(target + 1, 0.0);
  mass[1] = 1.0;
  double reached = 0.0;
  int64_t highest = 1;  // the highest distance holding a chance
  // The highest distance each buffer may hold anything at.
  int64_t mass_extent = 1, next_extent = 0;
  constexpr int64_t kMovesBetweenReports = 4096;
  [[maybe_unused]] const bool avx2 = ProcessorHasAvx2();
  for (int64_t move = 0; move < moves; ++move) {
    const int64_t left = moves - move;  // moves still to come, this one included
    // Distances from which target is out of reach in the moves left can be
    // dropped: their mass can no longer count. Once that is all of it, the
    // chance is what has reached target so far.
    const int64_t lowest = std::max<int64_t>(1, target - left);
    if (highest < lowest) break;
    if (move % kMovesBetweenReports == 0) {
      if (progress) progress(move, moves);
      // Only a chance kept at target - 1 adds to `reached`, and it is kept
      // only when at least kNegligible; once none can get there, the rest of
      // the walk would add exactly 0.
      if (SurelyNeverKeptAt(target - 1, highest, left, moves, stay, up, down)) break;
    }
    reached += up * mass[target - 1];
    const int64_t top = std::min(highest + 1, target - 1);
    const double* from = mass.data();
    double* to = next.data();
#if defined(TARVIK_CAN_BUILD_AVX2)
    if (avx2) {
      MoveBandAvx2(from, to, lowest, top, stay, up, down);
    } else {
      MoveBand(from, to, lowest, top, stay, up, down);
    }
#else
    MoveBand(from, to, lowest, top, stay, up, down);
#endif
    if (lowest == 1) to[1] += down * from[1];  // a win at 1 keeps distance 1
    if (lowest > 1) to[lowest - 1] = 0.0;
    // What next held above the band two moves ago is no chance now.
    for (int64_t d = top + 1; d <= next_extent; ++d) to[d] = 0.0;
    next_extent = top;
    int64_t reach = top;
    while (reach >= lowest && to[reach] == 0.0) --reach;
    mass.swap(next);
    std::swap(mass_extent, next_extent);
    highest = reach;
  }
  return std::min(reached, 1.0);
}

}  // namespace tarvik
