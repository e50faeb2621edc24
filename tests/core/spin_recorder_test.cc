// Recording spins: the file's bytes after every entry and take-back, in a new
// file and continuing existing ones; the file read back by the window's
// reader; a take-back down to the start; the page boundary; a file changed
// by another program; moving the recording to another file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/format/window_form_writer.h"
#include "core/in_out_error.h"
#include "core/platform/durable_file.h"
#include "core/platform/results_folder.h"
#include "core/results_reader.h"
#include "core/spin_recorder.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<int32_t> ReadBack(const std::filesystem::path& path) {
  ResultArray table;
  const int32_t count = ReadResultsFile(path.string(), table);
  return {table.begin(), table.begin() + count};
}

std::string WindowForm(const std::vector<int32_t>& results, int results_on_line = 0) {
  std::string text;
  WindowFormWriter writer(results_on_line);
  writer.Append(results, text);
  return text;
}

// Enters and takes back as a player might, checking the file after each step.
void CheckSteps(const TempDir& dir, SpinRecorder& recorder, const std::string& before,
                const std::vector<int32_t>& results_before, int results_on_line, int steps,
                uint32_t seed) {
  const std::filesystem::path file = dir.path() / recorder.name();
  std::mt19937 random(seed);
  std::vector<int32_t> spins;
  for (int step = 0; step < steps; ++step) {
    if (!spins.empty() && random() % 4 == 0) {
      spins.pop_back();
      recorder.TakeBack();
    } else {
      spins.push_back(static_cast<int32_t>(random() % 37));
      recorder.Enter(spins.back());
    }
    SCOPED_TRACE("step " + std::to_string(step));
    ASSERT_TRUE(recorder.synced());
    ASSERT_EQ(recorder.spins(), spins);
    const std::string bytes = before + WindowForm(spins, results_on_line);
    ASSERT_EQ(Bytes(file), bytes);
    ASSERT_EQ(recorder.expected_size(), bytes.size());
    std::vector<int32_t> expected = results_before;
    expected.insert(expected.end(), spins.begin(), spins.end());
    ASSERT_EQ(ReadBack(file), expected);
  }
  // Every spin taken back: the file as it was.
  while (!spins.empty()) {
    spins.pop_back();
    recorder.TakeBack();
  }
  recorder.TakeBack();  // nothing left: nothing happens
  EXPECT_EQ(Bytes(file), before);
}

TEST(SpinRecorder, WritesANewFileSpinBySpin) {
  TempDir dir;
  const ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::CreateNew(folder, "2026-12-14-2130.txt");
  EXPECT_EQ(Bytes(dir.path() / "2026-12-14-2130.txt"), "");
  recorder->Enter(5);
  EXPECT_EQ(Bytes(dir.path() / "2026-12-14-2130.txt"), "05");
  recorder->Enter(0);
  recorder->Enter(36);
  EXPECT_EQ(Bytes(dir.path() / "2026-12-14-2130.txt"), "05-00-36");
  recorder->TakeBack();
  EXPECT_EQ(Bytes(dir.path() / "2026-12-14-2130.txt"), "05-00");
  // Past a few lines, and back (a page boundary: ContinuesWhatAFileHolds).
  CheckSteps(dir, *SpinRecorder::CreateNew(folder, "long.txt"), "", {}, 0, 150, 1);
}

TEST(SpinRecorder, RefusesANameTaken) {
  TempDir dir;
  dir.WriteFile("taken.txt", "05");
  const ResultsFolder folder(dir.path().string());
  EXPECT_TRUE(NameTaken(folder, "taken.txt"));
  EXPECT_FALSE(NameTaken(folder, "free.txt"));
  EXPECT_THROW(SpinRecorder::CreateNew(folder, "taken.txt"), EInOutError);
  EXPECT_EQ(Bytes(dir.path() / "taken.txt"), "05");
}

TEST(SpinRecorder, ContinuesWhatAFileHolds) {
  const struct {
    const char* name;
    std::string text;
    int results_on_line;
  } cases[] = {
      {"its own partial line", "32-15-00", 3},
      {"a file ended by CR LF", "32-15\r\n", 0},
      {"a file of lone digits", "5", 1},
      {"a full line", WindowForm(std::vector<int32_t>(25, 3)), 25},
      {"a line cut by Ctrl-Z", "32-15\x1a-19", 25},
      {"a file near the end of a page", std::string(4090, '-') + "07", 1},
  };
  uint32_t seed = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.WriteFile("evening.txt", c.text);
    const std::vector<int32_t> before = ReadBack(dir.path() / "evening.txt");
    const ResultsFolder folder(dir.path().string());
    auto recorder = SpinRecorder::AppendTo(folder, "evening.txt");
    EXPECT_EQ(recorder->start_size(), c.text.size());
    CheckSteps(dir, *recorder, c.text, before, c.results_on_line, 60, ++seed);
  }
}

TEST(SpinRecorder, RefusesToWriteWhereNothingIsRead) {
  TempDir dir;
  dir.WriteFile("ended.txt", "32-15\r\n\x1a\r\n");
  const ResultsFolder folder(dir.path().string());
  EXPECT_THROW(SpinRecorder::AppendTo(folder, "ended.txt"), ResultsWouldNotBeRead);
  EXPECT_THROW(SpinRecorder::AppendTo(folder, "missing.txt"), EInOutError);
}

TEST(SpinRecorder, KeepsTheSpinsWhenAnotherProgramChangedTheFile) {
  TempDir dir;
  const ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::CreateNew(folder, "live.txt");
  recorder->Enter(7);
  dir.WriteFile("live.txt", "07-08-09");  // another program's write
  EXPECT_THROW(recorder->Enter(10), FileChangedElsewhere);
  EXPECT_EQ(recorder->spins(), (std::vector<int32_t>{7, 10}));
  EXPECT_FALSE(recorder->synced());
  EXPECT_EQ(Bytes(dir.path() / "live.txt"), "07-08-09");
  // Taking back the spin not written needs no write; the next entry fails
  // again, and the file stays as the other program left it.
  recorder->TakeBack();
  EXPECT_TRUE(recorder->synced());
  EXPECT_THROW(recorder->Enter(11), FileChangedElsewhere);
  EXPECT_EQ(Bytes(dir.path() / "live.txt"), "07-08-09");

  // Saved under another name, the recording goes on there.
  auto moved =
      recorder->WriteSpinsTo(std::make_unique<ResultsFolder>(dir.path().string()), "saved.txt");
  EXPECT_TRUE(moved->synced());
  EXPECT_EQ(Bytes(dir.path() / "saved.txt"), "07-11");
  moved->Enter(12);
  EXPECT_EQ(Bytes(dir.path() / "saved.txt"), "07-11-12");
  EXPECT_EQ(ReadBack(dir.path() / "saved.txt"), (std::vector<int32_t>{7, 11, 12}));
}

TEST(SpinRecorder, WritesThroughAFolderItHolds) {
  TempDir dir;
  auto recorder =
      SpinRecorder::CreateNew(std::make_unique<ResultsFolder>(dir.path().string()), "held.txt");
  recorder->Enter(1);
  recorder->Enter(2);
  EXPECT_EQ(Bytes(dir.path() / "held.txt"), "01-02");
  auto appending =
      SpinRecorder::AppendTo(std::make_unique<ResultsFolder>(dir.path().string()), "held.txt");
  appending->Enter(3);
  EXPECT_EQ(Bytes(dir.path() / "held.txt"), "01-02-03");
}

}  // namespace
}  // namespace tarvik
