// The table rules at their edges: each policy at the limit, the unit, the
// bankroll's ruin exactly at its edge, and stop-loss and take-profit at
// equality.
#include "analysis/systems/table_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvik {
namespace {

// A martingale after `losses` losses in a row asks for 2^losses units.
BettingSystem MartingaleAfter(int losses) {
  BettingSystem system(SystemKind::kMartingale, BetSide::Red);
  for (int i = 0; i < losses; ++i) system.Settle(Outcome::Lost);
  return system;
}

TEST(TableRules, EachPolicyAtTheLimit) {
  const struct {
    const char* name;
    int64_t unit;
    AtLimit policy;
    int losses;  // the system asks 2^losses units
    std::optional<SessionEnd> ends;
    int64_t stake;               // placed, in money
    int64_t system_stake_after;  // what the system asks after PlaceBet, in units
  } cases[] = {
      {"at the limit: played", 1, AtLimit::kStop, 3, std::nullopt, 8, 8},
      {"no policy: the limit only names the risk", 1, AtLimit::kNone, 4, std::nullopt, 16, 16},
      {"cap: the limit instead", 1, AtLimit::kCap, 4, std::nullopt, 8, 16},
      {"reset: the first stake", 1, AtLimit::kReset, 4, std::nullopt, 1, 1},
      {"stop: ends at the limit", 1, AtLimit::kStop, 4, SessionEnd::kLimit, 0, 16},
      {"unit: 2 x 4 is at the limit", 2, AtLimit::kStop, 2, std::nullopt, 8, 4},
      {"unit: 3 x 4 is past it, capped", 3, AtLimit::kCap, 2, std::nullopt, 8, 4},
      {"unit: even the first stake is past it, reset ends", 9, AtLimit::kReset, 2,
       SessionEnd::kLimit, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableRules rules;
    rules.unit = c.unit;
    rules.table_limit = 8;
    rules.at_limit = c.policy;
    BettingSystem system = MartingaleAfter(c.losses);
    const TableBet bet = PlaceBet(rules, system, 0);
    EXPECT_EQ(bet.ends, c.ends);
    EXPECT_EQ(bet.stake, c.stake);
    EXPECT_EQ(system.Stake(), c.system_stake_after);
  }
}

TEST(TableRules, BankrollRuinsExactlyPastItsEdge) {
  // A bankroll of 10 at a balance of -7 leaves 3.
  const struct {
    int losses;
    std::optional<int64_t> limit;
    AtLimit policy;
    std::optional<SessionEnd> ends;
    int64_t stake;
  } cases[] = {
      {1, std::nullopt, AtLimit::kNone, std::nullopt, 2},
      {2, std::nullopt, AtLimit::kNone, SessionEnd::kRuined, 0},  // 4 > 3
      // The capped stake is what must be covered.
      {2, 3, AtLimit::kCap, std::nullopt, 3},
      {3, 3, AtLimit::kReset, std::nullopt, 1},
      // The limit is checked first: a stop there is not a ruin.
      {3, 3, AtLimit::kStop, SessionEnd::kLimit, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.losses << " losses, policy " << AtLimitName(c.policy));
    TableRules rules;
    rules.bankroll = 10;
    rules.table_limit = c.limit;
    rules.at_limit = c.policy;
    BettingSystem system = MartingaleAfter(c.losses);
    const TableBet bet = PlaceBet(rules, system, -7);
    EXPECT_EQ(bet.ends, c.ends);
    EXPECT_EQ(bet.stake, c.stake);
  }
  // Nothing left: even a stake of 1 ruins.
  TableRules rules;
  rules.bankroll = 5;
  BettingSystem flat(SystemKind::kFlat, BetSide::Red);
  EXPECT_EQ(PlaceBet(rules, flat, -5).ends, SessionEnd::kRuined);
  EXPECT_EQ(PlaceBet(rules, flat, -4).ends, std::nullopt);
}

TEST(TableRules, StopLossAndTakeProfitAtEquality) {
  TableRules rules;
  rules.stop_loss = 20;
  rules.take_profit = 15;
  const struct {
    int64_t balance;
    std::optional<SessionEnd> ends;
  } cases[] = {
      {-21, SessionEnd::kStopLoss},
      {-20, SessionEnd::kStopLoss},
      {-19, std::nullopt},
      {0, std::nullopt},
      {14, std::nullopt},
      {15, SessionEnd::kTakeProfit},
      {16, SessionEnd::kTakeProfit},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AfterSpin(rules, c.balance), c.ends) << c.balance;
  }
  EXPECT_EQ(AfterSpin(TableRules{}, -1'000'000), std::nullopt);
}

// One spin from the bet taken to the next: the stop-loss and take-profit
// end a session before the table is asked again; else the table's answer
// to the next stake ends it, or is the next bet. A martingale on red after
// two losses bets 4.
TEST(TableRules, PlayAtTableEndsAfterTheSpinOrTakesTheNextBet) {
  auto rules_with = [](std::optional<int64_t> bankroll, std::optional<int64_t> stop_loss,
                       std::optional<int64_t> take_profit, std::optional<int64_t> limit,
                       AtLimit policy) {
    TableRules rules;
    rules.bankroll = bankroll;
    rules.stop_loss = stop_loss;
    rules.take_profit = take_profit;
    rules.table_limit = limit;
    rules.at_limit = policy;
    return rules;
  };
  const struct {
    const char* name;
    TableRules rules;
    ResultColour colour;
    Outcome outcome;
    int64_t balance;  // from -3
    int64_t level;    // after the outcome, before the table's answer
    std::optional<SessionEnd> ends;
    int64_t next_stake;
  } cases[] = {
      {"won: back to 1", {}, ResultColour::Red, Outcome::Won, 1, 1, std::nullopt, 1},
      {"lost: doubled", {}, ResultColour::Black, Outcome::Lost, -7, 8, std::nullopt, 8},
      {"zero: a loss", {}, ResultColour::Zero, Outcome::Zero, -7, 8, std::nullopt, 8},
      {"the bankroll carries the next 8 exactly",
       rules_with(15, std::nullopt, std::nullopt, std::nullopt, AtLimit::kNone),
       ResultColour::Black, Outcome::Lost, -7, 8, std::nullopt, 8},
      {"ruined by the next 8",
       rules_with(14, std::nullopt, std::nullopt, std::nullopt, AtLimit::kNone),
       ResultColour::Black, Outcome::Lost, -7, 8, SessionEnd::kRuined, 0},
      {"the stop-loss before the ruin",
       rules_with(14, 7, std::nullopt, std::nullopt, AtLimit::kNone), ResultColour::Black,
       Outcome::Lost, -7, 8, SessionEnd::kStopLoss, 0},
      {"the take-profit", rules_with(std::nullopt, std::nullopt, 1, std::nullopt, AtLimit::kNone),
       ResultColour::Red, Outcome::Won, 1, 1, SessionEnd::kTakeProfit, 0},
      {"stop at the limit", rules_with(std::nullopt, std::nullopt, std::nullopt, 4, AtLimit::kStop),
       ResultColour::Black, Outcome::Lost, -7, 8, SessionEnd::kLimit, 0},
      {"reset at the limit: level 8, then 1",
       rules_with(std::nullopt, std::nullopt, std::nullopt, 4, AtLimit::kReset),
       ResultColour::Black, Outcome::Lost, -7, 8, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BettingSystem system = MartingaleAfter(2);
    const TableSpin spin = PlayAtTable(c.rules, system, -3, 4, c.colour);
    EXPECT_EQ(spin.outcome, c.outcome);
    EXPECT_EQ(spin.balance, c.balance);
    EXPECT_EQ(spin.level, c.level);
    EXPECT_EQ(spin.next.ends, c.ends);
    EXPECT_EQ(spin.next.stake, c.next_stake);
  }
  // A black ball wins for a bet on black.
  BettingSystem on_black(SystemKind::kFlat, BetSide::Black);
  EXPECT_EQ(PlayAtTable(TableRules{}, on_black, 0, 1, ResultColour::Black).outcome, Outcome::Won);
  EXPECT_EQ(BetOutcome(BetSide::Black, ResultColour::Red), Outcome::Lost);
}

TEST(TableRules, UnitSaturatesAtTheStakeCeiling) {
  TableRules rules;
  rules.unit = 1'000'000;
  BettingSystem system = MartingaleAfter(60);
  EXPECT_EQ(PlaceBet(rules, system, 0).stake, BettingSystem::kStakeCeiling);
}

TEST(TableRules, PlainSystemAndNames) {
  EXPECT_TRUE(TableRules{}.PlaysPlainSystem());
  TableRules limit_only;
  limit_only.table_limit = 100;  // names the risk only
  EXPECT_TRUE(limit_only.PlaysPlainSystem());
  TableRules changed[5];
  changed[0].unit = 2;
  changed[1].table_limit = 100;
  changed[1].at_limit = AtLimit::kCap;
  changed[2].bankroll = 100;
  changed[3].stop_loss = 100;
  changed[4].take_profit = 100;
  for (const TableRules& rules : changed) EXPECT_FALSE(rules.PlaysPlainSystem());

  for (AtLimit policy : {AtLimit::kNone, AtLimit::kCap, AtLimit::kReset, AtLimit::kStop}) {
    EXPECT_EQ(AtLimitFromName(AtLimitName(policy)), policy);
  }
  EXPECT_EQ(AtLimitFromName("Cap"), std::nullopt);
  EXPECT_EQ(SessionEndName(SessionEnd::kResultsUsedUp), "results used up");
  EXPECT_EQ(SessionEndName(SessionEnd::kTakeProfit), "take-profit");
}

}  // namespace
}  // namespace tarvik
