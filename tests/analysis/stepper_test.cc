// The stepper that plays records of any length against the engine itself:
// on random files within the engine's reach, and on 25000 results replayed
// through the engine in parts, each part started from where the last ended.
#include "analysis/systems/progression_stepper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "analysis/session/ledger.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

std::vector<LedgerRow> StepperRows(std::span<const int32_t> results) {
  ProgressionStepper stepper;
  std::vector<LedgerRow> rows;
  for (const int32_t r : results) rows.push_back(stepper.Play(r));
  return rows;
}

TEST(ProgressionStepper, MatchesTheEngineOnRandomFiles) {
  std::mt19937 random(9);
  for (int round = 0; round < 100; ++round) {
    // Values up to 99; those from 37 up count as black.
    const std::vector<int32_t> results =
        testing::RandomResults(random(), round == 0 ? kMaxResults : random() % 2000, 99);
    std::vector<LedgerRow> engine;
    ReplayLedger(results, kMaxResults, [&](const LedgerRow& row) { engine.push_back(row); });
    ASSERT_EQ(StepperRows(results), engine) << "round " << round;
  }
}

TEST(ProgressionStepper, MatchesTheEngineInPartsPastItsTable) {
  // Wheel numbers only: the level of each part must stay within the range a
  // load can reach, which is all the engine's stake table covers.
  const std::vector<int32_t> results = testing::RandomResults(10, 25000, 36);
  const std::vector<LedgerRow> stepped = StepperRows(results);

  std::vector<LedgerRow> engine;
  int64_t balance = 0;
  int32_t level = 1;
  for (size_t start = 0; start < results.size(); start += kMaxResults) {
    const size_t count = std::min<size_t>(kMaxResults, results.size() - start);
    auto model = std::make_unique<ModelState>();
    std::copy_n(results.begin() + static_cast<ptrdiff_t>(start), count,
                model->ResultsTable.begin());
    model->ResultCount = static_cast<int32_t>(count);
    model->Loaded = true;
    ResetModel(*model);
    // Go on from where the last part ended.
    model->Statistics.Balance = balance;
    model->Statistics.Level = level;
    model->Statistics.Stake = model->StakeTable.At(level);
    LedgerRecorder recorder([&](const LedgerRow& row) {
      LedgerRow shifted = row;
      shifted.spin += static_cast<int64_t>(start);
      engine.push_back(shifted);
    });
    PlayAllSpins(*model, recorder);
    balance = model->Statistics.Balance;
    level = model->Statistics.Level;
  }
  ASSERT_EQ(engine.size(), results.size());
  EXPECT_EQ(stepped, engine);
}

TEST(ProgressionStepper, StopsBeforeTheBalanceLeaves64Bits) {
  // Losses only: after k spins the balance is -(1 + 3 + ... + T(k)), the sum
  // of the first k triangular numbers, k(k + 1)(k + 2) / 6.
  __extension__ typedef __int128 Wide;
  int64_t first_past = 0;
  for (Wide k = 1;; ++k) {
    if (k * (k + 1) * (k + 2) / 6 > ProgressionStepper::kLargestBalance) {
      first_past = static_cast<int64_t>(k);
      break;
    }
  }
  ProgressionStepper stepper;
  int64_t spin = 0;
  try {
    for (spin = 1; spin <= first_past; ++spin) {
      const LedgerRow row = stepper.Play(2);  // black, while the bet stays on red
      ASSERT_EQ(row.outcome, Outcome::Lost);
    }
    FAIL() << "no stop after " << first_past << " losses";
  } catch (const FiguresOutOfRange& stop) {
    EXPECT_EQ(stop.spin(), first_past);
    EXPECT_EQ(spin, first_past);
  }
}

}  // namespace
}  // namespace tarvik
