// A file the window's rules misread: how LoadAndCheckResults counts what they
// miss in the pass that loads it,
// and LoadPlainResults, which reads such a file as the list of numbers it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/format/digit_run_counter.h"
#include "core/format/plain_results.h"
#include "core/in_out_error.h"
#include "core/plain_load.h"
#include "core/platform/results_folder.h"
#include "core/progression.h"
#include "core/reading_check.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::OtherToolText;
using testing::RandomResults;
using testing::ResultsText;
using testing::TempDir;

// A Display that does nothing, so PlaySpin can run without a window.
class NoDisplay : public Display {
 public:
  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override {}
};

// Only the first ResultCount entries of the table are played results.
std::vector<int32_t> Played(const ModelState& model) {
  return {model.ResultsTable.begin(), model.ResultsTable.begin() + model.ResultCount};
}

// read is what the window's rules took, plain_numbers what the plain reading counts, and off_wheel
// the numbers outside the wheel. The cases expect a misread when the plain count exceeds read or a
// number is off the wheel, but not for a word with no numbers.
TEST(ReadingCheck, CountsWhatTheWindowsRulesMiss) {
  const std::vector<int32_t> four = {13, 8, 0, 22};
  struct Case {
    const char* what;
    std::string text;
    int32_t read;
    int64_t numbers;
    int32_t off_wheel;
    bool misread;
  };
  const Case cases[] = {
      {"the window's own form", ResultsText(four), 4, 4, 0, false},
      {"the window's form, CR LF", ResultsText(four, 2, "\r\n"), 4, 4, 0, false},
      {"one number per line: 8 is missed", OtherToolText(four), 3, 4, 0, true},
      {"commas: a line is one token", OtherToolText(four, 4), 1, 4, 0, true},
      {"a number off the wheel", "13-99-05\n", 3, 3, 1, true},
      {"after a Ctrl-Z the numbers count",
       "13-05\n\x1a"
       "22-23\n",
       2, 4, 0, true},
      // A word is a token of the window's rules (worth 0), not a number missed.
      {"a word and no numbers", "no results here\n", 1, 0, 0, false},
      {"an empty file", "", 0, 0, 0, false},
  };
  // Each case is also loaded with LoadResults, which must give the same played results. It is
  // loaded again through a ResultsFolder, which must count the same plain numbers.
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.WriteFile("results.txt", c.text);
    const auto model = std::make_unique<ModelState>();
    const ReadingCheck check = LoadAndCheckResults(*model, path);
    EXPECT_EQ(check.read, c.read) << c.what;
    EXPECT_EQ(check.plain_numbers, c.numbers) << c.what;
    EXPECT_EQ(check.off_wheel, c.off_wheel) << c.what;
    EXPECT_EQ(check.Misread(), c.misread) << c.what;
    // What it loaded is what LoadResults loads.
    const auto loaded = std::make_unique<ModelState>();
    LoadResults(*loaded, path);
    EXPECT_TRUE(model->Loaded) << c.what;
    EXPECT_EQ(Played(*model), Played(*loaded)) << c.what;
    // The same through the folder's handle.
    const ResultsFolder folder(dir.path().string());
    const ReadingCheck in_folder = LoadAndCheckResults(*model, folder, "results.txt");
    EXPECT_EQ(in_folder.plain_numbers, c.numbers) << c.what;
  }
}

TEST(ReadingCheck, AFullTableStopsTheReadAndAFailureKeepsTheModel) {
  TempDir dir;
  // 400000 numbers in about 1.2 MB: the read stops at the first block that
  // fills the table, and the numbers are not counted.
  const std::string path =
      dir.WriteFile("long.txt", ResultsText(RandomResults(3, 40 * kMaxResults, 36)));
  const auto model = std::make_unique<ModelState>();
  uint64_t bytes_done = 0;
  // The callback records the last bytes-done value; a value below the file's size shows the read
  // stopped early.
  const ReadingCheck check = LoadAndCheckResults(*model, path, [&](uint64_t done, uint64_t) {
    bytes_done = done;
    return true;
  });
  EXPECT_EQ(check.read, kMaxResults);
  // -1 marks a plain count that was never made, and that does not count as a misread.
  EXPECT_EQ(check.plain_numbers, -1);
  EXPECT_FALSE(check.Misread());
  EXPECT_LT(bytes_done, std::filesystem::file_size(path));

  // A stopped or failed load leaves the results loaded before, not Loaded.
  const std::vector<int32_t> before = Played(*model);
  const std::string short_path =
      dir.WriteFile("short.txt", OtherToolText(RandomResults(4, 400, 36)));
  // A callback that returns false cancels the load with LoadCancelled.
  EXPECT_THROW(LoadAndCheckResults(*model, short_path, [](uint64_t, uint64_t) { return false; }),
               LoadCancelled);
  EXPECT_FALSE(model->Loaded);
  EXPECT_EQ(Played(*model), before);
  EXPECT_THROW(LoadAndCheckResults(*model, dir.path().string() + "/gone.txt"), EInOutError);
  EXPECT_FALSE(model->Loaded);
  EXPECT_EQ(Played(*model), before);
}

