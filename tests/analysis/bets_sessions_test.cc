// Random sessions of systems playing bets on the layout: the pockets they
// draw, their figures on red alone against the even chance's samplers, and
// their expected balance against the bets' house edge.
#include "analysis/session/bets_sessions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "analysis/bets/bet_text.h"
#include "analysis/bets/pockets.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/odds/system_chains.h"

namespace tarvik {
namespace {

constexpr Wheel kWheels[] = {Wheel::SingleZero, Wheel::DoubleZero, Wheel::TripleZero, Wheel::Fair};

SpinBets BetsOf(const std::vector<std::string>& texts, Wheel wheel,
                ZeroRule rule = ZeroRule::kNone) {
  std::vector<Bet> bets;
  for (const std::string& text : texts) bets.push_back(ParseBet(text, wheel));
  return SpinBets(std::move(bets), rule);
}

// Every pocket once, with the colour the even chances' draw gives its rank:
// the zeros first, then 18 red, then 18 black.
TEST(BetsSessions, EachRankIsOnePocketOfTheColourItsDrawGives) {
  for (const Wheel wheel : kWheels) {
    SCOPED_TRACE(std::string(WheelName(wheel)));
    std::set<int> seen;
    const int zeros = ZeroPockets(wheel);
    for (int rank = 0; rank < PocketCount(wheel); ++rank) {
      const int pocket = DrawnPocket(wheel, static_cast<uint32_t>(rank));
      EXPECT_NE(PocketsOf(wheel) & PocketBit(pocket), 0u) << pocket;
      seen.insert(pocket);
      const ResultColour colour = rank < zeros                 ? ResultColour::Zero
                                  : rank < zeros + kRedPockets ? ResultColour::Red
                                                               : ResultColour::Black;
      EXPECT_EQ(ColourOfPocket(pocket), colour) << rank;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(PocketCount(wheel)));
  }
}

// On red alone with no zero rule a system plays as it plays the even
// chance, on the same colours session by session: the estimates and luck
// are the even chance's own, figure for figure.
TEST(BetsSessions, OnRedAloneTheFiguresAreTheEvenChancesOwn) {
  constexpr int64_t kSpins = 60, kSessions = 300;
  constexpr uint64_t kSeed = 99;
  TableRules ends_early;
  ends_early.bankroll = 40;
  ends_early.take_profit = 15;
  TableRules limit;
  limit.table_limit = 8;
  for (const Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero}) {
    for (size_t k = 1; k < kAllSystems.size(); ++k) {
      const SystemKind kind = kAllSystems[k];
      SCOPED_TRACE(std::string(SystemName(kind)) + " on " + std::string(WheelName(wheel)));
      ChainOptions chains;
      chains.sessions = kSessions;
      chains.seed = kSeed;

      const SessionChances odds =
          EstimateBetsChances({kind, ends_early, BetsOf({"red"}, wheel)}, wheel, kSpins, chains);
      ASSERT_TRUE(odds.odds.has_value());
      EXPECT_FALSE(odds.limit.has_value());
      EXPECT_EQ(odds.odds->method, ChainMethod::kMonteCarlo);
      const SessionOdds even =
          OddsOfSessionBySessions(kind, BetSide::Red, ends_early, wheel, kSpins, kSessions, kSeed);
      for (size_t e = 0; e < even.ends.size(); ++e) {
        EXPECT_EQ(odds.odds->ends[e].value, even.ends[e].value) << e;
      }
      EXPECT_DOUBLE_EQ(odds.odds->final_balance.value, even.final_balance.value);
      EXPECT_DOUBLE_EQ(odds.odds->turnover.value, even.turnover.value);

      const SessionChances reach =
          EstimateBetsChances({kind, limit, BetsOf({"red"}, wheel)}, wheel, kSpins, chains);
      ASSERT_TRUE(reach.limit.has_value());
      EXPECT_EQ(reach.limit->chance.value,
                ChanceOfLimitBySessions(kind, BetSide::Red, limit, wheel, kSpins, kSessions, kSeed)
                    .chance.value);

      LuckOptions luck;
      luck.sessions = kSessions;
      luck.seed = kSeed;
      luck.wheel = wheel;
      const SessionFigures recorded{-3, 7, 4, 8};
      const std::optional<LuckReport> bets =
          MeasureBetsLuck(recorded, kSpins, luck, {kind, TableRules{}, BetsOf({"red"}, wheel)});
      const std::optional<LuckReport> plain =
          MeasureSystemLuck(recorded, kSpins, luck, {kind, BetSide::Red, TableRules{}});
      ASSERT_TRUE(bets && plain);
      for (const auto figure : {&LuckReport::final_balance, &LuckReport::drawdown,
                                &LuckReport::largest_level, &LuckReport::largest_stake}) {
        EXPECT_EQ(((*bets).*figure).percentiles, ((*plain).*figure).percentiles);
        EXPECT_EQ(((*bets).*figure).rank, ((*plain).*figure).rank);
      }
    }
  }
}

// Flat stakes the same every spin, so its expected final balance is minus
// the bets' house edge times its expected turnover: the estimate must hold
// it within its interval, bets, wheels and zero rules alike.
TEST(BetsSessions, FlatLosesTheHouseEdgeOfItsTurnover) {
  const struct {
    std::vector<std::string> bets;
    Wheel wheel;
    ZeroRule rule;
  } cases[] = {
      {{"tiers"}, Wheel::SingleZero, ZeroRule::kNone},
      {{"dozen1", "17-20"}, Wheel::DoubleZero, ZeroRule::kNone},
      // Two units, so that half of every stake is whole money.
      {{"red*2"}, Wheel::SingleZero, ZeroRule::kLaPartage},
      {{"red", "0"}, Wheel::SingleZero, ZeroRule::kEnPrison},
      {{"odd*2", "0-00-000"}, Wheel::TripleZero, ZeroRule::kEnPrison},
      {{"17"}, Wheel::Fair, ZeroRule::kNone},
  };
  TableRules rules;  // bounds far out of reach, for the odds' figures
  rules.bankroll = int64_t{1} << 40;
  ChainOptions chains;
  chains.sessions = 4000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bets.front() + " on " + std::string(WheelName(c.wheel)));
    const SpinBets bets = BetsOf(c.bets, c.wheel, c.rule);
    const SessionChances chances =
        EstimateBetsChances({SystemKind::kFlat, rules, bets}, c.wheel, 50, chains);
    ASSERT_TRUE(chances.odds.has_value());
    const double expected = -bets.Edge(c.wheel).Value() * chances.odds->turnover.value;
    const ChainFigure& final_balance = chances.odds->final_balance;
    EXPECT_NEAR(final_balance.value, expected, 4 * final_balance.standard_error + 1e-9);
    EXPECT_EQ(chances.odds->Chance(SessionEnd::kResultsUsedUp).value, 1.0);
  }
}

}  // namespace
}  // namespace tarvik
