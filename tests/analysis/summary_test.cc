// The ledger and the summary: hand-checked sessions, and random sessions
// against the engine's own statistics and a literal reading of each figure.
#include "analysis/session/summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "analysis/session/ledger.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

// Holds one hand-worked session in the order of the aggregate initializers below: counts, balance
// figures with the spins where they occur, the largest fall with its bounding spins, the level
// range, then stake figures and the longest runs. Spin 0 means the start, at balance 0, before any
// result.
struct Expected {
  int64_t spins, wins, losses, zeros;
  int64_t final_balance, lowest, lowest_spin, highest, highest_spin;
  int64_t drawdown, from_spin, to_spin;
  int64_t level, level_lowest, level_highest;
  int64_t next_stake, largest_stake, largest_spin, turnover;
  int64_t longest_losing, longest_winning;
};

// Compares each figure on its own so a failure names the one that differs.
void ExpectSummary(const SessionSummary& s, const Expected& e) {
  EXPECT_EQ(s.spins, e.spins);
  EXPECT_EQ(s.wins, e.wins);
  EXPECT_EQ(s.losses, e.losses);
  EXPECT_EQ(s.zeros, e.zeros);
  EXPECT_EQ(s.balance.final, e.final_balance);
  EXPECT_EQ(s.balance.lowest, e.lowest);
  EXPECT_EQ(s.balance.lowest_spin, e.lowest_spin);
  EXPECT_EQ(s.balance.highest, e.highest);
  EXPECT_EQ(s.balance.highest_spin, e.highest_spin);
  EXPECT_EQ(s.drawdown.amount, e.drawdown);
  EXPECT_EQ(s.drawdown.from_spin, e.from_spin);
  EXPECT_EQ(s.drawdown.to_spin, e.to_spin);
  EXPECT_EQ(s.level.final, e.level);
  EXPECT_EQ(s.level.lowest, e.level_lowest);
  EXPECT_EQ(s.level.highest, e.level_highest);
  EXPECT_EQ(s.stake.next, e.next_stake);
  EXPECT_EQ(s.stake.largest, e.largest_stake);
  EXPECT_EQ(s.stake.largest_spin, e.largest_spin);
  EXPECT_EQ(s.stake.turnover, e.turnover);
  EXPECT_EQ(s.runs.longest_losing, e.longest_losing);
  EXPECT_EQ(s.runs.longest_winning, e.longest_winning);
}

