// Random sessions of every system: each sampled session's figures are those
// of its own pockets replayed through SystemReplay, the pockets are the
// progression sampler's, and the triangular system with no rule gives the
// progression sampler's figures.
#include "analysis/luck/system_sampler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/luck/luck.h"
#include "analysis/systems/system_replay.h"
#include "core/processor_features.h"

namespace tarvik {
namespace {

// A result of the pocket rank's colour: ranks run over the zeros, the reds,
// then the blacks.
int32_t ResultOfRank(const PocketDraw& draw, uint32_t rank) {
  const uint32_t zeros = draw.pockets - kRedPockets - kBlackPockets;
  if (rank < zeros) return 0;
  return rank < zeros + kRedPockets ? 1 : 2;  // 1 is red, 2 black
}

std::vector<TableRules> SomeRules() {
  std::vector<TableRules> all(5);
  all[1].unit = 3;
  all[1].table_limit = 40;
  all[1].at_limit = AtLimit::kCap;
  all[2].table_limit = 20;
  all[2].at_limit = AtLimit::kReset;
  all[2].bankroll = 60;
  all[3].stop_loss = 30;
  all[3].take_profit = 12;
  all[4].table_limit = 64;
  all[4].at_limit = AtLimit::kStop;
  return all;
}

TEST(SystemSampler, EachSessionIsItsPocketsReplayed) {
  for (const Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero}) {
    const PocketDraw draw = FairDraw(wheel);
    const int64_t spins = 400;
    const std::vector<TableRules> rules = SomeRules();
    for (SystemKind kind : kAllSystems) {
      for (size_t r = 0; r < rules.size(); ++r) {
        SCOPED_TRACE(std::string(SystemName(kind)) + ", rules " + std::to_string(r));
        const SystemPlay play{kind, BetSide::Black, rules[r]};
        // Ten: where the processor has AVX2, eight through that twin and two
        // through the portable one.
        std::vector<SessionFigures> sampled(10);
        SampleSystemSessions(play, draw, 99, 10, 10, spins, sampled.data());
        for (int64_t i = 0; i < 10; ++i) {
          // The session's pockets, drawn by the progression's sampler.
          std::vector<int32_t> results;
          SampleOneSession(draw, 99, 10 + i, spins,
                           [&](uint32_t rank) { results.push_back(ResultOfRank(draw, rank)); });
          const SessionSummary s = SummariseSystem(results, kind, BetSide::Black, rules[r]);
          EXPECT_EQ(sampled[static_cast<size_t>(i)], FiguresOf(s)) << "session " << 10 + i;
        }
      }
    }
  }
}

// Draws that favour one colour heavily (a fair draw cannot be made to): the
// lanes of a group part ways, and some sessions' stakes or sums leave 32
// bits, so the AVX2 twin must hand exactly those to the portable one.
PocketDraw DrawWithRedShare(double red_share) {
  const PocketDraw fair = FairDraw(Wheel::SingleZero);
  const auto red_below = static_cast<uint32_t>(red_share * 4294967296.0);
  return {fair.pockets, fair.reject_below, 0, red_below};
}

TEST(SystemSampler, AvxTwinGivesThePortableTwinsFigures) {
  if (!ProcessorHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  struct Case {
    const char* what;
    PocketDraw draw;
    int64_t spins;
  };
  const std::vector<Case> cases = {
      {"single zero", FairDraw(Wheel::SingleZero), 2000},
      {"double zero", FairDraw(Wheel::DoubleZero), 2000},
      {"no spins", FairDraw(Wheel::SingleZero), 0},
      // Red one spin in 20: martingale and fibonacci on red climb past 2^30
      // in some lanes and not in others.
      {"red rare", DrawWithRedShare(0.05), 300},
      // Never red, 31 spins: martingale on red places 1 .. 2^30, summing to
      // 2^31 - 1, and ends at a level of 2^31, past the lanes' ceiling.
      {"never red, 31 spins", DrawWithRedShare(0), 31},
      // Never red: on red, dalembert's stakes sum past 2^31 (about 65536
      // spins) while each stays small.
      {"never red", DrawWithRedShare(0), 70000},
  };
  for (const Case& c : cases) {
    for (SystemKind kind : kAllSystems) {
      if (!AvxTwinPlays({kind, BetSide::Red, {}})) continue;
      if (c.spins > 10000 && kind != SystemKind::kDalembert) continue;  // 64 bits overflow
      for (BetSide side : {BetSide::Red, BetSide::Black}) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::string(SystemName(kind)) +
                     (side == BetSide::Red ? " on red" : " on black"));
        const SystemPlay play{kind, side, {}};
        std::vector<SessionFigures> avx(32), portable(32), avx_marked(32);
        SampleSystemSessionsAvx2(play, c.draw, 7, 100, 32, c.spins, avx.data());
        SampleSystemSessionsPortable(play, c.draw, 7, 100, 32, c.spins, portable.data());
        EXPECT_EQ(avx, portable);
        // The balances kept on the way, lanes replayed in 64 bits among them.
        const std::vector<int64_t> marks = BandSpins(c.spins, 9);
        std::vector<int64_t> avx_balances(32 * marks.size(), -1), balances(32 * marks.size(), -2);
        SampleSystemSessionsAvx2(play, c.draw, 7, 100, 32, c.spins, avx_marked.data(),
                                 {marks, avx_balances.data()});
        SampleSystemSessionsPortable(play, c.draw, 7, 100, 32, c.spins, portable.data(),
                                     {marks, balances.data()});
        EXPECT_EQ(avx_marked, avx);
        EXPECT_EQ(avx_balances, balances);
      }
    }
  }
  // The rules that keep to the portable twin.
  EXPECT_FALSE(AvxTwinPlays({SystemKind::kTriangular, BetSide::Red, {}}));
  EXPECT_FALSE(AvxTwinPlays({SystemKind::kLabouchere, BetSide::Red, {}}));
  TableRules capped;
  capped.table_limit = 100;
  capped.at_limit = AtLimit::kCap;
  EXPECT_FALSE(AvxTwinPlays({SystemKind::kMartingale, BetSide::Red, capped}));
  capped.at_limit = AtLimit::kNone;  // a limit that only names the risk
  EXPECT_TRUE(AvxTwinPlays({SystemKind::kMartingale, BetSide::Red, capped}));
}

