// The spin rule (core/spin_rule.h) through everything that plays it: one
// table of spins, (level before, colour) -> (level after, balance change),
// settled by the rule itself, the engine's PlaySpin, the stepper, the
// sampler's portable step and its AVX2 step; and the exact-risk chain
// against the rule over every colour sequence of its first spins.
#include "core/spin_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/luck/session_sampler.h"
#include "analysis/odds/exact_risk.h"
#include "analysis/systems/progression_stepper.h"
#include "core/processor_features.h"
#include "core/progression.h"

namespace tarvik {
namespace {

using enum ResultColour;

constexpr int64_t kEdge = kMaxLevel - 1;  // the last level that can still lose within the table

struct Row {
  int64_t level;
  ResultColour colour;
  int64_t level_after;
  int64_t change;
  Outcome outcome;
};

const Row kRows[] = {
    {1, Red, -1, 1, Outcome::Won},    // a win at 1 crosses zero to black
    {-1, Black, 1, 1, Outcome::Won},  // ... and at -1 to red
    {2, Red, 1, 3, Outcome::Won},     // a win at 2 stops at 1
    {-2, Black, -1, 3, Outcome::Won},
    {3, Red, 2, 6, Outcome::Won},
    {-3, Black, -2, 6, Outcome::Won},
    {1, Zero, 1, -1, Outcome::Zero},  // a zero costs the stake and keeps the level
    {-1, Zero, -1, -1, Outcome::Zero},
    {3, Zero, 3, -6, Outcome::Zero},
    {1, Black, 2, -1, Outcome::Lost},
    {-1, Red, -2, -1, Outcome::Lost},
    {3, Black, 4, -6, Outcome::Lost},
    {-3, Red, -4, -6, Outcome::Lost},
    {kEdge, Black, kMaxLevel, -kEdge*(kEdge + 1) / 2, Outcome::Lost},  // to the table's edge
    {-kEdge, Red, -kMaxLevel, -kEdge*(kEdge + 1) / 2, Outcome::Lost},
    {kEdge, Red, kEdge - 1, kEdge*(kEdge + 1) / 2, Outcome::Won},
};

std::string Describe(const Row& row) {
  static const char* const kColours[] = {"red", "black", "zero"};
  return "level " + std::to_string(row.level) + ", " + kColours[static_cast<int>(row.colour)];
}

SpinSettlement Expected(const Row& row) {
  SpinSettlement s;
  s.side = row.level > 0 ? BetSide::Red : BetSide::Black;
  s.stake = row.change < 0 ? -row.change : row.change;
  s.outcome = row.outcome;
  s.change = row.change;
  s.level = row.level_after;
  return s;
}

// A wheel number of each colour.
int32_t ResultOf(ResultColour colour) { return colour == Red ? 32 : colour == Black ? 15 : 0; }

TEST(SpinRule, TheRuleItself) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(Describe(row));
    EXPECT_EQ(SettleSpin(row.level, row.colour), Expected(row));
    EXPECT_EQ(SettleSpin(row.level, StakeForLevel(row.level), row.colour), Expected(row));
  }
  // The table's rows are the triangular numbers; StakeForLevel is even in the level.
  for (int64_t level = 1; level <= 5; ++level) {
    EXPECT_EQ(StakeForLevel(level), level * (level + 1) / 2);
    EXPECT_EQ(StakeForLevel(-level), StakeForLevel(level));
  }
}

// Keeps what the engine reported of its spins.
class SpinRecorder : public Display {
 public:
  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override { ++refreshes; }
  void RecordPlayedSpin(const PlayedSpin& spin) override {
    played.push_back(spin);
    refreshes_before.push_back(refreshes);
  }

  std::vector<PlayedSpin> played;
  std::vector<int> refreshes_before;
  int refreshes = 0;
};

TEST(SpinRule, TheEngine) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(Describe(row));
    auto model = std::make_unique<ModelState>();
    model->ResultsTable[0] = ResultOf(row.colour);
    model->ResultCount = 1;
    model->Loaded = true;
    ResetModel(*model);
    SpinStatistics& s = model->Statistics;
    s.Level = s.LevelMin = s.LevelMax = static_cast<int32_t>(row.level);
    s.Stake = s.StakeMin = s.StakeMax = model->StakeTable.At(s.Level);
    SpinRecorder display;
    PlaySpin(*model, display);

    EXPECT_EQ(s.Level, row.level_after);
    EXPECT_EQ(s.Balance, row.change);
    EXPECT_EQ(s.Stake, StakeForLevel(row.level_after));
    ASSERT_EQ(display.played.size(), 1u);
    const PlayedSpin& played = display.played[0];
    EXPECT_EQ(played.spin, 1);
    EXPECT_EQ(played.result, ResultOf(row.colour));
    EXPECT_EQ(played.colour, row.colour);
    EXPECT_EQ(played.settled, Expected(row));
    EXPECT_EQ(played.balance, row.change);
    // Reported once the model holds the spin, before its refresh.
    EXPECT_EQ(display.refreshes_before[0], 0);
    EXPECT_EQ(display.refreshes, 1);
  }
}

