// Recording into files that have more than one way in, on POSIX systems:
// a name that is a symbolic link (to the same folder, another folder, by an
// absolute path, through a chain) must stay a link and the file it leads to
// must get every spin, through take-backs and replaces that cross a page; a
// file with hard links is refused, never split. Also: the whole recording
// saved under another name (earlier results and spins), and temporary
// files a killed replace left behind, cleared when a recording starts.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/format/window_form_writer.h"
#include "core/platform/durable_file.h"
#include "core/platform/results_folder.h"
#include "core/results_reader.h"
#include "core/spin_recorder.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<int32_t> ReadBack(const fs::path& path) {
  ResultArray table;
  const int32_t count = ReadResultsFile(path.string(), table);
  return {table.begin(), table.begin() + count};
}

std::string WindowForm(const std::vector<int32_t>& results) {
  std::string text;
  WindowFormWriter writer;
  writer.Append(results, text);
  return text;
}

TEST(SpinRecorderLinks, ASymbolicLinkStaysALinkAndItsTargetGetsEverySpin) {
  // The link is results/live.txt; the file and the link's text, from the
  // test's folder.
  const struct {
    const char* what;
    const char* target;
    std::function<std::string(const fs::path& root)> link_text;
    const char* middle_link;  // when set, a link to real.txt the first leads to
  } cases[] = {
      {"beside it", "results/real.txt", [](const fs::path&) { return std::string("real.txt"); },
       nullptr},
      {"in another folder", "data/real.txt",
       [](const fs::path&) { return std::string("../data/real.txt"); }, nullptr},
      {"by an absolute path", "data/real.txt",
       [](const fs::path& root) { return (root / "data" / "real.txt").string(); }, nullptr},
      {"through a chain", "data/real.txt",
       [](const fs::path&) { return std::string("../data/hop.txt"); }, "data/hop.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir.path() / "data");
    fs::create_directories(dir.path() / "results");
    // 4072 bytes: the ninth spin crosses the first page.
    const std::vector<int32_t> start = testing::RandomResults(5, 1340, 36);
    const fs::path target = dir.path() / c.target;
    dir.WriteFile(c.target, WindowForm(start));
    if (c.middle_link != nullptr) fs::create_symlink("real.txt", dir.path() / c.middle_link);
    const std::string text = c.link_text(dir.path());
    const fs::path link = dir.path() / "results" / "live.txt";
    fs::create_symlink(text, link);

    const ResultsFolder folder((dir.path() / "results").string());
    auto recorder = SpinRecorder::AppendTo(folder, "live.txt");
    std::vector<int32_t> all = start;
    ASSERT_EQ(recorder->start_size(), 4072u);
    // A take-back replaces the file, and so does a spin that crosses a
    // page: both must go where the link leads.
    for (int i = 0; i < 12; ++i) {
      recorder->Enter(i);
      all.push_back(i);
      if (i == 3) {
        recorder->TakeBack();
        all.pop_back();
      }
    }
    ASSERT_GT(recorder->expected_size(), 4096u);
    EXPECT_TRUE(recorder->synced());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link).string(), text);
    EXPECT_EQ(Bytes(target), WindowForm(all));
    EXPECT_EQ(ReadBack(link), all);
    // Nothing else was made beside the link or the file.
    const bool beside = fs::path(c.target).parent_path() == "results";
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.path() / "results"), fs::directory_iterator()),
        beside ? 2 : 1);
  }
}

