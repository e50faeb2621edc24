// The progression engine: the worked example spin by spin, the batch
// operations, the limits of level and balance, and loading.
#include "core/progression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

// Records what the engine reports: the history newest first, and how often
// it asked for a refresh.
class RecordingDisplay : public Display {
 public:
  // emplace_front builds a std::string from the view, so each row keeps its own copy and the deque
  // holds the most recent spin at index 0.
  void InsertHistoryLine(std::string_view text) override { rows.emplace_front(text); }
  void RefreshDisplay() override { ++refreshes; }

  std::deque<std::string> rows;
  // Counts every RefreshDisplay call; the tests compare it with the spins played to show one
  // refresh per spin, plus one for each call that finds no spin left.
  int refreshes = 0;
};

// A model as a successful load of these results leaves it.
std::unique_ptr<ModelState> LoadedModel(const std::vector<int32_t>& results) {
  auto model = std::make_unique<ModelState>();
  // The results must fit into ResultsTable; the copy starts at its first slot and leaves the
  // remaining slots as make_unique left them.
  std::copy(results.begin(), results.end(), model->ResultsTable.begin());
  model->ResultCount = static_cast<int32_t>(results.size());
  model->Loaded = true;
  // ResetModel runs after ResultCount and Loaded are set and gives the same starting statistics
  // that LoadResults leaves: SpinsPlayed 0 and a first bet of 1 on red.
  ResetModel(*model);
  return model;
}

// The stake for a level of magnitude n, e.g. Triangular(4) = 10; the engine's stake table is
// expected to match it.
int64_t Triangular(int64_t n) { return n * (n + 1) / 2; }

TEST(PlaySpin, WorkedExampleSpinBySpin) {
  struct Row {
    int32_t result;
    SpinStatistics after;
  };
  // Each row holds the statistics after its spin. Spin 1: 15 is black, so the opening bet of 1 on
  // red loses, giving balance -1, level 2 and next stake 3. Spin 2: 4 is black, 3 more is lost,
  // giving balance -4, level 3 and stake 6. The zero then costs 6 without changing the level. A
  // red win at level 1 (spin 6) flips the level to -1, which is a bet on black.
  const Row rows[] = {
      {15, {-1, -1, 0, 2, 1, 2, 3, 1, 1}},   {4, {-4, -4, 0, 3, 1, 3, 6, 1, 3}},
      {0, {-10, -10, 0, 3, 1, 3, 6, 1, 6}},  {32, {-4, -10, 0, 2, 1, 3, 3, 1, 6}},
      {19, {-1, -10, 0, 1, 1, 3, 1, 1, 6}},  {1, {0, -10, 0, -1, -1, 3, 1, 1, 6}},
      {3, {-1, -10, 0, -2, -2, 3, 3, 1, 6}}, {2, {2, -10, 2, -1, -2, 3, 1, 1, 6}},
      {4, {3, -10, 3, 1, -2, 3, 1, 1, 6}},
  };
  std::vector<int32_t> results;
  for (const Row& row : rows) results.push_back(row.result);
  const auto model = LoadedModel(results);
  RecordingDisplay display;

  int spin = 0;
  for (const Row& row : rows) {
    ++spin;
    PlaySpin(*model, display);
    EXPECT_EQ(model->Statistics, row.after) << "after spin " << spin;
    EXPECT_EQ(model->SpinsPlayed, spin);
    // One refresh and one history row for each spin played.
    EXPECT_EQ(display.refreshes, spin);
    EXPECT_EQ(display.rows.size(), static_cast<size_t>(spin));
  }
  // Newest first: red results have no indent, the zero has 9 spaces and black results have 15.
  const std::deque<std::string> history = {std::string(15, ' ') + "4",
                                           std::string(15, ' ') + "2",
                                           "3",
                                           "1",
                                           "19",
                                           "32",
                                           std::string(9, ' ') + "0",
                                           std::string(15, ' ') + "4",
                                           std::string(15, ' ') + "15"};
  EXPECT_EQ(display.rows, history);

  // The tenth spin finds the results used up: it only refreshes.
  PlaySpin(*model, display);
  EXPECT_EQ(model->SpinsPlayed, 9);
  EXPECT_EQ(model->Statistics, rows[8].after);
  EXPECT_EQ(display.rows, history);
  EXPECT_EQ(display.refreshes, 10);
}