TEST(SpinRule, TheStepper) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(Describe(row));
    // Reach the level from the reset state: losses on red, or a win at 1 and
    // then losses on black.
    ProgressionStepper stepper;
    int64_t balance = 0;
    if (row.level < 0) balance = stepper.Play(ResultOf(Red)).balance;
    const int64_t distance = row.level < 0 ? -row.level : row.level;
    for (int64_t d = 1; d < distance; ++d) {
      balance = stepper.Play(ResultOf(row.level > 0 ? Black : Red)).balance;
    }
    const LedgerRow last = stepper.Play(ResultOf(row.colour));
    EXPECT_EQ(last.level, row.level_after);
    EXPECT_EQ(last.balance - balance, row.change);
    EXPECT_EQ(last.side, Expected(row).side);
    EXPECT_EQ(last.stake, Expected(row).stake);
    EXPECT_EQ(last.outcome, row.outcome);
  }
}

// A session walk at the row's level, balance 0 and a high of 0.
SessionWalk WalkAt(const Row& row) {
  SessionWalk walk;
  walk.distance = row.level < 0 ? -row.level : row.level;
  walk.on_red = row.level > 0;
  walk.largest_bet_distance = walk.distance;
  return walk;
}

// The walk after the row's spin from WalkAt(row).
SessionWalk WalkAfter(const Row& row) {
  SessionWalk walk = WalkAt(row);
  walk.distance = row.level_after < 0 ? -row.level_after : row.level_after;
  walk.on_red = row.level_after > 0;
  walk.balance = row.change;
  walk.high = std::max<int64_t>(0, row.change);
  walk.drawdown = walk.high - walk.balance;
  return walk;
}

TEST(SpinRule, TheSamplersPortableStep) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(Describe(row));
    SessionWalk walk = WalkAt(row);
    walk.Play(row.colour == Red, row.colour == Black);
    EXPECT_EQ(walk, WalkAfter(row));
  }
}

TEST(SpinRule, TheSamplersAvx2Step) {
  if (!ProcessorHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  constexpr size_t kCount = std::size(kRows);
  // Eight rows a step, each row in a different lane from one pass to the next.
  for (size_t shift = 0; shift < 8; ++shift) {
    for (size_t first = 0; first < kCount; first += 8) {
      SessionWalk walks[8];
      ResultColour colours[8];
      const Row* rows[8];
      for (size_t lane = 0; lane < 8; ++lane) {
        rows[lane] = &kRows[(first + lane + shift) % kCount];
        walks[lane] = WalkAt(*rows[lane]);
        colours[lane] = rows[lane]->colour;
      }
      PlaySpinAvx2(walks, colours);
      for (size_t lane = 0; lane < 8; ++lane) {
        EXPECT_EQ(walks[lane], WalkAfter(*rows[lane]))
            << Describe(*rows[lane]) << ", lane " << lane;
      }
    }
  }
}

// The chain gives the chance that the largest stake of n spins reaches a
// limit. Every sequence of colours (zero, red, black) of the first spins,
// weighted by its chance and played by the rule from level 1, gives the same.
TEST(SpinRule, TheExactRiskChain) {
  for (const Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::Fair}) {
    const double pockets = PocketCount(wheel);
    const double chance[3] = {ZeroPockets(wheel) / pockets, kRedPockets / pockets,
                              kBlackPockets / pockets};
    const ResultColour colour[3] = {Zero, Red, Black};
    for (int spins = 0; spins <= 8; ++spins) {
      // chance_of_largest[k]: the chance that the largest stake placed is k.
      std::vector<double> chance_of_largest(StakeForLevel(spins) + 1, 0.0);
      int sequences = 1;
      for (int i = 0; i < spins; ++i) sequences *= 3;
      for (int sequence = 0; sequence < sequences; ++sequence) {
        int64_t level = 1, largest = 0;
        double p = 1.0;
        for (int i = 0, code = sequence; i < spins; ++i, code /= 3) {
          const SpinSettlement spin = SettleSpin(level, colour[code % 3]);
          largest = std::max(largest, spin.stake);
          level = spin.level;
          p *= chance[code % 3];
        }
        chance_of_largest[largest] += p;
      }
      double at_least = 0.0;
      for (int64_t limit = static_cast<int64_t>(chance_of_largest.size()); limit >= 0; --limit) {
        if (limit < static_cast<int64_t>(chance_of_largest.size())) {
          at_least += chance_of_largest[limit];
        }
        EXPECT_NEAR(ChanceOfStakeAtLeast(wheel, spins, limit), at_least, 1e-12)
            << WheelName(wheel) << ", " << spins << " spins, limit " << limit;
      }
    }
  }
}

}  // namespace
}  // namespace tarvik
