// The betting systems: a hand-worked session per system, each rule at its
// edges, and the triangular system against the window's engine spin by spin
// on every sample file.
#include "analysis/systems/betting_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/session/ledger.h"
#include "core/progression.h"

namespace tarvik {
namespace {

// "W", "L" and "Z": the bet won, lost to the other colour, lost to a zero.
Outcome OutcomeOf(char c) {
  return c == 'W' ? Outcome::Won : c == 'L' ? Outcome::Lost : Outcome::Zero;
}

struct Played {
  std::vector<int64_t> stakes;    // before each spin
  std::vector<int64_t> balances;  // after each spin
  int64_t next_stake = 0;
};

Played Play(BettingSystem& system, std::string_view outcomes) {
  Played played;
  int64_t balance = 0;
  for (const char c : outcomes) {
    const int64_t stake = system.Stake();
    played.stakes.push_back(stake);
    balance += c == 'W' ? stake : -stake;
    played.balances.push_back(balance);
    system.Settle(OutcomeOf(c));
  }
  played.next_stake = system.Stake();
  return played;
}

TEST(BettingSystem, HandWorkedSessions) {
  const struct {
    SystemKind kind;
    std::string_view outcomes;
    std::vector<int64_t> stakes, balances;
    int64_t next_stake;
  } cases[] = {
      // The spin rule's own example: 15 4 0 32 19 1 3 from level 1.
      {SystemKind::kTriangular, "LLZWWWL", {1, 3, 6, 6, 3, 1, 1}, {-1, -4, -10, -4, -1, 0, -1}, 3},
      {SystemKind::kFlat, "WLZWW", {1, 1, 1, 1, 1}, {1, 0, -1, 0, 1}, 1},
      {SystemKind::kMartingale, "LZWLW", {1, 2, 4, 1, 2}, {-1, -3, 1, 0, 2}, 1},
      // Back to 1 after the third win in a row, after a loss and after a zero.
      {SystemKind::kParoli, "WWWWLWWZ", {1, 2, 4, 1, 2, 1, 2, 4}, {1, 3, 7, 8, 6, 7, 9, 5}, 1},
      // Never below 1: the third win at 1 stays at 1.
      {SystemKind::kDalembert, "LLWWWLZ", {1, 2, 3, 2, 1, 1, 2}, {-1, -3, 0, 2, 3, 2, 0}, 3},
      // Two steps back from the fifth stake and from the second, which
      // stops at the first.
      {SystemKind::kFibonacci,
       "LLLLWWLW",
       {1, 1, 2, 3, 5, 2, 1, 1},
       {-1, -2, -4, -7, -2, 0, -1, 0},
       1},
      // 1 2 3 4 -> 1 2 3 4 5 -> 2 3 4 -> 3 -> 3 3 -> (empty) 1 2 3 4 -> 2 3.
      {SystemKind::kLabouchere, "LWWLWW", {5, 6, 6, 3, 6, 5}, {-5, 1, 7, 4, 10, 15}, 5},
      // -1 -2 -3 -2, then a stake of 2 that reaches 0, then 1 (2 + 1 would
      // overshoot +1), which ends the series at +1; a zero starts a loss.
      {SystemKind::kOscar, "LLLWWWZ", {1, 1, 1, 1, 2, 1, 1}, {-1, -2, -3, -2, 0, 1, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(SystemName(c.kind)) + " " + std::string(c.outcomes));
    BettingSystem system(c.kind, BetSide::Red);
    const Played played = Play(system, c.outcomes);
    EXPECT_EQ(played.stakes, c.stakes);
    EXPECT_EQ(played.balances, c.balances);
    EXPECT_EQ(played.next_stake, c.next_stake);
  }
}

TEST(BettingSystem, LabouchereLineAtItsEdges) {
  BettingSystem system(SystemKind::kLabouchere, BetSide::Red);
  const struct {
    int64_t stake;
    Outcome outcome;
    std::vector<int64_t> line_after;
  } steps[] = {
      {5, Outcome::Zero, {1, 2, 3, 4, 5}},  // a zero adds the stake as a loss does
      {6, Outcome::Won, {2, 3, 4}},
      {6, Outcome::Won, {3}},
      {3, Outcome::Lost, {3, 3}},       // one number left: the stake is that number
      {6, Outcome::Won, {1, 2, 3, 4}},  // the line empties and starts again
      {5, Outcome::Won, {2, 3}},
      {5, Outcome::Lost, {2, 3, 5}},
      {7, Outcome::Won, {3}},
      {3, Outcome::Won, {1, 2, 3, 4}},  // the one number crossed off empties the line
  };
  for (const auto& step : steps) {
    ASSERT_EQ(system.Stake(), step.stake);
    system.Settle(step.outcome);
    EXPECT_EQ(system.line(), step.line_after);
  }
}

TEST(BettingSystem, OscarNeverBetsPastTheSeriesTarget) {
  // After losses of 1, 1, 1, 1 (-4) the wins raise the stake 2, 3, until a
  // win would bring the series past +1.
  BettingSystem system(SystemKind::kOscar, BetSide::Red);
  const Played played = Play(system, "LLLLWWWW");
  //  -1 -2 -3 -4 | W1 -> -3, stake 2 | W2 -> -1, stake min(3, 2) = 2 |
  //  W2 -> +1 ends the series; next 1.
  EXPECT_EQ(played.stakes, (std::vector<int64_t>{1, 1, 1, 1, 1, 2, 2, 1}));
  EXPECT_EQ(played.balances, (std::vector<int64_t>{-1, -2, -3, -4, -3, -1, 1, 2}));
  EXPECT_EQ(system.counter(), 0);  // the new series, settled at +1 again
  EXPECT_EQ(played.next_stake, 1);
}

TEST(BettingSystem, StakesSaturateAtTheCeiling) {
  for (SystemKind kind : {SystemKind::kMartingale, SystemKind::kFibonacci}) {
    SCOPED_TRACE(SystemName(kind));
    BettingSystem system(kind, BetSide::Red);
    int64_t last = 0;
    for (int spin = 0; spin < 200; ++spin) {
      const int64_t stake = system.Stake();
      ASSERT_GE(stake, last);
      ASSERT_LE(stake, BettingSystem::kStakeCeiling);
      last = stake;
      system.Settle(Outcome::Lost);
    }
    EXPECT_EQ(last, BettingSystem::kStakeCeiling);
    system.Settle(Outcome::Won);
    EXPECT_LT(system.Stake(), BettingSystem::kStakeCeiling);
  }
}

TEST(BettingSystem, NamesSidesAndReset) {
  for (SystemKind kind : kAllSystems) {
    EXPECT_EQ(SystemFromName(SystemName(kind)), kind);
    BettingSystem system(kind, BetSide::Black);
    // Every system starts at 1 unit but labouchere, at 1 + 4 of its line.
    const int64_t first = kind == SystemKind::kLabouchere ? 5 : 1;
    EXPECT_EQ(system.Stake(), first) << SystemName(kind);
    EXPECT_EQ(system.Level(), first) << SystemName(kind);
    const BettingSystem fresh = system;
    // Away from the start: paroli moves on wins, the rest on losses; flat never moves.
    const std::string_view moves = kind == SystemKind::kParoli ? "WW" : "LLZ";
    for (const char c : moves) system.Settle(OutcomeOf(c));
    if (kind != SystemKind::kFlat) {
      EXPECT_NE(system, fresh) << SystemName(kind);
    }
    system.Reset();
    EXPECT_EQ(system, fresh) << SystemName(kind);
    // Triangular takes its side from the level; every other bets the side given.
    EXPECT_EQ(fresh.Side(), kind == SystemKind::kTriangular ? BetSide::Red : BetSide::Black);
  }
  EXPECT_EQ(SystemFromName("Martingale"), std::nullopt);
  EXPECT_EQ(SystemFromName(""), std::nullopt);
  EXPECT_TRUE(IsCounterSystem(SystemKind::kFibonacci));
  EXPECT_FALSE(IsCounterSystem(SystemKind::kOscar));
  EXPECT_FALSE(IsCounterSystem(SystemKind::kLabouchere));
}

TEST(BettingSystem, TriangularPlaysAsTheEngineOnEverySample) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARVIK_SAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    auto model = std::make_unique<ModelState>();
    BuildStakeTable(*model);
    LoadResults(*model, entry.path().string());
    ASSERT_GT(model->ResultCount, 0);
    BettingSystem system(SystemKind::kTriangular, BetSide::Black);
    int64_t spins = 0;
    LedgerRecorder recorder([&](const LedgerRow& row) {
      ++spins;
      ASSERT_EQ(system.Side(), row.side) << "spin " << row.spin;
      ASSERT_EQ(system.Stake(), row.stake) << "spin " << row.spin;
      system.Settle(row.outcome);
      ASSERT_EQ(system.Level(), row.level) << "spin " << row.spin;
    });
    PlayAllSpins(*model, recorder);
    EXPECT_EQ(spins, model->ResultCount);
    EXPECT_EQ(system.Level(), model->Statistics.Level);
    EXPECT_EQ(system.Stake(), model->Statistics.Stake);
  }
  EXPECT_GE(files, 5);
}

}  // namespace
}  // namespace tarvik