// In the worked example, bets start on red at level 1 with stakes 1, 3, 6: losses on 15 and 4 and
// then a zero take the balance to -10 at spin 3, three wins bring it to 0 and cross to black, spin
// 7 loses, and two wins end at 3 on level 1; turnover is 1+3+6+6+3+1+1+3+1 = 25. Ties go to the
// earliest spin, and a zero counts in a losing run.
TEST(Summary, HandCheckedSessions) {
  struct Case {
    const char* name;
    std::vector<int32_t> results;
    Expected expected;
  };
  // Red: 1, 3, 19, 32; black: 2, 4, 15.
  const Case cases[] = {
      {"worked example", {15, 4, 0, 32, 19, 1, 3, 2, 4}, {9, 5, 3,  1, 3, -10, 3, 3,  9, 10, 0,
                                                          3, 1, -2, 3, 1, 6,   3, 25, 3, 3}},
      {"a fall that starts at B0", {15}, {1, 0, 1, 0, -1, -1, 1, 0, 0, 1, 0,
                                          1, 2, 1, 2, 3,  1,  1, 1, 1, 0}},
      {"two equal falls: the earliest", {2, 1, 2, 1}, {4, 2, 2, 0, 4, -1, 1, 4, 4, 1, 0,
                                                       1, 1, 1, 2, 1, 3,  2, 8, 1, 1}},
      {"two equal lows: the first; the fall from a later high",
       {2, 1, 0, 0, 0},
       {5, 1, 1, 3, -1, -1, 1, 2, 2, 3, 2, 5, 1, 1, 2, 1, 3, 2, 7, 3, 1}},
      {"only zeros", {0, 0, 0}, {3, 0, 0, 3, -3, -3, 3, 0, 0, 3, 0, 3, 1, 1, 1, 1, 1, 1, 3, 3, 0}},
      {"never falls", {1}, {1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, -1, -1, 1, 1, 1, 1, 1, 0, 1}},
      {"an empty file", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // kMaxResults as the limit lets every result of each case be played.
    ExpectSummary(SummariseResults(c.results, kMaxResults), c.expected);
  }
}

// A row whose stake would take the turnover past 2^63 is refused whole: the
// summary stays that of the spins before, which a cut session reports.
TEST(Summary, ARowPastTheTurnoversRangeLeavesTheSummaryAsItWas) {
  // Two stakes of 2^62 sum to 2^63, one past the largest int64, so the second row's stake cannot
  // join the turnover.
  constexpr int64_t kHuge = int64_t{1} << 62;
  SummaryBuilder builder(1, kHuge);
  LedgerRow first;
  first.spin = 1;
  first.result = 5;
  first.colour = ResultColour::Red;
  first.stake = kHuge;
  first.outcome = Outcome::Won;
  first.balance = kHuge;
  first.level = 1;
  builder.Add(first, kHuge);
  const SessionSummary before = builder.summary();
  LedgerRow second = first;
  second.spin = 2;
  second.outcome = Outcome::Lost;
  second.balance = 0;
  // The refusal leaves no field changed: spins, losses, turnover, balance and the losing run below
  // still show only the first row.
  EXPECT_THROW(builder.Add(second, kHuge), FiguresOutOfRange);
  const SessionSummary after = builder.summary();
  EXPECT_EQ(after.spins, 1);
  EXPECT_EQ(after.losses, before.losses);
  EXPECT_EQ(after.stake.turnover, kHuge);
  EXPECT_EQ(after.balance.final, kHuge);
  EXPECT_EQ(after.runs.longest_losing, before.runs.longest_losing);
}

TEST(Ledger, WorkedExampleRows) {
  std::vector<LedgerRow> rows;
  const std::vector<int32_t> results = {15, 4, 0, 32, 19, 1, 3, 2, 4};
  // A limit of 4 stops the replay after four rows, although nine results are given.
  ReplayLedger(results, 4, [&rows](const LedgerRow& row) { rows.push_back(row); });
  using enum ResultColour;
  // Each row holds spin, result, colour, side bet, stake, outcome, then the balance and level
  // after the spin; the level goes to 2 and 3, holds through the zero, and the win at spin 4
  // brings it back to 2.
  const std::vector<LedgerRow> expected = {
      {1, 15, Black, BetSide::Red, 1, Outcome::Lost, -1, 2, std::nullopt},
      {2, 4, Black, BetSide::Red, 3, Outcome::Lost, -4, 3, std::nullopt},
      {3, 0, Zero, BetSide::Red, 6, Outcome::Zero, -10, 3, std::nullopt},
      {4, 32, Red, BetSide::Red, 6, Outcome::Won, -4, 2, std::nullopt},
  };
  EXPECT_EQ(rows, expected);

  rows.clear();
  ReplayLedger(results, kMaxResults, [&rows](const LedgerRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 9u);
  // Spin 7 bets on black after the win at level 1 crossed zero, and loses.
  EXPECT_EQ(rows[6],
            (LedgerRow{7, 3, Red, BetSide::Black, 1, Outcome::Lost, -1, -2, std::nullopt}));
}

// Discards the engine's output so PlaySpins can run with no screen attached.
class NullDisplay : public Display {
 public:
  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override {}
};

TEST(Summary, AgreesWithEngineAndDefinitionsOnRandomSessions) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // Rounds before 190 use records of 0 to 299 results so the quadratic drawdown check runs; the
    // last ten use kMaxResults results.
    const int count = round < 190 ? static_cast<int>(random() % 300) : kMaxResults;
    // Mostly wheel numbers, with a few values a lenient file can yield above 36.
    const std::vector<int32_t> results = testing::RandomResults(random(), count, 40);
    // Every third round plays the whole record; the rest stop after a random number of spins from
    // 0 to count, which also covers the empty session.
    const int32_t spins = round % 3 == 0 ? count : static_cast<int32_t>(random() % (count + 1));
    SCOPED_TRACE(::testing::Message() << "round " << round << ", " << spins << " spins");

    std::vector<LedgerRow> rows;
    SummaryBuilder builder;
    // The same rows feed both the list and the builder, so the literal checks below read exactly
    // what the summary was built from.
    ReplayLedger(results, spins, [&](const LedgerRow& row) {
      rows.push_back(row);
      builder.Add(row);
    });
    const SessionSummary& s = builder.summary();
    ASSERT_EQ(static_cast<int32_t>(rows.size()), spins);

    // The engine, played on its own.
    auto model = std::make_unique<ModelState>();
    std::copy(results.begin(), results.end(), model->ResultsTable.begin());
    model->ResultCount = count;
    model->Loaded = true;
    ResetModel(*model);
    NullDisplay display;
    PlaySpins(*model, display, spins);
    const SpinStatistics& e = model->Statistics;
    EXPECT_EQ(s.spins, model->SpinsPlayed);
    EXPECT_EQ(s.balance.final, e.Balance);
    EXPECT_EQ(s.balance.lowest, e.BalanceMin);
    EXPECT_EQ(s.balance.highest, e.BalanceMax);
    EXPECT_EQ(s.level.final, e.Level);
    EXPECT_EQ(s.level.lowest, e.LevelMin);
    EXPECT_EQ(s.level.highest, e.LevelMax);
    EXPECT_EQ(s.stake.next, e.Stake);
    // With no spin played the summary's largest stake is 0, so the engine's StakeMax is compared
    // only once a spin was placed.
    EXPECT_EQ(s.stake.largest, spins > 0 ? e.StakeMax : 0);
    if (spins > 0) {
      EXPECT_EQ(rows.back().spin, model->SpinsPlayed);
      EXPECT_EQ(rows.back().balance, e.Balance);
      EXPECT_EQ(rows.back().level, e.Level);
    }

    // Each figure read literally off the rows.
    std::vector<int64_t> balance = {0};
    int64_t turnover = 0, wins = 0, losses = 0, zeros = 0;
    for (const LedgerRow& row : rows) {
      balance.push_back(row.balance);
      turnover += row.stake;
      wins += row.outcome == Outcome::Won;
      losses += row.outcome == Outcome::Lost;
      zeros += row.outcome == Outcome::Zero;
      // balance holds the starting 0 at index 0, so the entry before this row's is the balance
      // just before its spin.
      const int64_t before = balance[balance.size() - 2];
      // A zero takes the stake like a loss; only a win adds it.
      EXPECT_EQ(row.balance - before, row.outcome == Outcome::Won ? row.stake : -row.stake);
    }
    EXPECT_EQ(s.stake.turnover, turnover);
    EXPECT_EQ(s.wins, wins);
    EXPECT_EQ(s.losses, losses);
    EXPECT_EQ(s.zeros, zeros);
    if (count <= 300) {  // quadratic: the definition as it reads
      int64_t amount = 0, from = 0, to = 0;
      for (size_t t = 0; t < balance.size(); ++t) {
        for (size_t h = 0; h <= t; ++h) {
          // Strict > keeps the first pair found, the earliest end spin and then the earliest
          // start, among falls of equal size, matching the tie rule of the hand-checked cases.
          if (balance[h] - balance[t] > amount) {
            amount = balance[h] - balance[t];
            from = static_cast<int64_t>(h);
            to = static_cast<int64_t>(t);
          }
        }
      }
      EXPECT_EQ(s.drawdown.amount, amount);
      EXPECT_EQ(s.drawdown.from_spin, from);
      EXPECT_EQ(s.drawdown.to_spin, to);
    }
    // min_element and max_element return the first of equal values, so ties go to the earliest
    // spin, with index 0 standing for the start.
    const auto lowest = std::min_element(balance.begin(), balance.end());
    EXPECT_EQ(s.balance.lowest_spin, lowest - balance.begin());
    const auto highest = std::max_element(balance.begin(), balance.end());
    EXPECT_EQ(s.balance.highest_spin, highest - balance.begin());
    int64_t losing = 0, winning = 0, longest_losing = 0, longest_winning = 0;
    for (const LedgerRow& row : rows) {
      // A zero extends the losing run and breaks the winning run, just as a loss does.
      losing = row.outcome == Outcome::Won ? 0 : losing + 1;
      winning = row.outcome == Outcome::Won ? winning + 1 : 0;
      longest_losing = std::max(longest_losing, losing);
      longest_winning = std::max(longest_winning, winning);
    }
    EXPECT_EQ(s.runs.longest_losing, longest_losing);
    EXPECT_EQ(s.runs.longest_winning, longest_winning);
  }
}

}  // namespace
}  // namespace tarvik
