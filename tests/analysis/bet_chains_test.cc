// The exact chains on bets anywhere on the layout: against every outcome
// sequence of short sessions replayed through SystemReplay, the expected
// balance against the bets' house edge, and against random sessions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/bets/bet_text.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/system_replay.h"

namespace tarvik {
namespace {

// Single bets, multi-chip sets and sets some wheels cannot take; BetsOn drops those per wheel,
// which the count at the end of the first test relies on.
const std::vector<std::vector<const char*>> kBetSets = {
    {"red"},   {"dozen1"},   {"dozen1", "dozen2"}, {"17-20"},
    {"tiers"}, {"red", "0"}, {"0-00-1-2-3"},       {"column3", "13-14-15", "odd"}};

constexpr std::array<Wheel, 4> kWheels = {Wheel::SingleZero, Wheel::DoubleZero, Wheel::TripleZero,
                                          Wheel::Fair};
constexpr std::array<ZeroRule, 3> kZeroRules = {ZeroRule::kNone, ZeroRule::kLaPartage,
                                                ZeroRule::kEnPrison};

// Parses each text on the given wheel; a BetTextError on any one text drops the whole set by
// returning nullopt, so callers skip the set rather than fail.
std::optional<SpinBets> BetsOn(const std::vector<const char*>& texts, Wheel wheel, ZeroRule rule) {
  std::vector<Bet> bets;
  try {
    for (const char* text : texts) bets.push_back(ParseBet(text, wheel));
  } catch (const BetTextError&) {
    return std::nullopt;  // not a bet on this wheel
  }
  return SpinBets(std::move(bets), rule);
}

std::string Trace(Wheel wheel, const SpinBets& bets, SystemKind kind) {
  return std::string(WheelName(wheel)) + ", " + bets.Name() + ", " +
         std::string(ZeroRuleName(bets.zero_rule())) + ", " + std::string(SystemName(kind));
}

// The tolerance is relative above 1 and absolute below it, so chances near 0 are still compared
// tightly: an expected 200 allows 2e-10, an expected 0.3 allows 1e-12.
void ExpectNear(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::abs(expected))) << what;
}

// What every sequence of branches gives, each weighted by its chance.
struct Enumerated {
  // Indexed by SessionEnd's value, each slot summing the chance of paths that end that way.
  std::array<double, 5> ends{};
  double final_balance = 0, turnover = 0, prison_return = 0, limit = 0;
};

// Walks every path of `spins` branch choices like an odometer (3 branches and 4 spins give 81
// paths), replays each from scratch and adds its figures weighted by the product of its branches'
// chances.
Enumerated Enumerate(SystemKind kind, const TableRules& rules, const SpinBets& bets, Wheel wheel,
                     int spins, int64_t limit) {
  // Each branch stands for the pockets that settle the bets alike; its chance is its pocket count
  // over the wheel's, e.g. 18/37 for red winning on a single-zero wheel.
  const std::vector<SpinBets::Branch> branches = bets.Branches(wheel);
  const double pockets = PocketCount(wheel);
  TableRules plain;
  plain.unit = rules.unit;
  Enumerated sums;
  // One branch index per spin, all 0 at first: the first path in the odometer's order.
  std::vector<size_t> path(static_cast<size_t>(spins), 0);
  while (true) {
    // Fresh replays per path, so no state carries from one path into the next.
    SystemReplay replay(kind, BetSide::Red, rules, bets);
    // Under the unit alone, with no bankroll, stops or table limit, so NextStake is what the
    // system would ask unchecked; that is what the limit chance measures.
    SystemReplay played_plainly(kind, BetSide::Red, plain, bets);
    double chance = 1;
    int64_t turnover = 0;
    bool reached = false;
    for (size_t branch : path) {
      chance *= branches[branch].pockets / pockets;
      // Checked before the spin is played, and only when no stake is held in prison, since a held
      // spin asks no new stake.
      if (!played_plainly.holding() && played_plainly.NextStake() >= limit) reached = true;
      played_plainly.Play(branches[branch].pocket);
      // Only spins that return a ledger row add their stake to the turnover.
      if (const std::optional<LedgerRow> row = replay.Play(branches[branch].pocket)) {
        turnover += row->stake;
      }
    }
    // A session still running after every spin of the path counts as having used up its results.
    sums.ends[static_cast<size_t>(replay.ended().value_or(SessionEnd::kResultsUsedUp))] += chance;
    sums.final_balance += chance * static_cast<double>(replay.balance());
    sums.turnover += chance * static_cast<double>(turnover);
    sums.limit += reached ? chance : 0;
    // A stake still in prison at the end is released by one more spin on every branch, and its
    // balance change, weighted by path and branch chance, is the expected prison return.
    if (replay.holding()) {
      for (const SpinBets::Branch& last : branches) {
        // A copy per branch, so every branch is released from the same held state.
        SystemReplay released = replay;
        released.Play(last.pocket);
        sums.prison_return += chance * last.pockets / pockets *
                              static_cast<double>(released.balance() - replay.balance());
      }
    }
    // Carries like an odometer: with 3 branches, {2,2,0,0} becomes {0,0,1,0}; when every digit
    // wraps, `at` reaches the end and every path is done.
    size_t at = 0;
    while (at < path.size() && ++path[at] == branches.size()) path[at++] = 0;
    if (at == path.size()) break;
  }
  return sums;
}

