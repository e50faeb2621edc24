// The replay under a system and table rules: with no rule, the triangular
// system gives the stepper's rows and the engine's figures bit for bit on
// every sample and on long random records; under rules, hand-worked
// sessions end where and why they should.
#include "analysis/systems/system_replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/systems/progression_stepper.h"
#include "core/progression.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

// Field by field, so a failure names the one figure that differs, and the ending's reason and spin
// are compared along with the figures.
void ExpectSameSummary(const SessionSummary& a, const SessionSummary& b) {
  EXPECT_EQ(a.spins, b.spins);
  EXPECT_EQ(a.wins, b.wins);
  EXPECT_EQ(a.losses, b.losses);
  EXPECT_EQ(a.zeros, b.zeros);
  EXPECT_EQ(a.balance.final, b.balance.final);
  EXPECT_EQ(a.balance.lowest, b.balance.lowest);
  EXPECT_EQ(a.balance.lowest_spin, b.balance.lowest_spin);
  EXPECT_EQ(a.balance.highest, b.balance.highest);
  EXPECT_EQ(a.balance.highest_spin, b.balance.highest_spin);
  EXPECT_EQ(a.drawdown.amount, b.drawdown.amount);
  EXPECT_EQ(a.drawdown.from_spin, b.drawdown.from_spin);
  EXPECT_EQ(a.drawdown.to_spin, b.drawdown.to_spin);
  EXPECT_EQ(a.level.final, b.level.final);
  EXPECT_EQ(a.level.lowest, b.level.lowest);
  EXPECT_EQ(a.level.highest, b.level.highest);
  EXPECT_EQ(a.stake.next, b.stake.next);
  EXPECT_EQ(a.stake.largest, b.stake.largest);
  EXPECT_EQ(a.stake.largest_spin, b.stake.largest_spin);
  EXPECT_EQ(a.stake.turnover, b.stake.turnover);
  EXPECT_EQ(a.runs.longest_losing, b.runs.longest_losing);
  EXPECT_EQ(a.runs.longest_winning, b.runs.longest_winning);
  EXPECT_EQ(a.end.how, b.end.how);
  EXPECT_EQ(a.end.spin, b.end.spin);
}

// The triangular system with no table rule, row by row against the stepper,
// and its summary against the stepper's rows summarised.
void ExpectAsTheStepper(std::span<const int32_t> results) {
  // With TableRules{} no rule can end the session, so Play must return a row for every result; the
  // assertion below stops at the first result that gets none.
  SystemSession session(SystemKind::kTriangular, BetSide::Red, TableRules{});
  ProgressionStepper stepper;
  SummaryBuilder builder;
  for (const int32_t result : results) {
    const std::optional<LedgerRow> row = session.Play(result);
    ASSERT_TRUE(row.has_value());
    const LedgerRow expected = stepper.Play(result);
    // ASSERT rather than EXPECT returns from the helper at the first differing row, so one
    // divergence is not reported again on every later row.
    ASSERT_EQ(*row, expected);
    // The builder is fed the stepper's rows, not the session's, so the summary check sets the
    // session's own Summary against an independent reckoning of the same rows.
    builder.Add(expected);
  }
  // Every result was played and no rule applied, so the session must still be open.
  EXPECT_FALSE(session.ended());
  ExpectSameSummary(session.Summary(), builder.summary());
}