TEST(PlaySpin, FirstBetIsOneOnRed) {
  struct Case {
    int32_t result;
    int64_t balance;
    int32_t level;
  };
  // Only a red number wins the opening red bet. A zero loses the stake and keeps level 1, while
  // black numbers and out-of-range values such as 37 or 99 lose and raise the level to 2.
  const Case cases[] = {{1, 1, -1}, {0, -1, 1}, {2, -1, 2}, {37, -1, 2}, {99, -1, 2}};
  for (const Case& c : cases) {
    const auto model = LoadedModel({c.result});
    RecordingDisplay display;
    PlaySpin(*model, display);
    EXPECT_EQ(model->Statistics.Balance, c.balance) << "result " << c.result;
    EXPECT_EQ(model->Statistics.Level, c.level) << "result " << c.result;
  }
}

TEST(PlaySpin, DoesNothingBeforeALoad) {
  ModelState model;
  RecordingDisplay display;
  // Without Loaded set, each play call returns without touching the model or the display, not even
  // with a refresh.
  PlaySpin(model, display);
  PlaySpins(model, display, 50);
  PlayAllSpins(model, display);
  EXPECT_EQ(model.SpinsPlayed, 0);
  EXPECT_EQ(model.Statistics, SpinStatistics{});
  EXPECT_TRUE(display.rows.empty());
  EXPECT_EQ(display.refreshes, 0);
}

TEST(PlaySpin, FileWithoutResultsOnlyRefreshes) {
  const auto model = LoadedModel({});
  RecordingDisplay display;
  PlaySpins(*model, display, 3);
  PlayAllSpins(*model, display);
  EXPECT_EQ(model->SpinsPlayed, 0);
  EXPECT_TRUE(display.rows.empty());
  // PlaySpins(3) refreshes once per requested spin and PlayAllSpins once, giving 3 + 1 = 4.
  EXPECT_EQ(display.refreshes, 4);
}

TEST(PlayAllSpins, PlaysToTheEndThenOnlyRefreshes) {
  const auto model = LoadedModel({15, 4, 0, 32, 19});
  RecordingDisplay display;
  PlaySpins(*model, display, 2);
  PlayAllSpins(*model, display);
  EXPECT_EQ(model->SpinsPlayed, 5);
  EXPECT_EQ(display.rows.size(), 5u);
  // The two spins plus the three that PlayAllSpins finds left give five rows and five refreshes.
  EXPECT_EQ(display.refreshes, 5);

  const SpinStatistics at_end = model->Statistics;
  PlayAllSpins(*model, display);
  PlaySpins(*model, display, 3);
  EXPECT_EQ(model->SpinsPlayed, 5);
  EXPECT_EQ(model->Statistics, at_end);
  EXPECT_EQ(display.rows.size(), 5u);
  // With the results used up, PlayAllSpins refreshes once and PlaySpins(3) three times: 5 + 1 + 3
  // = 9.
  EXPECT_EQ(display.refreshes, 9);
}

TEST(PlaySpin, ARefusedHistoryRowStopsTheSpinAfterCounting) {
  class FullDisplay : public Display {
   public:
    void InsertHistoryLine(std::string_view) override {
      throw std::runtime_error("Unable to insert a line");
    }
    void RefreshDisplay() override { ++refreshes; }
    int refreshes = 0;
  } display;
  const auto model = LoadedModel({15, 4});
  const SpinStatistics before = model->Statistics;
  // The throw leaves PlaySpins, so the second spin never starts.
  EXPECT_THROW(PlaySpins(*model, display, 2), std::runtime_error);
  // The spin is counted before its row is refused, yet the statistics stay as before and no
  // refresh happens.
  EXPECT_EQ(model->SpinsPlayed, 1);
  EXPECT_EQ(model->Statistics, before);
  EXPECT_EQ(display.refreshes, 0);
}