// Table limit and what happens at it default to none, for rules that set neither.
TableRules Rules(int64_t unit, std::optional<int64_t> bankroll, std::optional<int64_t> stop_loss,
                 std::optional<int64_t> take_profit, std::optional<int64_t> limit = std::nullopt,
                 AtLimit at_limit = AtLimit::kNone) {
  TableRules rules;
  rules.unit = unit;
  rules.bankroll = bankroll;
  rules.stop_loss = stop_loss;
  rules.take_profit = take_profit;
  rules.table_limit = limit;
  rules.at_limit = at_limit;
  return rules;
}

TEST(BetChains, EveryOutcomeSequenceOfShortSessions) {
  const std::vector<TableRules> all_rules = {
      Rules(1, 20, std::nullopt, 6),
      Rules(2, std::nullopt, 9, 7, 24, AtLimit::kCap),
      Rules(1, 40, std::nullopt, std::nullopt, 8, AtLimit::kReset),
      Rules(3, 50, 20, std::nullopt, 30, AtLimit::kStop),
  };
  // Kept short, since Enumerate visits branches^4 paths for each combination.
  constexpr int kSpins = 4;
  int checked = 0;
  for (Wheel wheel : kWheels) {
    for (ZeroRule zero_rule : kZeroRules) {
      for (const auto& texts : kBetSets) {
        const std::optional<SpinBets> bets = BetsOn(texts, wheel, zero_rule);
        if (!bets) continue;
        for (SystemKind kind : kAllSystems) {
          if (kind == SystemKind::kTriangular) continue;
          for (size_t r = 0; r < all_rules.size(); ++r) {
            const TableRules& rules = all_rules[r];
            SCOPED_TRACE(Trace(wheel, *bets, kind) + ", rules " + std::to_string(r));
            // Rules without a table limit still get a limit chance, measured against a stake of 6.
            const int64_t limit = rules.table_limit.value_or(6);
            const Enumerated want = Enumerate(kind, rules, *bets, wheel, kSpins, limit);
            const std::optional<SessionOdds> odds =
                OddsOfSessionByStates(kind, BetSide::Red, rules, wheel, kSpins, {}, bets);
            ASSERT_TRUE(odds.has_value());
            EXPECT_EQ(odds->method, ChainMethod::kExact);
            for (size_t e = 0; e < want.ends.size(); ++e) {
              ExpectNear(odds->ends[e].value, want.ends[e], SessionEndName(SessionEnd(e)).data());
            }
            ExpectNear(odds->final_balance.value, want.final_balance, "final balance");
            ExpectNear(odds->turnover.value, want.turnover, "turnover");
            ExpectNear(odds->prison_return.value, want.prison_return, "prison return");
            // Given the same limit Enumerate used, so rules with no table limit compare against 6
            // too.
            TableRules at = rules;
            at.table_limit = limit;
            const LimitChance chance =
                ChanceOfLimit(kind, BetSide::Red, at, wheel, kSpins, {}, bets);
            EXPECT_EQ(chance.method, ChainMethod::kExact);
            ExpectNear(chance.chance.value, want.limit, "limit");
            ++checked;
          }
        }
      }
    }
  }
  // Single zero takes 7 sets (no top line), double zero 7 (no tiers),
  // triple zero 6 (no tiers, no top line: its basket has 000), the fair
  // wheel 5: 25 sets x 3 zero rules x 7 systems x 4 rules.
  EXPECT_EQ(checked, 25 * 3 * 7 * 4);
}

