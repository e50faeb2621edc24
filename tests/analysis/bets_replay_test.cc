// Systems playing bets on the layout, spin by spin, against rows worked by
// hand: the net of all the chips moves the balance, the system reads the
// spin by the net's sign, and a net of 0 leaves it where it stood. Also the
// table's limit on the whole stake, and the ledger's CSV naming the bets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/bets/bet_text.h"
#include "analysis/bets/spin_bets.h"
#include "analysis/odds/system_chains.h"
#include "analysis/session/ledger_csv.h"
#include "analysis/systems/system_replay.h"

namespace tarvik {
namespace {

SpinBets BetsOf(const std::vector<const char*>& bet_texts, Wheel wheel = Wheel::SingleZero,
                ZeroRule rule = ZeroRule::kNone) {
  std::vector<Bet> bets;
  for (const char* bet_text : bet_texts) bets.push_back(ParseBet(bet_text, wheel));
  return SpinBets(std::move(bets), rule);
}

struct Row {
  int32_t result;
  int64_t stake;  // all the chips, in money
  Outcome outcome;
  int64_t balance;
  bool held = false;  // sent to prison
};

TEST(BetsReplay, SpinsWorkedByHand) {
  const struct {
    const char* name;
    SystemKind system;
    std::vector<const char*> bets;
    std::vector<Row> rows;
    ZeroRule rule = ZeroRule::kNone;
    int64_t unit = 1;
  } cases[] = {
      // La partage: a zero takes half of red's 2, then half of 4; the
      // martingale reads each as a loss. The chip on 17 loses whole.
      {"martingale on red, la partage",
       SystemKind::kMartingale,
       {"red"},
       {{0, 2, Outcome::Lost, -1}, {0, 4, Outcome::Lost, -3}, {1, 8, Outcome::Won, 5}},
       ZeroRule::kLaPartage,
       2},
      {"flat on red and 17, la partage",
       SystemKind::kFlat,
       {"red", "17"},
       {{0, 4, Outcome::Lost, -3}, {17, 4, Outcome::Won, 65}, {2, 4, Outcome::Lost, 61}},
       ZeroRule::kLaPartage,
       2},
      // Half of an odd stake: the house keeps the odd half.
      {"flat on red, la partage, unit 1",
       SystemKind::kFlat,
       {"red"},
       {{0, 1, Outcome::Lost, -1}, {3, 1, Outcome::Won, 0}},
       ZeroRule::kLaPartage},
      // En prison: a zero holds red's stake (counted gone) and the next spin
      // places nothing: a red gives it back, the bet's net over both spins
      // is 0 and the martingale stands; another zero loses it.
      {"martingale on red, en prison",
       SystemKind::kMartingale,
       {"red"},
       {{0, 1, Outcome::Zero, -1, true},
        {0, 0, Outcome::Lost, -1},
        {0, 2, Outcome::Zero, -3, true},
        {1, 0, Outcome::Zero, -1},
        {5, 2, Outcome::Won, 1},
        {2, 1, Outcome::Lost, 0}},
       ZeroRule::kEnPrison},
      // The chip on 17 loses on the zero; the release spin places it not.
      {"flat on red and 17, en prison",
       SystemKind::kFlat,
       {"red", "17"},
       {{0, 2, Outcome::Zero, -2, true}, {17, 0, Outcome::Lost, -2}, {17, 2, Outcome::Won, 32}},
       ZeroRule::kEnPrison},
      // Only the even chances go to prison.
      {"flat on a split, en prison",
       SystemKind::kFlat,
       {"0-3"},
       {{0, 1, Outcome::Won, 17}},
       ZeroRule::kEnPrison},
      // La partage is for the even chances only.
      {"flat on a dozen, la partage",
       SystemKind::kFlat,
       {"dozen1"},
       {{0, 1, Outcome::Lost, -1}},
       ZeroRule::kLaPartage},
      // A split pays 17 and loses 1.
      {"flat on a split",
       SystemKind::kFlat,
       {"17-20"},
       {{20, 1, Outcome::Won, 17}, {19, 1, Outcome::Lost, 16}, {0, 1, Outcome::Lost, 15}}},
      // A unit of stake is a chip on each dozen: 13 nets +2 - 1, 25 and 0
      // net -2; the doubling doubles both chips.
      {"martingale on two dozens",
       SystemKind::kMartingale,
       {"dozen1", "dozen2"},
       {{13, 2, Outcome::Won, 1},
        {25, 2, Outcome::Lost, -1},
        {0, 4, Outcome::Lost, -5},
        {5, 8, Outcome::Won, -1},
        {24, 2, Outcome::Won, 0}}},
      // Six splits a unit: 5 nets 17 - 5 = 12; 0 loses all six; at a stake
      // of 2, 36 nets 2 x 12.
      {"dalembert on tiers",
       SystemKind::kDalembert,
       {"tiers"},
       {{5, 6, Outcome::Won, 12}, {0, 6, Outcome::Lost, 6}, {36, 12, Outcome::Won, 30}}},
      // Red and black together net 0 on any number: neither, and the
      // martingale stays doubled.
      {"martingale on red and black",
       SystemKind::kMartingale,
       {"red", "black"},
       {{0, 2, Outcome::Lost, -2},
        {5, 4, Outcome::Zero, -2},
        {6, 4, Outcome::Zero, -2},
        {0, 4, Outcome::Lost, -6},
        {0, 8, Outcome::Lost, -14}}},
      // Weighted: two on red and one on 0 a unit of stake.
      {"paroli on red*2 and 0",
       SystemKind::kParoli,
       {"red*2", "0"},
       {{0, 3, Outcome::Won, 33}, {1, 6, Outcome::Won, 35}, {2, 12, Outcome::Lost, 23}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableRules rules;
    rules.unit = c.unit;
    SystemReplay replay(c.system, BetSide::Red, rules, BetsOf(c.bets, Wheel::SingleZero, c.rule));
    int64_t spin = 0;
    for (const Row& want : c.rows) {
      const std::optional<LedgerRow> row = replay.Play(want.result);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->spin, ++spin);
      EXPECT_EQ(row->stake, want.stake) << "spin " << spin;
      EXPECT_EQ(row->outcome, want.outcome) << "spin " << spin;
      EXPECT_EQ(row->balance, want.balance) << "spin " << spin;
      EXPECT_EQ(row->held, want.held) << "spin " << spin;
    }
  }
}

// The limit judges all the chips together: a cap keeps the most under it
// that splits into whole shares, and a limit below one unit of each chip
// ends the session.
TEST(BetsReplay, TheLimitJudgesTheWholeStake) {
  const struct {
    const char* name;
    int64_t unit;
    int64_t limit;
    AtLimit policy;
    int losses;  // the martingale asks 2^losses units
    std::optional<SessionEnd> ends;
    int64_t stake;
  } cases[] = {
      {"under the limit", 1, 12, AtLimit::kCap, 1, std::nullopt, 12},
      {"capped to whole shares", 1, 17, AtLimit::kCap, 2, std::nullopt, 12},
      {"a unit's chips past the limit", 1, 5, AtLimit::kCap, 0, SessionEnd::kLimit, 0},
      {"reset", 2, 20, AtLimit::kReset, 1, std::nullopt, 12},
      {"stop", 1, 23, AtLimit::kStop, 2, SessionEnd::kLimit, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableRules rules;
    rules.unit = c.unit;
    rules.table_limit = c.limit;
    rules.at_limit = c.policy;
    BettingSystem system(SystemKind::kMartingale, BetSide::Red);
    for (int i = 0; i < c.losses; ++i) system.Settle(Outcome::Lost);
    const TableBet bet = PlaceBet(rules, system, 0, BetsOf({"tiers"}).Units());
    EXPECT_EQ(bet.ends, c.ends);
    EXPECT_EQ(bet.stake, c.stake);
  }
  // A bankroll of 11 cannot cover the six chips at a stake of 2.
  TableRules rules;
  rules.bankroll = 11;
  SystemReplay replay(SystemKind::kMartingale, BetSide::Red, rules, BetsOf({"tiers"}));
  const std::optional<LedgerRow> row = replay.Play(0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->balance, -6);
  EXPECT_EQ(row->ended, SessionEnd::kRuined);
}

TEST(BetsReplay, LedgerNamesTheBets) {
  std::string csv = BetsLedgerCsvHeader(false);
  SystemLedgerRows rows(
      SystemKind::kFlat, BetSide::Red, TableRules{},
      [&](const LedgerRow& row) {
        AppendBetsLedgerCsvRow(csv, row, false, {}, "flat", "red black");
      },
      BetsOf({"red", "black"}));
  for (int32_t result : {3, 0}) EXPECT_TRUE(rows.Play(result));
  rows.Finish();
  EXPECT_EQ(csv,
            "system,spin,result,colour,bets,stake,outcome,balance,level,end\n"
            "flat,1,3,red,red black,2,neither,0,1,\n"
            "flat,2,0,zero,red black,2,lost,-2,1,results used up\n");
  // En prison: the zero's row says so; the release places nothing.
  csv.clear();
  SystemLedgerRows prison(
      SystemKind::kFlat, BetSide::Red, TableRules{},
      [&](const LedgerRow& row) { AppendBetsLedgerCsvRow(csv, row, false, {}, "flat", "red"); },
      BetsOf({"red"}, Wheel::SingleZero, ZeroRule::kEnPrison));
  for (int32_t result : {0, 3}) EXPECT_TRUE(prison.Play(result));
  prison.Finish();
  EXPECT_EQ(csv,
            "flat,1,0,zero,red,1,prison,-1,1,\n"
            "flat,2,3,red,red,0,neither,0,1,results used up\n");
  EXPECT_EQ(BetsOf({"red*2", "17-20"}).Name(), "red*2 17-20");
}

// Every outcome sequence of a short session, each weighted by the pockets
// that give it: exactly, in whole numbers, the expected final balance is
// -(the bets' house edge) x the expected turnover, whatever the system and
// the table's rules, on every wheel (on the fair wheel, 0) and under each
// zero rule; and the exact chain of the same sessions agrees. (Under la
// partage the unit is 2, so that half a stake is whole; under en prison a
// session that ends with a stake in prison plays one spin more to settle
// it.)
TEST(BetsReplay, ExpectedBalanceIsTheEdgeOfTheTurnover) {
  constexpr int kSpins = 4;
  const std::vector<std::vector<const char*>> sets = {
      {"red"},   {"dozen1", "dozen2"}, {"17-20"},   {"red*2", "0"},
      {"tiers"}, {"0-00-1-2-3"},       {"000-3*3"}, {"column3", "13-14-15", "odd"}};
  int checked = 0;
  for (ZeroRule zero_rule : {ZeroRule::kNone, ZeroRule::kLaPartage, ZeroRule::kEnPrison}) {
    TableRules plain;
    plain.unit = zero_rule == ZeroRule::kLaPartage ? 2 : 1;
    TableRules cap = plain;
    cap.table_limit = 24;
    cap.at_limit = AtLimit::kCap;
    TableRules ends = plain;
    ends.bankroll = 20;
    ends.take_profit = 6;
    for (Wheel wheel : {Wheel::SingleZero, Wheel::DoubleZero, Wheel::TripleZero, Wheel::Fair}) {
      for (const auto& bet_texts : sets) {
        std::vector<Bet> bets;
        try {
          for (const char* bet_text : bet_texts) bets.push_back(ParseBet(bet_text, wheel));
        } catch (const BetTextError&) {
          continue;  // not a bet on this wheel
        }
        const SpinBets spin_bets(std::move(bets), zero_rule);
        const std::vector<SpinBets::Branch> branches = spin_bets.Branches(wheel);
        const HouseEdge edge = spin_bets.Edge(wheel);
        for (SystemKind kind : kAllSystems) {
          if (kind == SystemKind::kTriangular) continue;
          for (const TableRules& rules : {plain, cap, ends}) {
            SCOPED_TRACE(std::string(WheelPhrase(wheel)) + ", " + spin_bets.Name() + ", " +
                         std::string(SystemName(kind)) + ", " +
                         std::string(ZeroRuleName(zero_rule)));
            int64_t balance_sum = 0;  // over sequences, x the pockets giving each
            int64_t turnover_sum = 0;
            std::vector<size_t> path(kSpins, 0);
            while (true) {
              SystemReplay replay(kind, BetSide::Red, rules, spin_bets);
              int64_t weight = 1;
              int64_t turnover = 0;
              for (size_t branch : path) {
                weight *= branches[branch].pockets;
                if (const std::optional<LedgerRow> row = replay.Play(branches[branch].pocket)) {
                  turnover += row->stake;
                }
              }
              // A stake still in prison is settled by one more spin, over
              // every pocket; the rest count every pocket alike.
              if (replay.holding()) {
                for (const SpinBets::Branch& last : branches) {
                  SystemReplay released = replay;
                  released.Play(last.pocket);
                  balance_sum += weight * last.pockets * released.balance();
                }
              } else {
                balance_sum += weight * PocketCount(wheel) * replay.balance();
              }
              turnover_sum += weight * PocketCount(wheel) * turnover;
              size_t at = 0;
              while (at < path.size() && ++path[at] == branches.size()) path[at++] = 0;
              if (at == path.size()) break;
            }
            // (A bankroll may refuse a first bet of many chips: labouchere's
            // 5 units on tiers' six.)
            if (!rules.bankroll) {
              EXPECT_GT(turnover_sum, 0);
            }
            EXPECT_EQ(balance_sum * edge.per, -edge.loss * turnover_sum);
            // The exact chain over the same sessions gives the same
            // expectations: its final balance with what a stake left in
            // prison brings back on one more spin, and its turnover.
            const std::optional<SessionOdds> odds =
                OddsOfSessionByStates(kind, BetSide::Red, rules, wheel, kSpins, {}, spin_bets);
            ASSERT_TRUE(odds.has_value());
            const double sequences = std::pow(PocketCount(wheel), kSpins + 1);
            EXPECT_NEAR(odds->final_balance.value + odds->prison_return.value,
                        static_cast<double>(balance_sum) / sequences, 1e-9);
            EXPECT_NEAR(odds->turnover.value, static_cast<double>(turnover_sum) / sequences, 1e-9);
            ++checked;
          }
        }
      }
    }
  }
  // Each wheel takes 6 of the sets (the single-zero no top line and no 000,
  // the others no tiers), the fair wheel 4 (no zero): 22 sets x 7 systems x
  // 3 rules x 3 zero rules.
  EXPECT_EQ(checked, 22 * 7 * 3 * 3);
}

// The edge of the even chances under la partage, half the zeros' share,
// and under en prison, the zeros' share x the chance that the prisoner is
// not given back.
TEST(BetsReplay, ZeroRulesCutTheEvenChancesEdge) {
  const struct {
    std::vector<const char*> bets;
    Wheel wheel;
    int64_t loss;  // the edge, loss / per, in lowest terms
    int64_t per;
    ZeroRule rule = ZeroRule::kLaPartage;
  } cases[] = {
      {{"red"}, Wheel::SingleZero, 19, 1369, ZeroRule::kEnPrison},
      {{"odd*2"}, Wheel::SingleZero, 19, 1369, ZeroRule::kEnPrison},
      {{"red"}, Wheel::DoubleZero, 10, 361, ZeroRule::kEnPrison},  // 2/38 x 20/38
      {{"dozen1"}, Wheel::SingleZero, 1, 37, ZeroRule::kEnPrison},
      {{"red"}, Wheel::Fair, 0, 1, ZeroRule::kEnPrison},
      {{"red"}, Wheel::SingleZero, 1, 74},
      {{"low*3"}, Wheel::SingleZero, 1, 74},
      {{"red"}, Wheel::DoubleZero, 1, 38},
      {{"even"}, Wheel::TripleZero, 3, 78},
      {{"red"}, Wheel::Fair, 0, 1},
      {{"dozen1"}, Wheel::SingleZero, 1, 37},  // not an even chance
      // 1 unit on red loses 1/74 of it, 1 on 17 loses 1/37: 3/148 of 2.
      {{"red", "17"}, Wheel::SingleZero, 3, 148},
  };
  for (const auto& c : cases) {
    const HouseEdge edge = BetsOf(c.bets, c.wheel, c.rule).Edge(c.wheel);
    EXPECT_EQ(edge.loss * c.per, c.loss * edge.per) << c.bets.front();
  }
}

}  // namespace
}  // namespace tarvik
