// Random sessions on bets anywhere on the layout: each rank drawn names one
// pocket of the wheel, and each sampled session's figures, and its balances
// on the way, are those of its own pockets replayed through SystemReplay
// with the same bets, under every zero rule and table rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/bets/bet_text.h"
#include "analysis/luck/bet_sessions.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/systems/system_replay.h"
#include "core/processor_features.h"

namespace tarvik {
namespace {

TEST(BetSampler, EachRankIsOnePocketOfTheWheel) {
  for (Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::TripleZero, Wheel::Fair}) {
    SCOPED_TRACE(WheelName(wheel));
    const PocketDraw draw = FairDraw(wheel);
    PocketMask seen = 0;
    for (uint32_t rank = 0; rank < draw.pockets; ++rank) {
      const int pocket = PocketOfRank(draw, rank);
      EXPECT_EQ(seen & PocketBit(pocket), 0u) << "rank " << rank;
      seen |= PocketBit(pocket);
      // The colour the even chance's sampler reads off the rank's words.
      const uint32_t first_word = static_cast<uint32_t>(
          (uint64_t{rank} * (uint64_t{1} << 32) + draw.pockets - 1) / draw.pockets);
      const ResultColour colour = first_word < draw.zero_below  ? ResultColour::Zero
                                  : first_word < draw.red_below ? ResultColour::Red
                                                                : ResultColour::Black;
      EXPECT_EQ(ColourOfPocket(pocket), colour) << "rank " << rank;
    }
    EXPECT_EQ(seen, PocketsOf(wheel));
  }
  // Zeros in order, then the reds and the blacks upward.
  const PocketDraw triple = FairDraw(Wheel::TripleZero);
  const std::vector<int> first = {0, kDoubleZeroPocket, kTripleZeroPocket, 1, 3, 5};
  for (uint32_t rank = 0; rank < first.size(); ++rank) {
    EXPECT_EQ(PocketOfRank(triple, rank), first[rank]);
  }
  EXPECT_EQ(PocketOfRank(triple, 3 + 18), 2);
  EXPECT_EQ(PocketOfRank(triple, 38), 35);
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

TEST(BetSampler, EachSessionIsItsPocketsReplayed) {
  const std::vector<std::vector<const char*>> sets = {
      {"red"}, {"dozen1"}, {"17-20"}, {"red*2", "0"}, {"tiers"}, {"column3", "13-14-15", "odd"}};
  const std::vector<TableRules> rules = SomeRules();
  constexpr int64_t kSessions = 6;
  int checked = 0;
  for (Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::TripleZero, Wheel::Fair}) {
    const PocketDraw draw = FairDraw(wheel);
    for (ZeroRule zero_rule : {ZeroRule::kNone, ZeroRule::kLaPartage, ZeroRule::kEnPrison}) {
      for (const auto& texts : sets) {
        std::vector<Bet> bets;
        try {
          for (const char* text : texts) bets.push_back(ParseBet(text, wheel));
        } catch (const BetTextError&) {
          continue;  // not a bet on this wheel
        }
        const SpinBets spin_bets(std::move(bets), zero_rule);
        for (SystemKind kind : kAllSystems) {
          if (kind == SystemKind::kTriangular) continue;
          for (size_t r = 0; r < rules.size(); ++r) {
            SCOPED_TRACE(std::string(WheelName(wheel)) + ", " + spin_bets.Name() + ", " +
                         std::string(ZeroRuleName(zero_rule)) + ", " +
                         std::string(SystemName(kind)) + ", rules " + std::to_string(r));
            const SystemPlay play{kind, BetSide::Black, rules[r], spin_bets};
            // Martingale and fibonacci climb fast on a split: within 40
            // spins no stake is near the 64-bit range the replay refuses.
            const int64_t spins =
                kind == SystemKind::kMartingale || kind == SystemKind::kFibonacci ? 40 : 300;
            const std::vector<int64_t> marks = BandSpins(spins, 7);
            std::vector<SessionFigures> sampled(kSessions), marked(kSessions);
            std::vector<int64_t> balances(kSessions * marks.size(), -1);
            SampleSystemSessions(play, draw, 41, 5, kSessions, spins, sampled.data());
            SampleSystemSessions(play, draw, 41, 5, kSessions, spins, marked.data(),
                                 {marks, balances.data()});
            EXPECT_EQ(marked, sampled);
            for (int64_t i = 0; i < kSessions; ++i) {
              std::vector<int32_t> results;
              SampleOneSession(draw, 41, 5 + i, spins,
                               [&](uint32_t rank) { results.push_back(PocketOfRank(draw, rank)); });
              SystemSession session(kind, BetSide::Black, rules[r], spin_bets);
              std::vector<int64_t> replayed;
              size_t next_mark = 0;
              int64_t spin = 0;
              for (const int32_t result : results) {
                if (session.ended()) break;
                session.Play(result);
                ++spin;
                while (next_mark < marks.size() && marks[next_mark] == spin) {
                  replayed.push_back(session.replay().balance());
                  ++next_mark;
                }
              }
              while (replayed.size() < marks.size()) replayed.push_back(session.replay().balance());
              EXPECT_EQ(sampled[static_cast<size_t>(i)], FiguresOf(session.Summary()))
                  << "session " << 5 + i;
              EXPECT_EQ(std::vector<int64_t>(balances.begin() + i * marks.size(),
                                             balances.begin() + (i + 1) * marks.size()),
                        replayed)
                  << "session " << 5 + i;
            }
            ++checked;
          }
        }
      }
    }
  }
  // Single zero takes 6 sets; double and triple zero 5 (no tiers); the fair
  // wheel 4 (no 0, no tiers): 20 sets x 3 zero rules x 7 systems x 5 rules.
  EXPECT_EQ(checked, 20 * 3 * 7 * 5);
}

// The counter systems' vector twin takes bets that win or lose, each by one
// net; over many spins on a single number, martingale and fibonacci climb
// past the lanes' 32 bits in some lanes, which the portable twin replays.
TEST(BetSampler, AvxTwinGivesThePortableTwinsFigures) {
  if (!ProcessorHasAvx2()) GTEST_SKIP() << "no AVX2 on this processor";
  const struct {
    std::vector<const char*> bets;
    Wheel wheel;
    ZeroRule rule = ZeroRule::kNone;
  } cases[] = {
      {{"dozen1"}, Wheel::SingleZero},
      {{"17"}, Wheel::SingleZero},
      {{"17-18-20-21*3"}, Wheel::DoubleZero},
      {{"column2"}, Wheel::TripleZero, ZeroRule::kEnPrison},  // not an even chance
      {{"dozen1", "dozen2"}, Wheel::SingleZero},              // +1 or -2
      {{"tiers"}, Wheel::SingleZero},                         // +12 or -6
      {{"000"}, Wheel::TripleZero},
  };
  int played = 0;
  for (const auto& c : cases) {
    std::vector<Bet> bets;
    for (const char* text : c.bets) bets.push_back(ParseBet(text, c.wheel));
    const SpinBets spin_bets(std::move(bets), c.rule);
    const PocketDraw draw = FairDraw(c.wheel);
    for (SystemKind kind : kAllSystems) {
      const SystemPlay play{kind, BetSide::Red, {}, spin_bets};
      if (!AvxTwinPlays(play)) {
        EXPECT_TRUE(kind == SystemKind::kTriangular || !IsCounterSystem(kind));
        continue;
      }
      ++played;
      SCOPED_TRACE(std::string(WheelName(c.wheel)) + ", " + spin_bets.Name() + ", " +
                   std::string(SystemName(kind)));
      constexpr int64_t kSpins = 3000;
      std::vector<SessionFigures> avx(24), portable(24), avx_marked(24);
      SampleSystemSessionsAvx2(play, draw, 11, 40, 24, kSpins, avx.data());
      SampleSystemSessionsPortable(play, draw, 11, 40, 24, kSpins, portable.data());
      EXPECT_EQ(avx, portable);
      const std::vector<int64_t> marks = BandSpins(kSpins, 9);
      std::vector<int64_t> avx_balances(24 * marks.size(), -1), balances(24 * marks.size(), -2);
      SampleSystemSessionsAvx2(play, draw, 11, 40, 24, kSpins, avx_marked.data(),
                               {marks, avx_balances.data()});
      SampleSystemSessionsPortable(play, draw, 11, 40, 24, kSpins, portable.data(),
                                   {marks, balances.data()});
      EXPECT_EQ(avx_marked, avx);
      EXPECT_EQ(avx_balances, balances);
    }
  }
  EXPECT_EQ(played, 7 * 5);  // every case, every counter system but triangular
  // Bets that neither win nor lose on some pocket keep to the portable twin.
  for (const char* text : {"red", "odd"}) {
    for (ZeroRule rule : {ZeroRule::kLaPartage, ZeroRule::kEnPrison}) {
      EXPECT_FALSE(AvxTwinPlays({SystemKind::kFlat,
                                 BetSide::Red,
                                 {},
                                 SpinBets({ParseBet(text, Wheel::SingleZero)}, rule)}));
    }
  }
  EXPECT_FALSE(AvxTwinPlays({SystemKind::kFlat,
                             BetSide::Red,
                             {},
                             SpinBets({ParseBet("red", Wheel::SingleZero),
                                       ParseBet("17", Wheel::SingleZero)})}));  // four nets
  // 0-2-3 twice: a 0 nets more than a 2.
  EXPECT_FALSE(AvxTwinPlays(
      {SystemKind::kFlat, BetSide::Red, {}, SpinBets({ParseBet("voisins", Wheel::SingleZero)})}));
  EXPECT_TRUE(AvxTwinPlays(
      {SystemKind::kFlat, BetSide::Red, {}, SpinBets({ParseBet("red", Wheel::SingleZero)})}));
}

TEST(BetSampler, LuckOnBetsIsTheSameOnAnyNumberOfThreads) {
  const SessionFigures recorded{-40, 60, 8, 32};
  for (ZeroRule zero_rule : {ZeroRule::kNone, ZeroRule::kEnPrison}) {
    SystemPlay play{SystemKind::kMartingale, BetSide::Red, {}, std::nullopt};
    play.bets = SpinBets({ParseBet("red", Wheel::SingleZero), ParseBet("17-20", Wheel::SingleZero)},
                         zero_rule);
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
    // Two chips a unit of stake: the smallest stake is 2.
    EXPECT_GE(a.largest_stake.percentiles.front(), 2);
  }
}

}  // namespace
}  // namespace tarvik