TEST(SpinRecorderLinks, AHardLinkedFileIsRefusedNeverSplit) {
  TempDir dir;
  dir.WriteFile("evening.txt", "01-02-03");
  fs::create_hard_link(dir.path() / "evening.txt", dir.path() / "copy.txt");
  const ResultsFolder folder(dir.path().string());
  EXPECT_THROW(SpinRecorder::AppendTo(folder, "evening.txt"), FileHasOtherNames);
  EXPECT_EQ(Bytes(dir.path() / "evening.txt"), "01-02-03");

  // A second name made while recording: appends go on (one file), but a
  // replace is refused and the two names keep one text.
  dir.WriteFile("alone.txt", "01-02-03");
  auto recorder = SpinRecorder::AppendTo(folder, "alone.txt");
  recorder->Enter(4);
  fs::create_hard_link(dir.path() / "alone.txt", dir.path() / "other-name.txt");
  recorder->Enter(5);
  EXPECT_THROW(recorder->TakeBack(), FileHasOtherNames);
  EXPECT_FALSE(recorder->synced());
  EXPECT_EQ(recorder->spins(), (std::vector<int32_t>{4}));
  EXPECT_EQ(Bytes(dir.path() / "alone.txt"), "01-02-03-04-05");
  EXPECT_EQ(fs::hard_link_count(dir.path() / "alone.txt"), 2u);
  // Saved under a new name, the recording is whole and goes on there.
  auto moved =
      recorder->WriteSpinsTo(std::make_unique<ResultsFolder>(dir.path().string()), "saved.txt");
  EXPECT_TRUE(moved->synced());
  EXPECT_EQ(Bytes(dir.path() / "saved.txt"), "01-02-03-04");
  // But never over a hard-linked file.
  EXPECT_THROW(recorder->WriteSpinsTo(std::make_unique<ResultsFolder>(dir.path().string()),
                                      "other-name.txt"),
               FileHasOtherNames);
  EXPECT_EQ(Bytes(dir.path() / "other-name.txt"), "01-02-03-04-05");
}

TEST(SpinRecorderLinks, SavedAsItIsTheWholeRecording) {
  TempDir dir;
  // 250 results, the last line part full, as a long evening leaves it.
  const std::vector<int32_t> start = testing::RandomResults(7, 250, 36);
  const std::string original = testing::ResultsText(start, 20, "\r\n");
  dir.WriteFile("evening.txt", original.substr(0, original.size() - 2));
  const ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::AppendTo(folder, "evening.txt");
  recorder->Enter(17);
  recorder->Enter(22);
  const std::string recorded = Bytes(dir.path() / "evening.txt");
  std::vector<int32_t> all = start;
  all.insert(all.end(), {17, 22});
  ASSERT_EQ(ReadBack(dir.path() / "evening.txt"), all);
  for (const char* name : {"copy.txt", "evening.txt"}) {
    SCOPED_TRACE(name);
    // Over the very file being recorded too: replaced whole, never wiped.
    auto moved = recorder->WriteSpinsTo(std::make_unique<ResultsFolder>(dir.path().string()), name);
    EXPECT_TRUE(moved->synced());
    EXPECT_EQ(Bytes(dir.path() / name), recorded);
    EXPECT_EQ(ReadBack(dir.path() / name), all);
    moved->Enter(5);
    EXPECT_EQ(ReadBack(dir.path() / name), [&] {
      std::vector<int32_t> more = all;
      more.push_back(5);
      return more;
    }());
    moved->TakeBack();
    EXPECT_EQ(Bytes(dir.path() / name), recorded);
  }
}

TEST(SpinRecorderLinks, TemporaryFilesLeftByAKilledReplaceGoWhenRecordingStarts) {
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "appending" : "a new file");
    TempDir dir;
    dir.WriteFile("evening.txt", "01");
    const char* stale[] = {".tarvik-0a1b2c3d.tmp", ".tarvik-zzzzzzzz.tmp"};
    for (const char* name : stale) dir.WriteFile(name, "01-0");
    // Not ours, or not left over: kept.
    const char* kept[] = {".tarvik-0a1b2c3.tmp", ".tarvik-0A1B2C3D.tmp", "tarvik-0a1b2c3d.tmp",
                          ".tarvik-0a1b2c3d.tmp.txt", "notes.tmp"};
    for (const char* name : kept) dir.WriteFile(name, "x");
    // One a write in another process is filling: it holds it locked.
    const std::string busy = dir.WriteFile(".tarvik-inuse000.tmp", "01");
    const int held = ::open(busy.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    fs::create_directory(dir.path() / ".tarvik-a0a0a0a0.tmp");  // a folder is no file of ours

    const ResultsFolder folder(dir.path().string());
    auto recorder = append ? SpinRecorder::AppendTo(folder, "evening.txt")
                           : SpinRecorder::CreateNew(folder, "new.txt");
    for (const char* name : stale) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::is_directory(dir.path() / ".tarvik-a0a0a0a0.tmp"));
    ::close(held);
  }
}

}  // namespace
}  // namespace tarvik