TEST(ClassifyResult, RedBlackAndZero) {
  const std::vector<int32_t> red = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                    19, 21, 23, 25, 27, 30, 32, 34, 36};
  for (int32_t r = 0; r <= 36; ++r) {
    const bool is_red = std::find(red.begin(), red.end(), r) != red.end();
    const ResultColour expected =
        r == 0 ? ResultColour::Zero : (is_red ? ResultColour::Red : ResultColour::Black);
    EXPECT_EQ(ClassifyResult(r), expected) << r;
  }
  // Values outside 0..36, negatives included, fall through to Black.
  for (int32_t r : {37, 38, 99, 255, -1, -36})
    EXPECT_EQ(ClassifyResult(r), ResultColour::Black) << r;
}

TEST(HistoryLine, IndentsBlackAndZero) {
  // The indent follows ClassifyResult, so out-of-range values like 99 and -7 get the 15-space
  // black indent.
  const std::pair<int32_t, std::string> cases[] = {
      {32, "32"},
      {1, "1"},
      {0, std::string(9, ' ') + "0"},
      {4, std::string(15, ' ') + "4"},
      {99, std::string(15, ' ') + "99"},
      {-7, std::string(15, ' ') + "-7"},
  };
  for (const auto& [result, text] : cases) EXPECT_EQ(HistoryLine(result).text(), text);
}

TEST(BuildStakeTable, TriangularNumbersOverEveryReachableLevel) {
  ModelState model;
  BuildStakeTable(model);
  // The table is indexed by signed level and holds Triangular(|level|); the cast at ±kMaxLevel
  // expects that stake to fit in int32_t.
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 0},
      {1, 1},
      {-1, 1},
      {2, 3},
      {-3, 6},
      {4, 10},
      {1000, 500500},
      {-1000, 500500},
      {kMaxLevel, static_cast<int32_t>(Triangular(kMaxLevel))},
      {-kMaxLevel, static_cast<int32_t>(Triangular(kMaxLevel))},
  };
  for (const auto& [level, stake] : cases) EXPECT_EQ(model.StakeTable.At(level), stake) << level;
}

// 1200 losses take the level past the old limit of 1000; the stake follows
// the same formula and nothing is clamped.
TEST(PlaySpin, LongLosingRunGoesPastLevelThousand) {
  // Result 2 is black, so the red bet loses every time. The loss at level k costs Triangular(k)
  // and raises the level by one, ending at 1201 with a next stake of Triangular(1201), while the
  // largest stake actually placed stays Triangular(1200).
  const auto model = LoadedModel(std::vector<int32_t>(1200, 2));
  RecordingDisplay display;
  PlayAllSpins(*model, display);
  int64_t lost = 0;
  // The sum of the stakes lost at levels 1 to 1200.
  for (int level = 1; level <= 1200; ++level) lost += Triangular(level);
  const SpinStatistics& s = model->Statistics;
  EXPECT_EQ(s.Level, 1201);
  EXPECT_EQ(s.LevelMax, 1201);
  EXPECT_EQ(s.Stake, Triangular(1201));
  EXPECT_EQ(s.StakeMax, Triangular(1200));
  EXPECT_EQ(s.Balance, -lost);
  EXPECT_EQ(s.BalanceMin, -lost);
}

