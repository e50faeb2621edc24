// The system chains: against every outcome sequence of short sessions,
// against hand-worked sessions at the table limit, against the exact risk
// chain, against random sessions, and the house edge in the expected result.
#include "analysis/odds/system_chains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/odds/exact_risk.h"
#include "analysis/systems/system_replay.h"

namespace tarvik {
namespace {

constexpr std::array<Wheel, 3> kWheels = {Wheel::SingleZero, Wheel::DoubleZero, Wheel::Fair};
constexpr std::array<Outcome, 3> kOutcomes = {Outcome::Won, Outcome::Lost, Outcome::Zero};

std::array<double, 3> OutcomeChances(Wheel wheel) {
  const double pockets = PocketCount(wheel);
  return {18 / pockets, 18 / pockets, ZeroPockets(wheel) / pockets};
}

struct NamedRules {
  const char* name;
  TableRules rules;
};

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

// Bounded rule sets, small enough for every sequence of ten outcomes to
// reach their edges: each policy at the limit, a unit, a cap the unit does
// not divide, and bounds the unit does not divide.
const std::vector<NamedRules>& BoundedRules() {
  static const std::vector<NamedRules> rules = {
      {"bankroll 10, take-profit 5", Rules(1, 10, std::nullopt, 5)},
      {"unit 2, stop-loss 6, take-profit 4", Rules(2, std::nullopt, 6, 4)},
      {"cap at 4", Rules(1, 20, std::nullopt, 8, 4, AtLimit::kCap)},
      {"reset at 4", Rules(1, 20, std::nullopt, 8, 4, AtLimit::kReset)},
      {"stop at 5", Rules(1, std::nullopt, 15, 3, 5, AtLimit::kStop)},
      {"bankroll and stop-loss, cap at 6", Rules(1, 12, 8, 10, 6, AtLimit::kCap)},
      {"unit 2, cap at 5", Rules(2, 30, std::nullopt, 12, 5, AtLimit::kCap)},
      {"unit 3, bankroll 20, take-profit 7", Rules(3, 20, std::nullopt, 7)},
      {"unit 2, reset at 3: the first stake over it",
       Rules(2, 20, std::nullopt, 9, 3, AtLimit::kReset)},
      // A side no rule closes, closed by the largest stake the table takes.
      {"bankroll 10, stop at 4: open above",
       Rules(1, 10, std::nullopt, std::nullopt, 4, AtLimit::kStop)},
      {"take-profit 6, cap at 3: open below",
       Rules(1, std::nullopt, std::nullopt, 6, 3, AtLimit::kCap)},
      {"unit 2, stop-loss 7, reset at 5: open above",
       Rules(2, std::nullopt, 7, std::nullopt, 5, AtLimit::kReset)},
      {"cap at 4 alone: open both ways",
       Rules(1, std::nullopt, std::nullopt, std::nullopt, 4, AtLimit::kCap)},
  };
  return rules;
}

// A result that gives `outcome` to a bet on `side`: 1 is red, 2 black.
int32_t ResultFor(Outcome outcome, BetSide side) {
  if (outcome == Outcome::Zero) return 0;
  return (outcome == Outcome::Won) == (side == BetSide::Red) ? 1 : 2;
}

// An outcome sequence replayed as results: how and after which spin it ended.
struct Replayed {
  SessionEnd end = SessionEnd::kResultsUsedUp;
  int64_t end_spin = 0;
  int64_t balance = 0, turnover = 0;
};

Replayed ReplayOutcomes(SystemKind kind, const TableRules& rules, int sequence, int spins) {
  SystemReplay replay(kind, BetSide::Red, rules);
  Replayed replayed;
  for (int i = 0, code = sequence; i < spins; ++i, code /= 3) {
    const std::optional<LedgerRow> row =
        replay.Play(ResultFor(kOutcomes[code % 3], replay.system().Side()));
    if (!row) break;
    replayed.turnover += row->stake;
  }
  replayed.end = replay.ended().value_or(SessionEnd::kResultsUsedUp);
  replayed.end_spin = replay.spins();
  replayed.balance = replay.balance();
  return replayed;
}

// What every outcome sequence of a session gives, weighted by its chance:
// each replayed as results, as a report replays a file. Summed in long
// double, so that 3^10 terms add up closer than the chains are held.
struct Enumerated {
  std::array<long double, 5> ends{};
  long double final_balance = 0, turnover = 0;
  long double reached_limit = 0;  // played plainly, a stake at or above the limit
};

Enumerated EnumerateSessions(SystemKind kind, const TableRules& rules, Wheel wheel, int spins) {
  const std::array<double, 3> chance = OutcomeChances(wheel);
  TableRules plain;
  plain.unit = rules.unit;
  const int64_t limit = rules.table_limit.value_or(1);
  int sequences = 1;
  for (int i = 0; i < spins; ++i) sequences *= 3;
  Enumerated sum;
  for (int sequence = 0; sequence < sequences; ++sequence) {
    long double p = 1.0;
    for (int i = 0, code = sequence; i < spins; ++i, code /= 3) p *= chance[code % 3];
    if (p == 0) continue;
    // Under the rules.
    const Replayed replayed = ReplayOutcomes(kind, rules, sequence, spins);
    sum.ends[static_cast<size_t>(replayed.end)] += p;
    sum.final_balance += p * static_cast<long double>(replayed.balance);
    sum.turnover += p * static_cast<long double>(replayed.turnover);
    // Played plainly.
    BettingSystem plain_system(kind, BetSide::Red);
    for (int i = 0, code = sequence; i < spins; ++i, code /= 3) {
      if (PlaceBet(plain, plain_system, 0).stake >= limit) {
        sum.reached_limit += p;
        break;
      }
      plain_system.Settle(kOutcomes[code % 3]);
    }
  }
  return sum;
}

std::string Describe(SystemKind kind, Wheel wheel, int64_t spins) {
  return std::string(SystemName(kind)) + ", " + std::string(WheelName(wheel)) + ", " +
         std::to_string(spins) + " spins";
}

TEST(OddsOfSession, EveryOutcomeSequenceOfShortSessions) {
  for (const NamedRules& named : BoundedRules()) {
    for (SystemKind kind : kAllSystems) {
      for (Wheel wheel : kWheels) {
        for (int spins : {0, 1, 4, wheel == Wheel::SingleZero ? 10 : 7}) {
          SCOPED_TRACE(std::string(named.name) + ": " + Describe(kind, wheel, spins));
          const Enumerated expected = EnumerateSessions(kind, named.rules, wheel, spins);
          const std::optional<SessionOdds> odds =
              OddsOfSessionByStates(kind, BetSide::Red, named.rules, wheel, spins, {});
          ASSERT_TRUE(odds.has_value());
          EXPECT_EQ(odds->method, ChainMethod::kExact);
          for (size_t e = 0; e < 5; ++e) {
            EXPECT_NEAR(odds->ends[e].value, static_cast<double>(expected.ends[e]), 1e-13)
                << SessionEndName(static_cast<SessionEnd>(e));
          }
          EXPECT_NEAR(odds->final_balance.value, static_cast<double>(expected.final_balance),
                      1e-12);
          EXPECT_NEAR(odds->turnover.value, static_cast<double>(expected.turnover), 1e-12);
        }
      }
    }
  }
}

TEST(ChanceOfLimit, EveryOutcomeSequenceOfShortSessions) {
  for (SystemKind kind : kAllSystems) {
    for (Wheel wheel : kWheels) {
      for (int64_t unit : {1, 2}) {
        for (int64_t limit : {1, 2, 3, 4, 5, 6, 8, 10, 16}) {
          const TableRules rules = Rules(unit, std::nullopt, std::nullopt, std::nullopt, limit);
          for (int spins : {0, 1, 3, 8}) {
            SCOPED_TRACE(Describe(kind, wheel, spins) + ", unit " + std::to_string(unit) +
                         ", limit " + std::to_string(limit));
            const double expected =
                static_cast<double>(EnumerateSessions(kind, rules, wheel, spins).reached_limit);
            const std::optional<LimitChance> chain =
                ChanceOfLimitByStates(kind, BetSide::Black, rules, wheel, spins, 1 << 20);
            ASSERT_TRUE(chain.has_value());
            EXPECT_NEAR(chain->chance.value, expected, 1e-13);
            const LimitChance chosen = ChanceOfLimit(kind, BetSide::Red, rules, wheel, spins);
            EXPECT_EQ(chosen.method, ChainMethod::kExact);
            EXPECT_NEAR(chosen.chance.value, expected, 1e-13);
          }
        }
      }
    }
  }
}

// Martingale's stakes 1, 2, 4 against a limit: after two bets lost (a zero
// is a loss, chance q each) the third stake is 4.
TEST(OddsOfSession, EachPolicyAtTheLimitByHand) {
  const double p = 18.0 / 37, q = 19.0 / 37;
  struct Case {
    const char* name;
    AtLimit policy;
    int64_t limit;
    double limit_end, turnover;
  };
  // Three spins; the outcome sequences and their stakes are
  //   WW 1 1 1   WL 1 1 2   LW 1 2 1   LL 1 2 4 (cap 3: 3; reset: 1; stop at 3: ends)
  // and the table is asked for a fourth: after WLL it is 4, after LLL 8, so
  // a stop at 3 also ends WLL, and a stop at 4 ends LLL, after the third spin.
  const double first_two = 1 + (p * 1 + q * 2);
  const double third_but_ll = p * p * 1 + p * q * 2 + q * p * 1;
  const Case cases[] = {
      {"no policy", AtLimit::kNone, 3, 0.0, first_two + third_but_ll + q * q * 4},
      {"cap", AtLimit::kCap, 3, 0.0, first_two + third_but_ll + q * q * 3},
      {"reset", AtLimit::kReset, 3, 0.0, first_two + third_but_ll + q * q * 1},
      {"stop", AtLimit::kStop, 3, q * q + p * q * q, first_two + third_but_ll},
      {"stop, at the limit exactly", AtLimit::kStop, 4, q * q * q,
       first_two + third_but_ll + q * q * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TableRules rules = Rules(1, 100, std::nullopt, 100, c.limit, c.policy);
    const SessionOdds odds =
        OddsOfSession(SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero, 3);
    ASSERT_EQ(odds.method, ChainMethod::kExact);
    EXPECT_NEAR(odds.Chance(SessionEnd::kLimit).value, c.limit_end, 1e-15);
    EXPECT_NEAR(odds.Chance(SessionEnd::kResultsUsedUp).value, 1 - c.limit_end, 1e-15);
    EXPECT_NEAR(odds.turnover.value, c.turnover, 1e-14);
    // Each bet's expected change is -stake / 37.
    EXPECT_NEAR(odds.final_balance.value, -odds.turnover.value / 37, 1e-14);
  }
  // The stop case by its balances: each third bet's mean change is
  // stake x (p - q); LL ends at -3 before it.
  const TableRules stop = Rules(1, 100, std::nullopt, 100, 3, AtLimit::kStop);
  const SessionOdds odds =
      OddsOfSession(SystemKind::kMartingale, BetSide::Red, stop, Wheel::SingleZero, 3);
  const double by_hand =
      p * p * (2 + (p - q)) + p * q * (0 + 2 * (p - q)) + q * p * (1 + (p - q)) + q * q * (-3);
  EXPECT_NEAR(odds.final_balance.value, by_hand, 1e-14);
}

// The replay and the chain end a session alike, at the same spin: for every
// k up to n, the chain's chance of each end within k spins is the chance of
// the outcome sequences whose replay of n results ended that way by spin k.
TEST(OddsOfSession, EndsWhereAndWhenTheReplayEnds) {
  constexpr int kSpins = 7;
  int sequences = 1;
  for (int i = 0; i < kSpins; ++i) sequences *= 3;
  const std::array<double, 3> chance = OutcomeChances(Wheel::SingleZero);
  for (const NamedRules& named : BoundedRules()) {
    for (SystemKind kind : kAllSystems) {
      SCOPED_TRACE(std::string(named.name) + ": " + Describe(kind, Wheel::SingleZero, kSpins));
      // by_spin[k][e]: the chance of ending e after spin k.
      std::vector<std::array<long double, 5>> by_spin(kSpins + 1);
      for (int sequence = 0; sequence < sequences; ++sequence) {
        long double p = 1.0;
        for (int i = 0, code = sequence; i < kSpins; ++i, code /= 3) p *= chance[code % 3];
        const Replayed replayed = ReplayOutcomes(kind, named.rules, sequence, kSpins);
        if (replayed.end == SessionEnd::kResultsUsedUp) continue;
        by_spin[replayed.end_spin][static_cast<size_t>(replayed.end)] += p;
      }
      std::array<long double, 5> within{};
      for (int k = 0; k <= kSpins; ++k) {
        for (size_t e = 0; e < 5; ++e) within[e] += by_spin[k][e];
        const std::optional<SessionOdds> odds =
            OddsOfSessionByStates(kind, BetSide::Red, named.rules, Wheel::SingleZero, k, {});
        ASSERT_TRUE(odds.has_value());
        for (size_t e = 1; e < 5; ++e) {
          EXPECT_NEAR(odds->ends[e].value, static_cast<double>(within[e]), 1e-14)
              << SessionEndName(static_cast<SessionEnd>(e)) << " within " << k << " spins";
        }
      }
    }
  }
}

// Two sessions by hand. Martingale on red with a bankroll of 7: black, black
// and a zero lose 1, 2 and 4, and the next stake, 8, is more than the 0 left,
// so the session of these three results is ruined after spin 3; after two
// losses the 4 still left carries the third stake. With a unit of 5 and a
// bankroll of 4 the first bet is refused: ruined before the first spin.
TEST(OddsOfSession, ARuinAfterTheLastResultCountsWithinIt) {
  const double q = 19.0 / 37;  // a loss, a zero included
  const TableRules rules = Rules(1, 7, std::nullopt, 100);
  SystemSession session(SystemKind::kMartingale, BetSide::Red, rules);
  for (const int32_t result : {2, 4, 0}) ASSERT_TRUE(session.Play(result).has_value());
  EXPECT_EQ(session.Summary().end.how, SessionEnd::kRuined);
  EXPECT_EQ(session.Summary().end.spin, 3);
  EXPECT_FALSE(session.Play(1).has_value());
  struct Case {
    int64_t spins;
    double ruined;
  };
  for (const Case c : {Case{0, 0.0}, Case{2, 0.0}, Case{3, q * q * q}}) {
    SCOPED_TRACE(c.spins);
    const SessionOdds odds =
        OddsOfSession(SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero, c.spins);
    ASSERT_EQ(odds.method, ChainMethod::kExact);
    EXPECT_NEAR(odds.Chance(SessionEnd::kRuined).value, c.ruined, 1e-15);
    const SessionOdds sampled = OddsOfSessionBySessions(
        SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero, c.spins, 20000, 5);
    EXPECT_NEAR(sampled.Chance(SessionEnd::kRuined).value, c.ruined,
                4 * std::sqrt(c.ruined * (1 - c.ruined) / 20000) + 1e-12);
  }

  const TableRules too_small = Rules(5, 4, std::nullopt, 100);
  const SessionSummary refused = SummariseSystem({}, SystemKind::kFlat, BetSide::Red, too_small);
  EXPECT_EQ(refused.end.how, SessionEnd::kRuined);
  EXPECT_EQ(refused.end.spin, 0);
  for (const int64_t spins : {0, 10}) {
    EXPECT_EQ(OddsOfSession(SystemKind::kFlat, BetSide::Red, too_small, Wheel::SingleZero, spins)
                  .Chance(SessionEnd::kRuined)
                  .value,
              1.0);
    EXPECT_EQ(OddsOfSessionBySessions(SystemKind::kFlat, BetSide::Red, too_small, Wheel::SingleZero,
                                      spins, 100, 1)
                  .Chance(SessionEnd::kRuined)
                  .value,
              1.0);
  }
}

TEST(ChanceOfLimit, TriangularIsTheExactRiskChain) {
  for (Wheel wheel : kWheels) {
    for (int64_t spins : {1, 2, 10, 100, 1000, 10000}) {
      for (int64_t limit : {1, 3, 6, 100, 1000, 5000}) {
        SCOPED_TRACE(Describe(SystemKind::kTriangular, wheel, spins) + ", limit " +
                     std::to_string(limit));
        const double today = ChanceOfStakeAtLeast(wheel, spins, limit);
        const TableRules rules = Rules(1, std::nullopt, std::nullopt, std::nullopt, limit);
        EXPECT_EQ(
            ChanceOfLimit(SystemKind::kTriangular, BetSide::Red, rules, wheel, spins).chance.value,
            today);
        const std::optional<LimitChance> chain = ChanceOfLimitByStates(
            SystemKind::kTriangular, BetSide::Red, rules, wheel, spins, 1 << 20);
        ASSERT_TRUE(chain.has_value());
        EXPECT_NEAR(chain->chance.value, today, 1e-12 * today + 1e-300);
        // A unit of 3: the limit in units, rounded up.
        const TableRules in_threes = Rules(3, std::nullopt, std::nullopt, std::nullopt, limit);
        EXPECT_EQ(ChanceOfLimit(SystemKind::kTriangular, BetSide::Red, in_threes, wheel, spins)
                      .chance.value,
                  ChanceOfStakeAtLeast(wheel, spins, (limit + 2) / 3));
      }
    }
  }
}

// Each bet's expected change is -stake x zeros / pockets, so the expected
// final balance is the expected turnover times that edge: 0 on the fair wheel.
// On a wheel without a zero, dalembert's stake walks as triangular's
// distance does: one up on a loss, one down on a win, kept at 1. So its
// chance of a stake of L is the exact risk's at the triangular stake of L,
// also where the chain stops early, once no chance it keeps can reach L in
// the spins left; and it does stop early, far from the limit.
TEST(ChanceOfLimit, DalembertOnAFairWheelIsTheExactRiskWalk) {
  for (const int64_t spins : {10, 1000, 30000}) {
    for (const int64_t limit : {2, 5, 40, 300, 2000, 8000}) {
      SCOPED_TRACE("spins " + std::to_string(spins) + ", limit " + std::to_string(limit));
      const double walk = ChanceOfStakeAtLeast(Wheel::Fair, spins, limit * (limit + 1) / 2);
      int64_t last_told = -1;
      const std::optional<LimitChance> chain = ChanceOfLimitByStates(
          SystemKind::kDalembert, BetSide::Red,
          Rules(1, std::nullopt, std::nullopt, std::nullopt, limit), Wheel::Fair, spins, 1 << 20,
          [&](int64_t done, int64_t) { last_told = done; });
      ASSERT_TRUE(chain.has_value());
      EXPECT_NEAR(chain->chance.value, walk, 1e-12 * walk + 1e-300);
      if (spins == 30000 && limit == 8000) {  // beyond sqrt(1380 n), chances below 1e-300
        EXPECT_EQ(chain->chance.value, 0.0);
        EXPECT_LT(last_told, 1024);  // stopped at its first look
      }
    }
  }
}

// Dalembert's stake climbs by one a loss: a limit of 100000 is out of reach
// in a million spins, answered at the chain's first look.
TEST(ChanceOfLimit, AnUnreachableLimitStopsTheChainAtOnce) {
  const TableRules rules = Rules(1, std::nullopt, std::nullopt, std::nullopt, 100000);
  int64_t last_told = -1;
  const std::optional<LimitChance> chain =
      ChanceOfLimitByStates(SystemKind::kDalembert, BetSide::Red, rules, Wheel::SingleZero, 1000000,
                            1 << 20, [&](int64_t done, int64_t) { last_told = done; });
  ASSERT_TRUE(chain.has_value());
  EXPECT_EQ(chain->chance.value, 0.0);
  EXPECT_EQ(last_told, -1);  // answered before any search
  // So also within the bounds every face uses, where its 100000 states
  // would not fit: exact, not estimated from a million spins a session.
  ChainOptions options;
  options.max_system_states = 1 << 15;
  options.sessions = 1;
  const LimitChance chosen = ChanceOfLimit(SystemKind::kDalembert, BetSide::Red, rules,
                                           Wheel::SingleZero, 1000000, options);
  EXPECT_EQ(chosen.method, ChainMethod::kExact);
  EXPECT_EQ(chosen.chance.value, 0.0);
}

TEST(OddsOfSession, ExpectedResultIsTheHouseEdgeOnTheTurnover) {
  const std::vector<NamedRules> rule_sets = {
      {"bankroll 1000, take-profit 100", Rules(1, 1000, std::nullopt, 100)},
      {"stop-loss 300, take-profit 50, cap at 40",
       Rules(1, std::nullopt, 300, 50, 40, AtLimit::kCap)},
      {"bankroll 500, take-profit 200, reset at 64",
       Rules(1, 500, std::nullopt, 200, 64, AtLimit::kReset)},
      {"unit 5, bankroll 600, take-profit 100, stop at 80",
       Rules(5, 600, std::nullopt, 100, 80, AtLimit::kStop)},
  };
  for (const NamedRules& named : rule_sets) {
    for (SystemKind kind : kAllSystems) {
      for (Wheel wheel : kWheels) {
        SCOPED_TRACE(std::string(named.name) + ": " + Describe(kind, wheel, 1000));
        ChainOptions options;
        options.max_system_states = 20000;  // beyond it: an estimate, which cannot say this
        const SessionOdds odds =
            OddsOfSession(kind, BetSide::Red, named.rules, wheel, 1000, options);
        if (odds.method != ChainMethod::kExact) {
          // Only the two systems whose state is no counter may run out of states.
          EXPECT_FALSE(IsCounterSystem(kind));
          continue;
        }
        const double edge = ZeroPockets(wheel) / static_cast<double>(PocketCount(wheel));
        EXPECT_GT(odds.turnover.value, 1.0);
        if (wheel == Wheel::Fair) {
          EXPECT_NEAR(odds.final_balance.value, 0.0, 1e-9 * odds.turnover.value);
        } else {
          EXPECT_NEAR(odds.final_balance.value, -odds.turnover.value * edge,
                      1e-9 * odds.turnover.value * edge);
        }
        double total = 0;
        for (const ChainFigure& end : odds.ends) total += end.value;
        EXPECT_NEAR(total, 1.0, 1e-12);
      }
    }
  }
}

TEST(SystemChains, ExactAndRandomSessionsAgree) {
  constexpr int64_t kSessions = 20000;
  // A reset, not a cap: under a cap a labouchere line outgrows what the
  // table takes, and its states with it.
  const TableRules rules = Rules(1, 40, std::nullopt, 12, 16, AtLimit::kReset);
  const TableRules limit_only = Rules(1, std::nullopt, std::nullopt, std::nullopt, 20);
  for (SystemKind kind : kAllSystems) {
    SCOPED_TRACE(Describe(kind, Wheel::SingleZero, 100));
    const std::optional<SessionOdds> exact =
        OddsOfSessionByStates(kind, BetSide::Black, rules, Wheel::SingleZero, 100, {});
    ASSERT_TRUE(exact.has_value());
    EXPECT_GT(exact->Chance(SessionEnd::kTakeProfit).value, 0.05);  // a case that says something
    const SessionOdds sampled =
        OddsOfSessionBySessions(kind, BetSide::Black, rules, Wheel::SingleZero, 100, kSessions, 7);
    EXPECT_EQ(sampled.method, ChainMethod::kMonteCarlo);
    EXPECT_EQ(sampled.sessions, kSessions);
    for (size_t e = 0; e < 5; ++e) {
      const double p = exact->ends[e].value;
      EXPECT_NEAR(sampled.ends[e].value, p, 4 * std::sqrt(p * (1 - p) / kSessions) + 1e-12)
          << SessionEndName(static_cast<SessionEnd>(e));
    }
    EXPECT_NEAR(sampled.final_balance.value, exact->final_balance.value,
                4 * sampled.final_balance.standard_error);
    EXPECT_NEAR(sampled.turnover.value, exact->turnover.value, 4 * sampled.turnover.standard_error);
    EXPECT_LE(sampled.turnover.low, sampled.turnover.value);
    EXPECT_GE(sampled.turnover.high, sampled.turnover.value);

    const std::optional<LimitChance> chain =
        ChanceOfLimitByStates(kind, BetSide::Red, limit_only, Wheel::SingleZero, 200, 1 << 20);
    ASSERT_TRUE(chain.has_value());
    const LimitChance estimate = ChanceOfLimitBySessions(kind, BetSide::Red, limit_only,
                                                         Wheel::SingleZero, 200, kSessions, 7);
    const double p = chain->chance.value;
    EXPECT_NEAR(estimate.chance.value, p, 4 * std::sqrt(p * (1 - p) / kSessions) + 1e-12);
  }
}

TEST(SystemChains, PastTheStateBoundAnEstimate) {
  // A labouchere line grows with every loss; a bound of 50 states is soon passed.
  const TableRules rules = Rules(1, 200, std::nullopt, 50, 1000);
  ChainOptions options;
  options.max_system_states = 50;
  options.sessions = 2000;
  const LimitChance limit =
      ChanceOfLimit(SystemKind::kLabouchere, BetSide::Red, rules, Wheel::SingleZero, 300, options);
  EXPECT_EQ(limit.method, ChainMethod::kMonteCarlo);
  EXPECT_EQ(limit.sessions, 2000);
  EXPECT_LT(limit.chance.low, limit.chance.high);
  EXPECT_LE(limit.chance.low, limit.chance.value);
  EXPECT_GE(limit.chance.high, limit.chance.value);
  const SessionOdds odds =
      OddsOfSession(SystemKind::kOscar, BetSide::Red, rules, Wheel::SingleZero, 300, options);
  EXPECT_EQ(odds.method, ChainMethod::kMonteCarlo);

  // The (state, balance) pairs have their own bound.
  options.max_system_states = 1 << 20;
  options.max_chain_states = 100;
  EXPECT_EQ(
      OddsOfSession(SystemKind::kFlat, BetSide::Red, rules, Wheel::SingleZero, 300, options).method,
      ChainMethod::kMonteCarlo);
  options.max_chain_states = 1 << 20;
  EXPECT_EQ(
      OddsOfSession(SystemKind::kFlat, BetSide::Red, rules, Wheel::SingleZero, 300, options).method,
      ChainMethod::kExact);

  // A balance open above, or below, has no exact chain.
  for (const TableRules& open :
       {Rules(1, 100, std::nullopt, std::nullopt), Rules(1, std::nullopt, std::nullopt, 100)}) {
    EXPECT_FALSE(BalanceIsBounded(open));
    EXPECT_FALSE(
        OddsOfSessionByStates(SystemKind::kFlat, BetSide::Red, open, Wheel::SingleZero, 50, {}));
    EXPECT_EQ(
        OddsOfSession(SystemKind::kFlat, BetSide::Red, open, Wheel::SingleZero, 50, options).method,
        ChainMethod::kMonteCarlo);
  }
}

// Martingale at a limit of 100 that stops the session, with a bankroll of
// 200 and no take-profit, over 250 spins: once estimated, now exact, and
// inside the interval of the estimate it replaced.
TEST(OddsOfSession, ALimitWithAPolicyBoundsTheBalance) {
  const TableRules rules = Rules(1, 200, std::nullopt, std::nullopt, 100, AtLimit::kStop);
  EXPECT_TRUE(BalanceIsBounded(rules));
  const SessionOdds exact =
      OddsOfSession(SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero, 250);
  ASSERT_EQ(exact.method, ChainMethod::kExact);
  const SessionOdds estimate =
      OddsOfSessionBySessions(SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero, 250,
                              10000, kDefaultChainSeed);
  for (const SessionEnd end :
       {SessionEnd::kRuined, SessionEnd::kLimit, SessionEnd::kResultsUsedUp}) {
    SCOPED_TRACE(std::string(SessionEndName(end)));
    // Wilson's lower end for no session is 0 but for rounding.
    EXPECT_GE(exact.Chance(end).value + 1e-15, estimate.Chance(end).low);
    EXPECT_LE(exact.Chance(end).value, estimate.Chance(end).high);
  }
  EXPECT_GE(exact.final_balance.value, estimate.final_balance.low);
  EXPECT_LE(exact.final_balance.value, estimate.final_balance.high);
  EXPECT_GE(exact.turnover.value, estimate.turnover.low);
  EXPECT_LE(exact.turnover.value, estimate.turnover.high);
  // Before the limit stops it, martingale stakes 1, 2, ..., 64 after six
  // losses in a row, whose sum, 127, the bankroll of 200 covers: no session
  // is ruined, and the house edge is all of the expected result.
  EXPECT_EQ(exact.Chance(SessionEnd::kRuined).value, 0.0);
  EXPECT_NEAR(exact.final_balance.value, -exact.turnover.value / 37, 1e-9 * exact.turnover.value);

  // Without a policy the limit caps nothing, and the balance stays open.
  TableRules no_policy = rules;
  no_policy.at_limit = AtLimit::kNone;
  EXPECT_FALSE(BalanceIsBounded(no_policy));
  EXPECT_FALSE(OddsOfSessionByStates(SystemKind::kMartingale, BetSide::Red, no_policy,
                                     Wheel::SingleZero, 250, {}));
  // n times the limit past the bound on (state, balance) pairs: estimated.
  ChainOptions small;
  small.max_chain_states = 1000;
  small.sessions = 100;
  EXPECT_EQ(
      OddsOfSession(SystemKind::kMartingale, BetSide::Red, rules, Wheel::SingleZero, 250, small)
          .method,
      ChainMethod::kMonteCarlo);
}

// Past the memory an exact chain may take, the answer is estimated, and the
// search stops before it.
TEST(SystemChains, PastTheMemoryBudgetAnEstimate) {
  const TableRules rules = Rules(1, 100, std::nullopt, 100);
  ChainOptions options;
  options.max_system_states = int64_t{1} << 24;
  options.sessions = 200;
  options.max_bytes = int64_t{4} << 20;
  EXPECT_FALSE(OddsOfSessionByStates(SystemKind::kLabouchere, BetSide::Red, rules,
                                     Wheel::SingleZero, 2000, options));
  EXPECT_EQ(
      OddsOfSession(SystemKind::kLabouchere, BetSide::Red, rules, Wheel::SingleZero, 2000, options)
          .method,
      ChainMethod::kMonteCarlo);
  TableRules limit;
  limit.table_limit = int64_t{1} << 40;
  EXPECT_FALSE(ChanceOfLimitByStates(SystemKind::kOscar, BetSide::Red, limit, Wheel::SingleZero,
                                     2000, options.max_system_states, nullptr, options.max_bytes));
  // A small chain fits as before.
  EXPECT_TRUE(OddsOfSessionByStates(SystemKind::kFlat, BetSide::Red, rules, Wheel::SingleZero, 2000,
                                    options));
}

TEST(SystemChains, AnEstimatedChanceOfNoneStillHasAnInterval) {
  // Flat never stakes 2, so no random session reaches a limit of 2.
  const TableRules rules = Rules(1, std::nullopt, std::nullopt, std::nullopt, 2);
  const LimitChance none = ChanceOfLimitBySessions(SystemKind::kFlat, BetSide::Red, rules,
                                                   Wheel::SingleZero, 50, 400, 1);
  EXPECT_EQ(none.chance.value, 0.0);
  EXPECT_EQ(none.chance.low, 0.0);
  // Wilson's upper end for no hit in n: z^2 / (n + z^2).
  EXPECT_NEAR(none.chance.high, 3.8414588206941236 / (400 + 3.8414588206941236), 1e-12);
}

TEST(SystemChains, EstimatesAreFixedByTheirSeed) {
  const TableRules rules = Rules(1, 50, std::nullopt, 10);
  auto estimate = [&](uint64_t seed) {
    return OddsOfSessionBySessions(SystemKind::kDalembert, BetSide::Red, rules, Wheel::SingleZero,
                                   500, 1000, seed);
  };
  EXPECT_EQ(estimate(3).final_balance.value, estimate(3).final_balance.value);
  EXPECT_EQ(estimate(3).turnover.value, estimate(3).turnover.value);
  EXPECT_NE(estimate(3).turnover.value, estimate(4).turnover.value);
}

}  // namespace
}  // namespace tarvik
