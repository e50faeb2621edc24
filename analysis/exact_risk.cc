#include "analysis/exact_risk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/spin_rule.h"

namespace tarvik {

namespace {

// Far from the start the chain's mass falls below the smallest normal double,
// where arithmetic on subnormal numbers runs up to a hundred times slower.
// Mass this small is dropped: all of it together, over every state and spin,
// moves a chance by less than 1e-280.
constexpr double kNegligible = 1e-295;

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

}  // namespace

int64_t LevelForStake(int64_t limit) {
  if (limit <= 1) return 1;
  // Start from the real root of k(k + 1)/2 = limit and correct for rounding.
  int64_t level = static_cast<int64_t>(std::sqrt(2.0 * static_cast<double>(limit)));
  while (level > 1 && StakeForLevel(level - 1) >= limit) --level;
  while (StakeForLevel(level) < limit) ++level;
  return level;
}

double ChanceOfStakeAtLeast(Wheel wheel, int64_t spins, int64_t limit) {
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
  std::vector<double> mass(target + 1, 0.0), next(target + 1, 0.0);
  mass[1] = 1.0;
  double reached = 0.0;
  int64_t highest = 1;  // no mass above this distance yet
  for (int64_t move = 0; move < moves; ++move) {
    const int64_t left = moves - move;  // moves still to come, this one included
    // Distances from which target is out of reach in the moves left can be
    // dropped: their mass can no longer count.
    const int64_t lowest = std::max<int64_t>(1, target - left);
    reached += up * mass[target - 1];
    const int64_t top = std::min(highest + 1, target - 1);
    const double* __restrict from = mass.data();
    double* __restrict to = next.data();
    for (int64_t d = lowest; d <= top; ++d) {
      const double m = stay * from[d] + up * from[d - 1] + down * from[d + 1];
      to[d] = m < kNegligible ? 0.0 : m;
    }
    if (lowest == 1) to[1] += down * from[1];  // a win at 1 keeps distance 1
    if (lowest > 1) to[lowest - 1] = 0.0;
    mass.swap(next);
    highest = top;
  }
  return std::min(reached, 1.0);
}

}  // namespace tarvik