// Whatever the system and however the session ends, exactly, the expected
// final balance (with what a stake left in prison would bring back) is
// -(the bets' house edge) x the expected turnover; on a fair wheel, 0.
// Under la partage the unit is 2, so that half a stake is whole.
TEST(BetChains, ExpectedBalanceIsTheEdgeOfTheTurnover) {
  int checked = 0;
  for (Wheel wheel : kWheels) {
    for (ZeroRule zero_rule : kZeroRules) {
      for (const auto& texts : kBetSets) {
        const std::optional<SpinBets> bets = BetsOn(texts, wheel, zero_rule);
        if (!bets) continue;
        const HouseEdge edge = bets->Edge(wheel);
        const int64_t unit = zero_rule == ZeroRule::kLaPartage ? 2 : 1;
        for (SystemKind kind : kAllSystems) {
          if (kind == SystemKind::kTriangular) continue;
          SCOPED_TRACE(Trace(wheel, *bets, kind));
          // A bankroll of 200 units and a take-profit of 60 units, with no stop-loss.
          const TableRules rules = Rules(unit, 200 * unit, std::nullopt, 60 * unit);
          ChainOptions options;
          // 2^18 = 262144 system states, enough for the spins chosen below to stay exact.
          options.max_system_states = int64_t{1} << 18;
          // Labouchere's lines and oscar's series grow past the bounds
          // sooner than a counter.
          const int64_t spins = kind == SystemKind::kLabouchere ? 12
                                : kind == SystemKind::kOscar    ? 30
                                                                : 60;
          const std::optional<SessionOdds> odds =
              OddsOfSessionByStates(kind, BetSide::Red, rules, wheel, spins, options, bets);
          ASSERT_TRUE(odds.has_value());
          EXPECT_GT(odds->turnover.value, 0);
          // For example, an edge of 1/37 on an expected turnover of 37 gives an expected balance
          // of -1.
          const double expected = -edge.Value() * odds->turnover.value;
          // The tolerance grows with the turnover, since rounding error grows with the sums.
          EXPECT_NEAR(odds->final_balance.value + odds->prison_return.value, expected,
                      1e-9 * odds->turnover.value);
          // Only en prison holds stakes, so under the other rules nothing can come back from
          // prison.
          if (zero_rule != ZeroRule::kEnPrison) {
            EXPECT_EQ(odds->prison_return.value, 0);
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, 25 * 3 * 7);
}

// Martingale on dozen1 with a bankroll of 1000 and a take-profit of 100
// over 10000 spins: exact, and within the random sessions' intervals.
TEST(BetChains, AgreesWithRandomSessions) {
  const SpinBets dozen({ParseBet("dozen1", Wheel::SingleZero)});
  const TableRules rules = Rules(1, 1000, std::nullopt, 100);
  const SessionOdds exact = OddsOfSession(SystemKind::kMartingale, BetSide::Red, rules,
                                          Wheel::SingleZero, 10000, {}, dozen);
  ASSERT_EQ(exact.method, ChainMethod::kExact);
  const SessionOdds estimate =
      OddsOfSessionBySessions(SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero,
                              10000, 4000, 7, nullptr, dozen);
  // The exact chance must lie within four standard errors of the sampled one; the 1e-9 keeps the
  // check meaningful when the standard error is 0.
  for (SessionEnd end : {SessionEnd::kRuined, SessionEnd::kTakeProfit}) {
    SCOPED_TRACE(SessionEndName(end));
    const ChainFigure& e = estimate.Chance(end);
    EXPECT_NEAR(exact.Chance(end).value, e.value, 4 * e.standard_error + 1e-9);
  }
  EXPECT_NEAR(exact.final_balance.value, estimate.final_balance.value,
              4 * estimate.final_balance.standard_error);
  // Over 10000 spins the session ends by ruin or take-profit, so their chances sum to 1.
  EXPECT_NEAR(exact.Chance(SessionEnd::kRuined).value + exact.Chance(SessionEnd::kTakeProfit).value,
              1.0, 1e-9);
}

}  // namespace
}  // namespace tarvik
