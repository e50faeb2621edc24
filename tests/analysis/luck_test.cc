// Luck: the sampler's twins agree, its sessions replay through the engine to
// the same figures, the output does not depend on threads, and percentiles
// and ranks follow their definitions.
#include "analysis/luck/luck.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <vector>

#include "analysis/luck/session_sampler.h"
#include "analysis/session/summary.h"
#include "core/processor_features.h"

namespace tarvik {
namespace {

// The pocket of each rank: the zero, then the reds, then the blacks.
constexpr std::array<int32_t, 37> kPocketOfRank = {
    0, 1, 3, 5, 7,  9,  12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36,
    2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};

TEST(FairDraw, ColoursByWordMatchColoursByPocket) {
  for (Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::Fair}) {
    SCOPED_TRACE(WheelName(wheel));
    const PocketDraw draw = FairDraw(wheel);
    EXPECT_EQ(draw.pockets, static_cast<uint32_t>(PocketCount(wheel)));
    EXPECT_EQ(draw.reject_below, (uint64_t{1} << 32) % draw.pockets);
    // Each threshold is the first word of its rank; a wheel without a zero
    // has no word below its zero threshold.
    const uint32_t zeros = ZeroPockets(wheel);
    EXPECT_EQ(PocketRank(draw, draw.zero_below), zeros);
    if (zeros > 0) {
      EXPECT_EQ(PocketRank(draw, draw.zero_below - 1), zeros - 1);
    } else {
      EXPECT_EQ(draw.zero_below, 0u);
    }
    EXPECT_EQ(PocketRank(draw, draw.red_below), zeros + 18);
    EXPECT_EQ(PocketRank(draw, draw.red_below - 1), zeros + 17);
    EXPECT_EQ(PocketRank(draw, 0xFFFFFFFFu), draw.pockets - 1);
  }
  for (uint32_t rank = 0; rank < 37; ++rank) {
    const ResultColour expected = rank == 0    ? ResultColour::Zero
                                  : rank <= 18 ? ResultColour::Red
                                               : ResultColour::Black;
    EXPECT_EQ(ClassifyResult(kPocketOfRank[rank]), expected) << rank;
  }
}

TEST(SessionSampler, SessionsReplayThroughTheEngineToTheSameFigures) {
  const PocketDraw draw = FairDraw(Wheel::SingleZero);
  for (int64_t session = 0; session < 40; ++session) {
    const int64_t spins = session < 30 ? session * 13 : kMaxResults;
    std::vector<int32_t> results;
    const SessionFigures sampled = SampleOneSession(
        draw, 5, session, spins, [&](uint32_t rank) { results.push_back(kPocketOfRank[rank]); });
    ASSERT_EQ(static_cast<int64_t>(results.size()), spins);
    EXPECT_EQ(sampled, FiguresOf(SummariseResults(results, kMaxResults))) << session;
  }
}

TEST(SessionSampler, TwinsAgree) {
  if (!ProcessorHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
  const PocketDraw fair = FairDraw(Wheel::SingleZero);
  struct Case {
    const char* name;
    PocketDraw draw;
    std::vector<int64_t> lengths;
  };
  const Case cases[] = {
      {"single zero", fair, {0, 1, 2, 7, 100, 2000}},
      {"double zero", FairDraw(Wheel::DoubleZero), {1, 100, 2000}},
      {"no zero", FairDraw(Wheel::Fair), {1, 100, 2000}},
      // One word in eight refused: the redraw path, rare on a fair draw.
      {"many refusals", {37, 1u << 29, fair.zero_below, fair.red_below}, {1, 50, 500}},
      // Nearly every spin black while the bet starts on red: the level climbs
      // until 32-bit lanes would overflow and the portable twin takes over.
      {"runaway losses", {37, 7, 1u << 20, 1u << 21}, {3000, 70000}},
  };
  for (const Case& c : cases) {
    for (int64_t spins : c.lengths) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << spins << " spins");
      std::vector<SessionFigures> portable(32), avx2(32);
      SampleSessionsPortable(c.draw, 11, 1000, 32, spins, portable.data());
      SampleSessionsAvx2(c.draw, 11, 1000, 32, spins, avx2.data());
      EXPECT_EQ(portable, avx2);
    }
  }
  // The runaway sessions did leave 32 bits, so the fallback was needed.
  std::vector<SessionFigures> runaway(8);
  SampleSessionsPortable({37, 7, 1u << 20, 1u << 21}, 11, 0, 8, 3000, runaway.data());
  EXPECT_LT(runaway[0].final_balance, -(int64_t{1} << 31));
}

