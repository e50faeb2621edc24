// Exact risk: chances worked out by hand for the first spins, and agreement
// with the share of random sessions that reach the limit.
#include "analysis/odds/exact_risk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/luck/luck.h"
#include "core/spin_rule.h"

namespace tarvik {
namespace {

TEST(LevelForStake, SmallestLevelWhoseStakeReachesTheLimit) {
  const struct {
    int64_t limit, level;
  } cases[] = {{-5, 1},   {1, 1},     {2, 2},     {3, 2},     {4, 3},           {990, 44},
               {991, 45}, {1000, 45}, {1035, 45}, {1036, 46}, {50015001, 10001}};
  for (const auto& c : cases) EXPECT_EQ(LevelForStake(c.limit), c.level) << c.limit;
}

TEST(ChanceOfStakeAtLeast, HandComputedForTheFirstSpins) {
  // p: a loss (the other colour), s: a zero or a win, both of which leave a
  // first bet at distance 1.
  const double p1 = 18.0 / 37, s1 = 19.0 / 37;
  const double p2 = 18.0 / 38, s2 = 20.0 / 38;
  const double pf = 0.5, sf = 0.5;  // the fair wheel: no zero
  const struct {
    Wheel wheel;
    int64_t spins, limit;
    double chance;
  } cases[] = {
      {Wheel::SingleZero, 0, 1, 0.0},
      {Wheel::SingleZero, 0, 0, 1.0},  // no stake: the largest is 0
      {Wheel::SingleZero, 1, 1, 1.0},
      {Wheel::SingleZero, 1, 2, 0.0},
      {Wheel::SingleZero, 2, 3, p1},  // the first bet lost
      {Wheel::SingleZero, 2, 4, 0.0},
      {Wheel::SingleZero, 3, 2, p1 + s1 * p1},
      {Wheel::SingleZero, 3, 6, p1 * p1},
      {Wheel::SingleZero, 3, 7, 0.0},
      {Wheel::DoubleZero, 2, 3, p2},
      {Wheel::DoubleZero, 3, 3, p2 + s2 * p2},
      {Wheel::DoubleZero, 3, 6, p2 * p2},
      {Wheel::Fair, 2, 3, pf},
      {Wheel::Fair, 3, 3, pf + sf * pf},
      {Wheel::Fair, 3, 6, pf * pf},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ChanceOfStakeAtLeast(c.wheel, c.spins, c.limit), c.chance, 1e-15)
        << WheelName(c.wheel) << ", " << c.spins << " spins, limit " << c.limit;
  }
}

TEST(ChanceOfStakeAtLeast, AgreesWithRandomSessions) {
  constexpr int64_t kSessions = 20000;
  const struct {
    int64_t spins, limit;
  } cases[] = {{10, 6}, {50, 28}, {200, 105}, {1000, 300}, {1000, 1000}};
  for (Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::Fair}) {
    for (const auto& c : cases) {
      LuckOptions options;
      options.sessions = kSessions;
      options.wheel = wheel;
      options.seed = 99;
      std::vector<SessionFigures> sampled(kSessions);
      ASSERT_TRUE(SampleSessionsInParallel(c.spins, options, sampled.data()));
      int64_t reached = 0;
      for (const SessionFigures& f : sampled) reached += f.largest_stake >= c.limit;
      const double chance = ChanceOfStakeAtLeast(wheel, c.spins, c.limit);
      const double share = static_cast<double>(reached) / kSessions;
      const double error = std::sqrt(chance * (1 - chance) / kSessions);
      EXPECT_GT(chance, 0.01);  // a case that says something
      EXPECT_LT(chance, 0.99);
      EXPECT_NEAR(share, chance, 4 * error)
          << WheelName(wheel) << ", " << c.spins << " spins, limit " << c.limit;
    }
  }
}

TEST(ChanceOfStakeAtLeast, StaysAProbabilityAtTheExtremes) {
  for (int64_t limit :
       {int64_t{1}, int64_t{1000}, int64_t{49995000}, int64_t{50005000}, int64_t{1} << 40}) {
    const double chance = ChanceOfStakeAtLeast(Wheel::SingleZero, 10000, limit);
    EXPECT_GE(chance, 0.0);
    EXPECT_LE(chance, 1.0);
  }
  // Level 30 needs 29 losses in a row, so 30 spins can bet at it, not at 31.
  EXPECT_NEAR(ChanceOfStakeAtLeast(Wheel::SingleZero, 30, StakeForLevel(30)),
              std::pow(18.0 / 37, 29), 1e-22);
  EXPECT_EQ(ChanceOfStakeAtLeast(Wheel::SingleZero, 30, StakeForLevel(31)), 0.0);
  // More spins never lower the chance.
  double before = 0;
  for (int64_t spins = 1; spins <= 400; spins += 7) {
    const double chance = ChanceOfStakeAtLeast(Wheel::DoubleZero, spins, 100);
    EXPECT_GE(chance, before);
    before = chance;
  }
}