// With no rule, every system is played by a loop of its own (the AVX2 twin,
// labouchere's line in a buffer, the largest level found at the end); a
// stop-loss too far to be reached sends the same sessions down the general
// loop through PlaceBet and AfterSpin, which must give the same figures.
TEST(SystemSampler, LoopsWithoutRulesGiveTheGeneralLoopsFigures) {
  const PocketDraw draw = FairDraw(Wheel::SingleZero);
  TableRules unreachable;
  unreachable.stop_loss = int64_t{1} << 62;
  for (SystemKind kind : kAllSystems) {
    for (BetSide side : {BetSide::Red, BetSide::Black}) {
      for (int64_t spins : {0, 1, 3000}) {
        SCOPED_TRACE(std::string(SystemName(kind)) + ", " + std::to_string(spins) + " spins" +
                     (side == BetSide::Red ? " on red" : " on black"));
        std::vector<SessionFigures> plain(20), general(20);
        const std::vector<int64_t> marks = BandSpins(spins, 6);
        std::vector<int64_t> plain_balances(20 * marks.size(), -1),
            general_balances(20 * marks.size(), -2);
        SampleSystemSessions({kind, side, {}}, draw, 31, 0, 20, spins, plain.data(),
                             {marks, plain_balances.data()});
        SampleSystemSessions({kind, side, unreachable}, draw, 31, 0, 20, spins, general.data(),
                             {marks, general_balances.data()});
        EXPECT_EQ(plain, general);
        EXPECT_EQ(plain_balances, general_balances);
      }
    }
  }
}

TEST(SystemSampler, TriangularWithoutRulesIsTheProgressionsSampler) {
  const PocketDraw draw = FairDraw(Wheel::SingleZero);
  std::vector<SessionFigures> general(40), own(40);
  SampleSystemSessions(SystemPlay{}, draw, 5, 3, 40, 1000, general.data());
  SampleSessionsPortable(draw, 5, 3, 40, 1000, own.data());
  EXPECT_EQ(general, own);
  // The balances both keep on the way, from either of the progression's
  // twins (AVX2 for the first 40 where the processor has it, 41 sessions).
  const std::vector<int64_t> marks = BandSpins(1000, 11);
  std::vector<SessionFigures> general_marked(41), own_marked(41), portable_marked(41);
  std::vector<int64_t> general_balances(41 * marks.size(), -1), own_balances(41 * marks.size(), -2),
      portable_balances(41 * marks.size(), -3);
  SampleSystemSessions(SystemPlay{}, draw, 5, 3, 41, 1000, general_marked.data(),
                       {marks, general_balances.data()});
  SampleSessions(draw, 5, 3, 41, 1000, own_marked.data(), {marks, own_balances.data()});
  SampleSessionsPortable(draw, 5, 3, 41, 1000, portable_marked.data(),
                         {marks, portable_balances.data()});
  EXPECT_EQ(general_marked, own_marked);
  EXPECT_EQ(portable_marked, own_marked);
  EXPECT_EQ(std::vector<SessionFigures>(own_marked.begin(), own_marked.begin() + 40), own);
  EXPECT_EQ(general_balances, own_balances);
  EXPECT_EQ(portable_balances, own_balances);
}

TEST(SystemSampler, LuckOfEverySystemIsTheSameOnAnyNumberOfThreads) {
  const SessionFigures recorded{-40, 60, 8, 32};
  for (SystemKind kind : {SystemKind::kTriangular, SystemKind::kMartingale, SystemKind::kOscar}) {
    SCOPED_TRACE(SystemName(kind));
    SystemPlay play{kind, BetSide::Red, {}};
    play.rules.stop_loss = 200;  // through the general path, the triangular too
    LuckOptions one;
    one.sessions = 300;
    one.threads = 1;
    LuckOptions many = one;
    many.threads = 3;
    const LuckReport a = *MeasureSystemLuck(recorded, 500, one, play);
    const LuckReport b = *MeasureSystemLuck(recorded, 500, many, play);
    EXPECT_EQ(a.final_balance.percentiles, b.final_balance.percentiles);
    EXPECT_EQ(a.drawdown.rank, b.drawdown.rank);
    EXPECT_EQ(a.largest_stake.percentiles, b.largest_stake.percentiles);
  }
  // With no rule, the triangular system's luck is today's.
  LuckOptions options;
  options.sessions = 200;
  const LuckReport today = *MeasureLuck(recorded, 300, options);
  const LuckReport system = *MeasureSystemLuck(recorded, 300, options, SystemPlay{});
  EXPECT_EQ(today.final_balance.percentiles, system.final_balance.percentiles);
  EXPECT_EQ(today.largest_level.rank, system.largest_level.rank);
}

}  // namespace
}  // namespace tarvik