// The count beside the window's scanner against the plain reading's own
// count, on bytes that mix digits, letters, line ends and every separator,
// fed in blocks cut anywhere and with holes.
TEST(DigitRunCounter, CountsAsThePlainReadingCounts) {
  // The fixed seed makes all 300 rounds the same on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    std::string text(std::uniform_int_distribution<size_t>(0, 700)(random), ' ');
    // Picks evenly among twenty symbols, the literal's embedded NUL among them.
    for (char& c : text) c = "0123456789-, \n\r\x1a\0a/:"[random() % 20];
    PlainResultsScanner plain(PlainResultsScanner::Mode::kCountOnly, nullptr);
    DigitRunCounter counter;
    for (size_t at = 0; at < text.size();) {
      // Pieces are 0 to 149 bytes long. About half the empty ones become a hole of 1 to 3000 zero
      // bytes fed to both sides; the rest are fed as empty pieces.
      const size_t piece = std::min<size_t>(text.size() - at, random() % 150);
      if (piece == 0 && random() % 2 == 0) {
        const uint64_t hole = 1 + random() % 3000;
        plain.FeedZeros(hole);
        counter.FeedZeros(hole);
        continue;
      }
      plain.Feed(std::string_view(text).substr(at, piece));
      counter.Feed(std::string_view(text).substr(at, piece));
      at += piece;
    }
    // Only the plain scanner is finished; the counter's count is compared as it stands.
    plain.Finish();
    ASSERT_EQ(counter.count(), plain.count()) << "round " << round;
  }
}

// Each case first loads "32-15" and plays one spin, so a kept model shows exactly those two
// results with one spin played.
TEST(LoadPlainResults, ReadsEveryNumberAndKeepsTheModelOnFailure) {
  const std::vector<int32_t> results = RandomResults(7, 400, 36);
  struct Case {
    const char* what;
    std::string text;
    std::vector<int32_t> played;  // when it loads
    const char* error;            // else the error's words
  };
  const Case cases[] = {
      {"one number per line", OtherToolText(results), results, nullptr},
      {"commas and blanks", OtherToolText(results, 12), results, nullptr},
      {"the window's own form", ResultsText(results), results, nullptr},
      {"a number off the wheel", "13\n41\n", {}, "line 2, column 1: 41 is not a pocket"},
      {"digits run into letters", "13\n3a\n", {}, "line 2, column 1: 3a is not a number"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.WriteFile("results.txt", c.text);
    const auto model = std::make_unique<ModelState>();
    LoadResults(*model, dir.WriteFile("before.txt", "32-15\n"));
    NoDisplay display;
    PlaySpin(*model, display);
    // A successful load resets the spins played to 0 and the level to 1.
    if (c.error == nullptr) {
      LoadPlainResults(*model, path);
      EXPECT_TRUE(model->Loaded) << c.what;
      EXPECT_EQ(Played(*model), c.played) << c.what;
      EXPECT_EQ(model->SpinsPlayed, 0) << c.what;
      EXPECT_EQ(model->Statistics.Level, 1) << c.what;
    } else {
      // A PlainFormatError names the line and column where the bad token begins; any other
      // exception escapes and fails the test.
      try {
        LoadPlainResults(*model, path);
        ADD_FAILURE() << c.what << ": loaded";
      } catch (const PlainFormatError& error) {
        EXPECT_STREQ(error.what(), c.error) << c.what;
      }
      EXPECT_FALSE(model->Loaded) << c.what;
      EXPECT_EQ(Played(*model), (std::vector<int32_t>{32, 15})) << c.what;
      EXPECT_EQ(model->SpinsPlayed, 1) << c.what;
    }
  }
}

// The file holds 500 more numbers than the table, and only the first kMaxResults are kept. A
// cancel raises LoadCancelled and leaves Loaded false, and a missing name in the folder raises
// EInOutError.
TEST(LoadPlainResults, KeepsTheFirstTenThousandAndTakesTheFolderAndTheCancel) {
  TempDir dir;
  const std::vector<int32_t> results = RandomResults(9, kMaxResults + 500, 36);
  dir.WriteFile("long.txt", OtherToolText(results));
  const ResultsFolder folder(dir.path().string());
  const auto model = std::make_unique<ModelState>();
  LoadPlainResults(*model, folder, "long.txt");
  EXPECT_EQ(Played(*model), std::vector<int32_t>(results.begin(), results.begin() + kMaxResults));
  EXPECT_THROW(
      LoadPlainResults(*model, folder, "long.txt", [](uint64_t, uint64_t) { return false; }),
      LoadCancelled);
  EXPECT_FALSE(model->Loaded);
  EXPECT_THROW(LoadPlainResults(*model, folder, "gone.txt"), EInOutError);
}

}  // namespace
}  // namespace tarvik