TEST(SystemReplay, TriangularWithoutRulesIsTheEngineOnEverySample) {
  int files = 0;
  // Only .txt files count, and at least five must be found, so an empty or wrong samples directory
  // fails instead of passing with nothing checked.
  for (const auto& entry : std::filesystem::directory_iterator(TARVIK_SAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    auto model = std::make_unique<ModelState>();
    LoadResults(*model, entry.path().string());
    // Only the first ResultCount entries of ResultsTable belong to the record; the span stops
    // there.
    const std::span<const int32_t> results(model->ResultsTable.data(),
                                           static_cast<size_t>(model->ResultCount));
    ExpectAsTheStepper(results);
    // And the engine's own summary, figure for figure.
    ExpectSameSummary(SummariseSystem(results, SystemKind::kTriangular, BetSide::Black, {}),
                      SummariseResults(results, kMaxResults));
  }
  EXPECT_GE(files, 5);
}

TEST(SystemReplay, TriangularWithoutRulesIsTheStepperPastTheEnginesReach) {
  // Values up to 99; those from 37 up count as black.
  ExpectAsTheStepper(testing::RandomResults(21, 60000, 99));
  // A limit with no policy only names a risk, and changes nothing.
  TableRules limit_only;
  // at_limit stays at its default, so the limit only names a risk: the summary must match the
  // engine's even where a stake passes 10.
  limit_only.table_limit = 10;
  const std::vector<int32_t> results = testing::RandomResults(22, 3000, 36);
  ExpectSameSummary(SummariseSystem(results, SystemKind::kTriangular, BetSide::Red, limit_only),
                    SummariseResults(results, kMaxResults));
}

TEST(SystemReplay, FailsAtTheSteppersSpinWhenFiguresLeave64Bits) {
  // Black only, while the bet stays on red: the level climbs by one a spin.
  ProgressionStepper stepper;
  int64_t stepper_spin = 0;
  // The endless loop leaves only through the exception, whose spin() is the spin at which the
  // figures no longer fit in 64 bits.
  try {
    for (;;) stepper.Play(2);
  } catch (const FiguresOutOfRange& stop) {
    stepper_spin = stop.spin();
  }
  // SystemReplay is a separate class from SystemSession, and it must give up at exactly the
  // stepper's spin.
  SystemReplay replay(SystemKind::kTriangular, BetSide::Red, {});
  try {
    for (;;) replay.Play(2);
  } catch (const FiguresOutOfRange& stop) {
    EXPECT_EQ(stop.spin(), stepper_spin);
  }
  // A martingale saturates at 2^60 and fails when it would place that.
  SystemReplay martingale(SystemKind::kMartingale, BetSide::Red, {});
  // Losing every spin, spin n places 2^(n-1); for example spin 3 places 4, so 2^60 is placed at
  // spin 61.
  try {
    for (;;) martingale.Play(2);
  } catch (const FiguresOutOfRange& stop) {
    EXPECT_EQ(stop.spin(), 61);  // 2^60 is the 61st stake
  }
}

struct Session {
  std::vector<int64_t> stakes, balances;
  SessionSummary summary;
};

// Play stops at the first result that gets no row, so the stakes and balances hold only the spins
// played, and the summary is read once play has stopped.
Session Replay(SystemKind kind, const TableRules& rules, const std::vector<int32_t>& results) {
  Session s;
  SystemSession session(kind, BetSide::Red, rules);
  for (const int32_t r : results) {
    const std::optional<LedgerRow> row = session.Play(r);
    if (!row) break;
    s.stakes.push_back(row->stake);
    s.balances.push_back(row->balance);
  }
  s.summary = session.Summary();
  return s;
}

TEST(SystemReplay, RulesEndSessionsWhereAndWhyTheyShould) {
  // Red 1, 3; black 2, 4.
  const std::vector<int32_t> five_losses_then_wins = {2, 4, 0, 2, 4, 1, 3, 1, 3};
  TableRules none;
  TableRules unit;
  unit.unit = 5;
  TableRules bankroll;
  bankroll.bankroll = 20;  // 1 2 4 8 lose 15; 16 > 5 left
  TableRules capped;
  capped.table_limit = 6;
  // Past 6 the stake is capped at 6 while the system goes on doubling, so the win on spin 6 still
  // places only 6, which takes the balance from -19 to -13.
  capped.at_limit = AtLimit::kCap;
  TableRules reset = capped;
  // The 8 that spin 4 asks for is past 6, so the system goes back to 1; the win on spin 6 then
  // places 4, from -10 to -6.
  reset.at_limit = AtLimit::kReset;
  TableRules stop = capped;
  stop.at_limit = AtLimit::kStop;
  TableRules stop_loss;
  // The balance reaches -7 on spin 3; equality is enough, so the session ends there with 8 as the
  // next stake.
  stop_loss.stop_loss = 7;
  TableRules take_profit;
  // A flat bet on this record never climbs above -1, so the take-profit is never reached and every
  // result is played.
  take_profit.take_profit = 3;
  TableRules too_poor;
  // Labouchere's first stake of 5 is more than the bankroll of 4 covers, so nothing is played and
  // the session ends at spin 0.
  too_poor.bankroll = 4;
  const struct {
    const char* name;
    SystemKind kind;
    const TableRules& rules;
    std::vector<int64_t> stakes, balances;
    SessionEnd how;
    int64_t end_spin;
    int64_t next_stake;
  } cases[] = {
      {"no rule",
       SystemKind::kMartingale,
       none,
       {1, 2, 4, 8, 16, 32, 1, 1, 1},
       {-1, -3, -7, -15, -31, 1, 2, 3, 4},
       SessionEnd::kResultsUsedUp,
       9,
       1},
      {"unit",
       SystemKind::kMartingale,
       unit,
       {5, 10, 20, 40, 80, 160, 5, 5, 5},
       {-5, -15, -35, -75, -155, 5, 10, 15, 20},
       SessionEnd::kResultsUsedUp,
       9,
       5},
      {"ruined before the fifth bet",
       SystemKind::kMartingale,
       bankroll,
       {1, 2, 4, 8},
       {-1, -3, -7, -15},
       SessionEnd::kRuined,
       4,
       16},
      {"cap",
       SystemKind::kMartingale,
       capped,
       {1, 2, 4, 6, 6, 6, 1, 1, 1},
       {-1, -3, -7, -13, -19, -13, -12, -11, -10},
       SessionEnd::kResultsUsedUp,
       9,
       1},
      {"reset",
       SystemKind::kMartingale,
       reset,
       {1, 2, 4, 1, 2, 4, 1, 1, 1},
       {-1, -3, -7, -8, -10, -6, -5, -4, -3},
       SessionEnd::kResultsUsedUp,
       9,
       1},
      {"stop at the limit",
       SystemKind::kMartingale,
       stop,
       {1, 2, 4},
       {-1, -3, -7},
       SessionEnd::kLimit,
       3,
       8},
      {"stop-loss at -7 exactly",
       SystemKind::kMartingale,
       stop_loss,
       {1, 2, 4},
       {-1, -3, -7},
       SessionEnd::kStopLoss,
       3,
       8},
      {"take-profit at +3 exactly",
       SystemKind::kFlat,
       take_profit,
       {1, 1, 1, 1, 1, 1, 1, 1, 1},
       {-1, -2, -3, -4, -5, -4, -3, -2, -1},
       SessionEnd::kResultsUsedUp,
       9,
       1},
      {"ruined before the first bet",
       SystemKind::kLabouchere,
       too_poor,
       {},
       {},
       SessionEnd::kRuined,
       0,
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Session s = Replay(c.kind, c.rules, five_losses_then_wins);
    EXPECT_EQ(s.stakes, c.stakes);
    EXPECT_EQ(s.balances, c.balances);
    EXPECT_EQ(s.summary.end.how, c.how);
    EXPECT_EQ(s.summary.end.spin, c.end_spin);
    // The summary counts exactly the spins up to the one that ended the session.
    EXPECT_EQ(s.summary.spins, c.end_spin);
    EXPECT_EQ(s.summary.stake.next, c.next_stake);
  }
  // Take-profit reached: +3 after three wins in a row.
  const Session won = Replay(SystemKind::kFlat, take_profit, {1, 3, 2, 1, 3, 1, 1});
  // Win, win, loss, win, win gives +1, +2, +1, +2, +3, and +3 ends the session at spin 5, so the
  // last two results are never played.
  EXPECT_EQ(won.balances, (std::vector<int64_t>{1, 2, 1, 2, 3}));
  EXPECT_EQ(won.summary.end.how, SessionEnd::kTakeProfit);
  EXPECT_EQ(won.summary.end.spin, 5);
}

// Flat on black with a stop-loss of 3: red loses, the zero loses and red loses again, giving -1,
// -2 and -3, and equality ends the session on the third row.
TEST(SystemReplay, TheRowThatEndsASessionSaysWhy) {
  TableRules rules;
  rules.stop_loss = 3;
  SystemReplay replay(SystemKind::kFlat, BetSide::Black, rules);
  const std::optional<LedgerRow> first = replay.Play(1);  // red: lost
  ASSERT_TRUE(first);
  EXPECT_EQ(first->side, BetSide::Black);
  EXPECT_EQ(first->outcome, Outcome::Lost);
  EXPECT_EQ(first->ended, std::nullopt);
  replay.Play(0);
  const std::optional<LedgerRow> third = replay.Play(3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->ended, SessionEnd::kStopLoss);
  // Once a session has ended, Play returns no row and the spin count stays where it was.
  EXPECT_EQ(replay.Play(2), std::nullopt);
  EXPECT_EQ(replay.spins(), 3);
}

TEST(Summary, ExpectedLossIsTurnoverTimesTheHouseEdge) {
  SessionSummary s;
  // 37 × 38 = 1406 divides by both 37 and 38: 1406/37 is 38 on the single-zero wheel, and 1406 ×
  // 2/38 is 74 on the double-zero wheel, so both come out whole and can be compared exactly.
  s.stake.turnover = 37 * 38;
  EXPECT_EQ(ExpectedLoss(s, Wheel::SingleZero), 38.0);
  EXPECT_EQ(ExpectedLoss(s, Wheel::DoubleZero), 74.0);
}

}  // namespace
}  // namespace tarvik
