// Exact risk: chances worked out by hand for the first spins, and agreement
// with the share of random sessions that reach the limit.
#include "analysis/exact_risk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/luck.h"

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

}  // namespace
}  // namespace tarvik
