// Recording spins when things go wrong, on POSIX systems: another program
// holding the file, a full disk, a read-only file system, and a crash at
// any moment (a child process recording through SpinRecorder, killed).
// After each, the file must read back as the spins entered, except at most
// the last, and the recorder must still hold every spin.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/format/window_form_writer.h"
#include "core/in_out_error.h"
#include "core/platform/results_folder.h"
#include "core/results_reader.h"
#include "core/spin_recorder.h"
#include "tests/support/small_mount.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::SmallMount;
using testing::TempDir;

std::vector<int32_t> ReadBack(const std::filesystem::path& path) {
  ResultArray table;
  const int32_t count = ReadResultsFile(path.string(), table);
  return {table.begin(), table.begin() + count};
}

std::vector<int32_t> Concat(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SpinRecorderFailures, AnotherProgramHoldingTheFile) {
  TempDir dir;
  const ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::CreateNew(folder, "live.txt");
  recorder->Enter(1);
  const std::string path = (dir.path() / "live.txt").string();
  for (const bool record_lock : {false, true}) {
    SCOPED_TRACE(record_lock ? "a record lock" : "a whole-file lock");
    // Another open file description stands for another program.
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    if (record_lock) {
      struct flock lock {};
      lock.l_type = F_RDLCK;
      lock.l_whence = SEEK_SET;
      ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);
    } else {
      ASSERT_EQ(::flock(other, LOCK_SH), 0);
    }
    try {
      recorder->Enter(2);
      ADD_FAILURE() << "the write went through a lock";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), kSharingViolation);
    }
    EXPECT_FALSE(recorder->synced());
    EXPECT_EQ(ReadBack(path), std::vector<int32_t>({1}));
    ::close(other);
    // Once the file is free, the next step writes everything kept.
    recorder->TakeBack();
    EXPECT_TRUE(recorder->synced());
    EXPECT_EQ(ReadBack(path), std::vector<int32_t>({1}));
  }
  recorder->Enter(3);
  EXPECT_EQ(ReadBack(path), std::vector<int32_t>({1, 3}));
}

TEST(SpinRecorderFailures, AFullDisk) {
  TempDir dir;
  auto mounted = SmallMount::Mount(dir.path(), 8192);
  if (auto* reason = std::get_if<std::string>(&mounted)) GTEST_SKIP() << *reason;
  const std::filesystem::path path = dir.path() / "live.txt";
  {
    const ResultsFolder folder(dir.path().string());
    auto recorder = SpinRecorder::CreateNew(folder, "live.txt");
    std::vector<int32_t> spins;
    bool full = false;
    for (int i = 0; i < 4000 && !full; ++i) {
      spins.push_back(i % 37);
      try {
        recorder->Enter(spins.back());
      } catch (const EInOutError& error) {
        full = true;
        EXPECT_EQ(error.ErrorCode(), kErrnoCodeBase + ENOSPC);
      }
    }
    ASSERT_TRUE(full) << "8 KiB held 4000 spins";
    EXPECT_EQ(recorder->spins(), spins);
    EXPECT_FALSE(recorder->synced());
    spins.pop_back();
    EXPECT_EQ(ReadBack(path), spins) << "all but the spin that did not fit";
    // Taking back the spin that did not fit writes nothing; taking back one
    // more needs a second copy, which does not fit either: the file stays.
    recorder->TakeBack();
    EXPECT_TRUE(recorder->synced());
    EXPECT_THROW(recorder->TakeBack(), EInOutError);
    EXPECT_EQ(ReadBack(path), spins);
    spins.pop_back();
    EXPECT_EQ(recorder->spins(), spins);
  }
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(SpinRecorderFailures, AReadOnlyFileSystem) {
  TempDir dir;
  auto mounted = SmallMount::Mount(dir.path(), 65536);
  if (auto* reason = std::get_if<std::string>(&mounted)) GTEST_SKIP() << *reason;
  SmallMount& mount = *std::get<std::unique_ptr<SmallMount>>(mounted);
  const ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::CreateNew(folder, "live.txt");
  recorder->Enter(4);
  ASSERT_TRUE(mount.MakeReadOnly());
  try {
    recorder->Enter(5);
    ADD_FAILURE() << "written on a read-only file system";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), kErrnoCodeBase + EROFS);
  }
  EXPECT_EQ(recorder->spins(), std::vector<int32_t>({4, 5}));
  EXPECT_EQ(ReadBack(dir.path() / "live.txt"), std::vector<int32_t>({4}));
  EXPECT_THROW(SpinRecorder::CreateNew(folder, "new.txt"), EInOutError);
}

// The child's steps, the same for the same seed: mostly spins, some
// take-backs. State k is the spins after step k (state 0: none).
std::vector<std::vector<int32_t>> States(uint32_t seed, int steps) {
  std::mt19937 random(seed);
  std::vector<std::vector<int32_t>> states(1);
  for (int step = 0; step < steps; ++step) {
    std::vector<int32_t> next = states.back();
    if (!next.empty() && random() % 5 == 0) {
      next.pop_back();
    } else {
      next.push_back(static_cast<int32_t>(random() % 37));
    }
    states.push_back(std::move(next));
  }
  return states;
}

// Records the states' steps, telling the parent after each step returns.
[[noreturn]] void RecordInChild(const std::filesystem::path& folder_path,
                                const std::vector<std::vector<int32_t>>& states, int report) {
  try {
    const ResultsFolder folder(folder_path.string());
    auto recorder = SpinRecorder::AppendTo(folder, "live.txt");
    for (size_t k = 1; k < states.size(); ++k) {
      if (states[k].size() < states[k - 1].size()) {
        recorder->TakeBack();
      } else {
        recorder->Enter(states[k].back());
      }
      const uint32_t done = static_cast<uint32_t>(k);
      if (::write(report, &done, sizeof done) != sizeof done) ::_exit(2);
    }
  } catch (...) {
    ::_exit(3);
  }
  ::_exit(0);
}

TEST(SpinRecorderFailures, ACrashAtAnyMomentLeavesAReadableFile) {
  // Each round starts from a file just short of a page, so appends across
  // the page boundary, take-backs and plain appends all meet the kill.
  const std::string start = std::string(4000, '-') + "\r\n32-15";
  const std::vector<int32_t> before = {32, 15};
  std::mt19937 random(20261214);
  int killed_while_recording = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    dir.WriteFile("live.txt", start);
    const auto states = States(static_cast<uint32_t>(round), 400);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      RecordInChild(dir.path(), states, report[1]);
    }
    ::close(report[1]);
    // Let it record for a while, then kill it wherever it is.
    const auto wait = std::chrono::microseconds(random() % 60000);
    ::usleep(static_cast<useconds_t>(wait.count()));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    uint32_t done = 0;
    for (uint32_t k; ::read(report[0], &k, sizeof k) == sizeof k;) done = k;
    ::close(report[0]);
    if (WIFSIGNALED(status)) ++killed_while_recording;
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

    // The step reported done is on disk; the one after it may be too.
    const std::vector<int32_t> found = ReadBack(dir.path() / "live.txt");
    const bool as_done = found == Concat(before, states[done]);
    const bool as_next = done + 1 < states.size() && found == Concat(before, states[done + 1]);
    EXPECT_TRUE(as_done || as_next)
        << "after step " << done << " the file holds " << found.size() << " results";
  }
  EXPECT_GT(killed_while_recording, 20);
}

}  // namespace
}  // namespace tarvik