TEST(MeasureLuck, SameSeedSameReportOnAnyNumberOfThreads) {
  const SessionFigures recorded{-40, 120, 9, 45};
  LuckOptions options;
  options.sessions = 1000;  // not a multiple of the chunk: a short last chunk
  options.seed = 42;
  std::vector<std::vector<SessionFigures>> runs;
  for (int threads : {1, 2, 3}) {
    options.threads = threads;
    std::vector<SessionFigures> sampled(1000);
    ASSERT_TRUE(SampleSessionsInParallel(250, options, sampled.data()));
    runs.push_back(sampled);
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], runs[2]);

  options.threads = 1;
  const auto one = MeasureLuck(recorded, 250, options);
  options.threads = 2;
  const auto two = MeasureLuck(recorded, 250, options);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->final_balance.percentiles, two->final_balance.percentiles);
  EXPECT_EQ(one->drawdown.rank, two->drawdown.rank);
  EXPECT_EQ(one->largest_stake.percentiles, two->largest_stake.percentiles);

  options.seed = 43;  // and another seed gives other sessions
  std::vector<SessionFigures> other(1000);
  ASSERT_TRUE(SampleSessionsInParallel(250, options, other.data()));
  EXPECT_NE(runs[0], other);
}

TEST(MeasureLuck, CancelStopsTheWork) {
  std::atomic<bool> cancel{true};
  LuckOptions options;
  options.cancel = &cancel;
  EXPECT_FALSE(MeasureLuck({}, 10000, options).has_value());
}

// A session of no spins draws no pocket, so one random session stands for
// all: the report is what every session played would give, for recorded
// figures below, equal to and above theirs, and only one is played.
TEST(MeasureLuck, NoSpinsPlaysOneSessionForAll) {
  LuckOptions options;
  options.sessions = 5000;
  int64_t played = 0;
  std::mutex lock;
  const SessionBatch batch = [&](int64_t, int64_t count, SessionFigures* out) {
    const std::lock_guard<std::mutex> hold(lock);
    played += count;
    for (int64_t i = 0; i < count; ++i) out[i] = SessionFigures{0, 0, 1, 0};
  };
  for (const SessionFigures recorded :
       {SessionFigures{0, 0, 1, 0}, SessionFigures{-5, 0, 0, 0}, SessionFigures{3, 2, 4, 1}}) {
    played = 0;
    const std::optional<LuckReport> report = MeasureLuck(recorded, 0, options, batch);
    ASSERT_TRUE(report);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(report->sessions, 5000);
    const std::vector<int64_t> all(5000, 0), levels(5000, 1);
    const FigureLuck balance = RankAmong(all, recorded.final_balance);
    EXPECT_EQ(report->final_balance.rank, balance.rank);
    EXPECT_EQ(report->final_balance.percentiles, balance.percentiles);
    EXPECT_EQ(report->drawdown.rank, RankAmong(all, recorded.drawdown).rank);
    EXPECT_EQ(report->largest_level.rank, RankAmong(levels, recorded.largest_level).rank);
    EXPECT_EQ(report->largest_level.percentiles,
              RankAmong(levels, recorded.largest_level).percentiles);
    EXPECT_EQ(report->largest_stake.rank, RankAmong(all, recorded.largest_stake).rank);
  }
  // The sampler's own session of no spins is that one too.
  options.sessions = 3;
  std::vector<SessionFigures> sampled(3);
  ASSERT_TRUE(SampleSessionsInParallel(0, options, sampled.data()));
  for (const SessionFigures& figures : sampled) EXPECT_EQ(figures, (SessionFigures{0, 0, 1, 0}));
}

TEST(RankAmong, NearestRankPercentilesAndHalfTies) {
  std::vector<int64_t> one_to_twenty;
  for (int v = 20; v >= 1; --v) one_to_twenty.push_back(v);
  const FigureLuck luck = RankAmong(one_to_twenty, 10);
  // Positions ceil(p/100 * 20): 1, 1, 5, 10, 15, 19, 20.
  EXPECT_EQ(luck.percentiles, (std::array<int64_t, 7>{1, 1, 5, 10, 15, 19, 20}));
  EXPECT_DOUBLE_EQ(luck.rank, 100.0 * 9.5 / 20);

  const struct {
    std::vector<int64_t> values;
    int64_t recorded;
    double rank;
  } cases[] = {
      {{1, 1, 2, 2}, 2, 75.0}, {{1, 1, 2, 2}, 0, 0.0}, {{1, 1, 2, 2}, 3, 100.0},
      {{5, 5, 5}, 5, 50.0},    {{7}, 7, 50.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RankAmong(c.values, c.recorded).rank, c.rank);
}

}  // namespace
}  // namespace tarvik
