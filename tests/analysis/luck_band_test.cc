// The band of random sessions' balances: taken at the spins BandSpins names,
// each session's balances there those of its own pockets replayed, and the
// band the percentiles of exactly the sessions luck ranks against.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "analysis/luck/luck.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/systems/system_replay.h"

namespace tarvik {
namespace {

TEST(BandSpins, SpreadsEvenlyAndEndsAtTheLastSpin) {
  struct Case {
    int64_t spins, points;
    std::vector<int64_t> expected;
  };
  const Case cases[] = {
      {0, 64, {}},
      {5, 0, {}},
      {3, 64, {1, 2, 3}},  // every spin
      {10, 4, {3, 5, 8, 10}},
      {10, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {10000, 4, {2500, 5000, 7500, 10000}},
      {101, 2, {51, 101}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BandSpins(c.spins, c.points), c.expected) << c.spins << " at " << c.points;
  }
  const std::vector<int64_t> long_record = BandSpins(int64_t{1} << 40, kBandPoints);
  ASSERT_EQ(long_record.size(), static_cast<size_t>(kBandPoints));
  EXPECT_EQ(long_record.back(), int64_t{1} << 40);
  EXPECT_TRUE(std::is_sorted(long_record.begin(), long_record.end()));
}

TEST(BandOf, TakesTheNearestRankPercentilesOfEachSpin) {
  // Twenty sessions, two marks, in steps of 3: the first holds 1 .. 20, the
  // second 20 .. 1 times ten; nearest rank of 20 puts p5 at the 1st, p50 at
  // the 10th and p95 at the 19th value.
  std::vector<int32_t> paths;
  for (int32_t s = 0; s < 20; ++s) {
    paths.push_back(s + 1);
    paths.push_back(10 * (20 - s));
  }
  const std::vector<int64_t> marks = {4, 9};
  const BalanceBand band = BandOf(paths, marks, 3);
  EXPECT_EQ(band.spins, marks);
  EXPECT_EQ(band.low, (std::vector<int64_t>{3, 30}));
  EXPECT_EQ(band.median, (std::vector<int64_t>{30, 300}));
  EXPECT_EQ(band.high, (std::vector<int64_t>{57, 570}));
  EXPECT_TRUE(BandOf({}, marks, 1).spins.empty());
}

// Any number of sessions, ties and all: each spin's band is RankAmong's
// percentiles of that spin's balances.
TEST(BandOf, GivesRankAmongsPercentilesForAnyNumberOfSessions) {
  for (const size_t sessions : {1u, 2u, 7u, 20u, 101u, 1000u}) {
    SCOPED_TRACE(std::to_string(sessions) + " sessions");
    const std::vector<int64_t> marks = {1, 2, 3};
    std::vector<int32_t> paths;
    uint32_t state = 12345;
    for (size_t s = 0; s < sessions; ++s) {
      for (size_t m = 0; m < marks.size(); ++m) {
        state = state * 1664525u + 1013904223u;
        // Few values on the first spin, so that many tie.
        const int32_t spread = m == 0 ? 5 : 100000;
        paths.push_back(static_cast<int32_t>(state >> 8) % spread - spread / 2);
      }
    }
    const BalanceBand band = BandOf(paths, marks, 7);
    for (size_t m = 0; m < marks.size(); ++m) {
      std::vector<int64_t> values;
      for (size_t s = 0; s < sessions; ++s) values.push_back(int64_t{paths[s * 3 + m]} * 7);
      const FigureLuck expected = RankAmong(values, 0);
      EXPECT_EQ(band.low[m], expected.percentiles[1]);
      EXPECT_EQ(band.median[m], expected.percentiles[3]);
      EXPECT_EQ(band.high[m], expected.percentiles[5]);
    }
  }
}

TEST(SaturatedSteps, CountsStepsAndHoldsThemWithin32Bits) {
  struct Case {
    int64_t balance, step;
    int32_t expected;
  };
  const Case cases[] = {
      {0, 1, 0},
      {-45, 5, -9},
      {int64_t{1} << 40, 1, INT32_MAX},
      {-(int64_t{1} << 40), 1, INT32_MIN},
      {int64_t{1} << 40, int64_t{1} << 10, 1 << 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaturatedSteps(c.balance, c.step), c.expected) << c.balance << " / " << c.step;
  }
}

// A result of the pocket rank's colour: ranks run over the zeros, the reds,
// then the blacks.
int32_t ResultOfRank(const PocketDraw& draw, uint32_t rank) {
  const uint32_t zeros = draw.pockets - kRedPockets - kBlackPockets;
  if (rank < zeros) return 0;
  return rank < zeros + kRedPockets ? 1 : 2;  // 1 is red, 2 black
}

std::vector<TableRules> SomeRules() {
  std::vector<TableRules> all(4);
  all[1].unit = 5;
  all[1].table_limit = 100;
  all[1].at_limit = AtLimit::kReset;
  all[2].bankroll = 60;
  all[2].take_profit = 25;
  all[3].table_limit = 64;
  all[3].at_limit = AtLimit::kStop;
  all.push_back({});
  all[4].unit = 3;
  all[4].table_limit = 100;  // a capped stake of 100 is no multiple of 3
  all[4].at_limit = AtLimit::kCap;
  return all;
}

// Every system under some rules: the sessions that keep their balances give
// the sampler's own figures, and each balance kept is the replay's after
// that spin, or its last once a rule ended the session.
TEST(SampleSystemSessionPaths, KeepsEachSessionsReplayedBalances) {
  const PocketDraw draw = FairDraw(Wheel::SingleZero);
  const int64_t spins = 300;
  const std::vector<int64_t> marks = BandSpins(spins, 7);
  for (const SystemKind kind : kAllSystems) {
    for (const TableRules& rules : SomeRules()) {
      SCOPED_TRACE(std::string(SystemName(kind)) + ", bankroll " +
                   std::to_string(rules.bankroll.value_or(0)) + ", unit " +
                   std::to_string(rules.unit));
      const SystemPlay play{kind, BetSide::Red, rules};
      std::vector<SessionFigures> figures(9), plain(9);
      std::vector<int64_t> paths(9 * marks.size());
      SampleSystemSessionPaths(play, draw, 17, 40, 9, spins, marks, figures.data(), paths.data());
      SampleSystemSessions(play, draw, 17, 40, 9, spins, plain.data());
      EXPECT_EQ(figures, plain);
      for (size_t i = 0; i < 9; ++i) {
        std::vector<int32_t> results;
        SampleOneSession(draw, 17, 40 + static_cast<int64_t>(i), spins,
                         [&](uint32_t rank) { results.push_back(ResultOfRank(draw, rank)); });
        std::vector<int64_t> balances;  // after each spin played
        SystemReplay replay(kind, BetSide::Red, rules);
        for (const int32_t r : results) {
          const auto row = replay.Play(r);
          if (!row) break;
          balances.push_back(row->balance);
        }
        for (size_t m = 0; m < marks.size(); ++m) {
          const auto spin = static_cast<size_t>(marks[m]);
          const int64_t expected = spin <= balances.size()
                                       ? balances[spin - 1]
                                       : (balances.empty() ? 0 : balances.back());
          EXPECT_EQ(paths[i * marks.size() + m], expected) << "session " << i << ", spin " << spin;
        }
      }
    }
  }
}

// The luck beside the band is MeasureSystemLuck's, on any number of
// threads, and the band ends at the final balance's percentiles: the same
// sessions.
TEST(MeasureSystemLuckWithBand, IsTheLuckRunsSessionsPercentiles) {
  const SessionFigures recorded{-12, 40, 9, 45};
  for (const SystemKind kind : {SystemKind::kTriangular, SystemKind::kMartingale,
                                SystemKind::kLabouchere, SystemKind::kOscar}) {
    for (const bool with_rules : {false, true}) {
      SCOPED_TRACE(std::string(SystemName(kind)) + (with_rules ? ", a bankroll" : ""));
      SystemPlay play{kind, BetSide::Red, {}};
      if (with_rules) {
        play.rules.bankroll = 300;
        play.rules.unit = 6;
        play.rules.table_limit = 100;  // capped stakes keep balances even, not in sixes
        play.rules.at_limit = AtLimit::kCap;
      }
      LuckOptions options;
      options.sessions = 400;
      options.threads = 1;
      const LuckReport luck = *MeasureSystemLuck(recorded, 700, options, play);
      options.threads = 3;
      const LuckReport banded = *MeasureSystemLuckWithBand(recorded, 700, options, play, 16);
      for (auto figure : {&LuckReport::final_balance, &LuckReport::drawdown,
                          &LuckReport::largest_level, &LuckReport::largest_stake}) {
        EXPECT_EQ((banded.*figure).percentiles, (luck.*figure).percentiles);
        EXPECT_EQ((banded.*figure).rank, (luck.*figure).rank);
      }
      EXPECT_TRUE(luck.band.spins.empty());
      EXPECT_EQ(banded.band.spins, BandSpins(700, 16));
      ASSERT_EQ(banded.band.low.size(), 16u);
      EXPECT_EQ(banded.band.low.back(), luck.final_balance.percentiles[1]);
      EXPECT_EQ(banded.band.median.back(), luck.final_balance.percentiles[3]);
      EXPECT_EQ(banded.band.high.back(), luck.final_balance.percentiles[5]);
      for (size_t m = 0; m < 16; ++m) {
        EXPECT_LE(banded.band.low[m], banded.band.median[m]);
        EXPECT_LE(banded.band.median[m], banded.band.high[m]);
      }
    }
  }
}

}  // namespace
}  // namespace tarvik