// A long run of losses on black, then thousands of zeros at the stake it
// reached, take the balance past -2^31; balance and extreme hold the exact sum.
TEST(PlaySpin, BalanceGoesPastThirtyTwoBits) {
  std::vector<int32_t> results(1200, 1);  // red: lost while betting black
  results.front() = 0;                    // ... after a zero at level 1
  results[1] = 1;                         // a win at level 1 moves to black
  // Zeros fill the table up to kMaxResults; the replay below counts 8800 of them, so it assumes
  // kMaxResults is 10000.
  results.resize(kMaxResults, 0);
  const auto model = LoadedModel(results);
  RecordingDisplay display;
  PlayAllSpins(*model, display);

  // Replay the same bets with plain 64-bit arithmetic.
  int64_t balance = -1 + 1;  // the zero, then the win
  int level = -1;
  // Spins 3 to 1200 are red while the bet is on black. Each one loses Triangular(-level) and moves
  // the level one further below zero, ending at -1199.
  for (int spin = 3; spin <= 1200; ++spin) {
    balance -= Triangular(-level);
    --level;
  }
  // Each zero loses the stake at level -1199 without changing the level: 8800 × 719400 =
  // 6,330,720,000. Adding the 287,280,400 lost in the loop gives a balance of -6,618,000,400.
  balance -= int64_t{8800} * Triangular(-level);
  EXPECT_LT(balance, int64_t{INT32_MIN});
  EXPECT_EQ(model->Statistics.Balance, balance);
  EXPECT_EQ(model->Statistics.BalanceMin, balance);
  EXPECT_EQ(model->Statistics.Level, level);
  EXPECT_EQ(model->Statistics.LevelMin, level);
}

TEST(PlaySpin, AllLossesReachTheHighestLevel) {
  // Result 4 is black, so from level 1 every spin loses and raises the level by one; after
  // kMaxResults losses the level is expected to be kMaxLevel, the top of the stake table.
  const auto model = LoadedModel(std::vector<int32_t>(kMaxResults, 4));
  RecordingDisplay display;
  PlayAllSpins(*model, display);
  EXPECT_EQ(model->Statistics.Level, kMaxLevel);
  EXPECT_EQ(model->Statistics.Stake, Triangular(kMaxLevel));
}

TEST(LoadResults, ResetsTheModelFromTheFile) {
  testing::TempDir dir;
  ModelState model;
  // Results are separated by '-', and "04" is read as 4.
  LoadResults(model, dir.WriteFile("r.txt", "15-04-0-32"));
  EXPECT_TRUE(model.Loaded);
  EXPECT_EQ(model.ResultCount, 4);
  EXPECT_EQ(model.SpinsPlayed, 0);
  // The same starting statistics as LoadedModel: the three balance fields are 0, and the level and
  // stake fields are all 1.
  EXPECT_EQ(model.Statistics, (SpinStatistics{0, 0, 0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<int32_t>(model.ResultsTable.begin(), model.ResultsTable.begin() + 4),
            (std::vector<int32_t>{15, 4, 0, 32}));
}

TEST(LoadResults, AFailedLoadKeepsTheEarlierStateAndStopsPlay) {
  testing::TempDir dir;
  const std::string good = dir.WriteFile("good.txt", "15-04-0-32-19");
  ModelState model;
  RecordingDisplay display;
  LoadResults(model, good);
  PlaySpins(model, display, 3);
  const SpinStatistics statistics = model.Statistics;
  const ResultArray results = model.ResultsTable;

  try {
    LoadResults(model, (dir.path() / "gone.txt").string());
    FAIL() << "a missing file loaded";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), kFileNotFound);
  }
  // A failed load clears only Loaded; the statistics, spin count and results table keep their
  // earlier values.
  EXPECT_FALSE(model.Loaded);
  EXPECT_EQ(model.Statistics, statistics);
  EXPECT_EQ(model.SpinsPlayed, 3);
  EXPECT_EQ(model.ResultCount, 5);
  EXPECT_EQ(model.ResultsTable, results);

  const int refreshes = display.refreshes;
  // Play stays off after the failed load, so neither spins nor refreshes happen.
  PlaySpins(model, display, 3);
  PlayAllSpins(model, display);
  EXPECT_EQ(model.SpinsPlayed, 3);
  EXPECT_EQ(display.refreshes, refreshes);

  // Loading the good file again turns play back on and restarts from spin 0.
  LoadResults(model, good);
  EXPECT_TRUE(model.Loaded);
  EXPECT_EQ(model.SpinsPlayed, 0);
}

}  // namespace
}  // namespace tarvik