// The walk as it was before it skipped the distances no chance has reached
// and stopped once the limit was out of reach: every distance up to the
// limit, every move.
double WalkOfEveryDistance(Wheel wheel, int64_t spins, int64_t limit) {
  if (limit <= 0) return 1.0;
  if (spins <= 0) return 0.0;
  const int64_t target = LevelForStake(limit);
  const int64_t moves = spins - 1;
  if (target == 1) return 1.0;
  if (target - 1 > moves) return 0.0;
  const double pockets = PocketCount(wheel);
  const double up = kBlackPockets / pockets, down = kRedPockets / pockets;
  const double stay = ZeroPockets(wheel) / pockets;
  std::vector<double> mass(target + 1, 0.0), next(target + 1, 0.0);
  mass[1] = 1.0;
  double reached = 0.0;
  int64_t highest = 1;
  for (int64_t move = 0; move < moves; ++move) {
    const int64_t lowest = std::max<int64_t>(1, target - (moves - move));
    reached += up * mass[target - 1];
    const int64_t top = std::min(highest + 1, target - 1);
    for (int64_t d = lowest; d <= top; ++d) {
      const double m = stay * mass[d] + up * mass[d - 1] + down * mass[d + 1];
      next[d] = m < 1e-295 ? 0.0 : m;
    }
    if (lowest == 1) next[1] += down * mass[1];
    if (lowest > 1) next[lowest - 1] = 0.0;
    mass.swap(next);
    highest = top;
  }
  return std::min(reached, 1.0);
}

// The same chance to the last bit: short sessions, limits near the most the
// spins can reach, and sessions long enough for the far chances to be
// dropped as negligible, on every wheel.
TEST(ChanceOfStakeAtLeast, SameToTheBitAsTheWalkOfEveryDistance) {
  const struct {
    int64_t spins, limit;
  } cases[] = {{2, 3},
               {50, StakeForLevel(10)},
               {50, StakeForLevel(49)},
               {50, StakeForLevel(50)},
               {1000, 1000},
               {1000, StakeForLevel(300)},
               {1000, StakeForLevel(999)},
               {10000, 50},
               {10000, StakeForLevel(2000)},
               // Around where the chance becomes too small to keep: kept,
               // dropped by the walk, and found out of reach before it.
               {20000, StakeForLevel(5000)},
               {20000, StakeForLevel(5150)},
               {20000, StakeForLevel(5250)},
               {20000, StakeForLevel(5350)},
               {20000, StakeForLevel(6000)},
               {30000, StakeForLevel(6000)},
               {30000, StakeForLevel(9000)},
               {40000, StakeForLevel(39000)}};
  for (const Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::Fair}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.spins) + " spins, limit " + std::to_string(c.limit));
      EXPECT_EQ(ChanceOfStakeAtLeast(wheel, c.spins, c.limit),
                WalkOfEveryDistance(wheel, c.spins, c.limit));
    }
  }
}

// Progress is told as the moves go, and the walk stops once no chance can
// reach the limit in the moves left: at 200000 spins a chance spreads over
// some 16000 distances before it is too small to keep, so level 30000 is out
// of reach from the start (told once, at move 0), while level 16000, whose
// chance is tiny but kept, is walked to the end.
TEST(ChanceOfStakeAtLeast, ToldOfProgressAndStopsOnceTheLimitIsOutOfReach) {
  const struct {
    int64_t spins, limit;
    bool runs_to_the_end;
  } cases[] = {{200000, StakeForLevel(300), true},
               {200000, StakeForLevel(16000), true},
               {200000, StakeForLevel(30000), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    std::vector<int64_t> told;
    int64_t total = 0;
    const double chance =
        ChanceOfStakeAtLeast(Wheel::SingleZero, c.spins, c.limit, [&](int64_t done, int64_t all) {
          told.push_back(done);
          total = all;
        });
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), 0);
    if (c.runs_to_the_end) {
      EXPECT_GT(told.size(), 2u);
      EXPECT_GT(chance, 0.0);
    } else {
      EXPECT_EQ(told.size(), 1u);
      EXPECT_EQ(chance, 0.0);
    }
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(total, c.spins - 1);
    EXPECT_EQ(told.back() + 4096 >= total, c.runs_to_the_end) << told.back();
    EXPECT_EQ(chance, ChanceOfStakeAtLeast(Wheel::SingleZero, c.spins, c.limit));
  }
}

}  // namespace
}  // namespace tarvik
