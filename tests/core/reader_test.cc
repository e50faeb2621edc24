// ReadResultsFile on real files: line ends, the table bound, memory on a huge
// line, long paths, and every way opening can fail.
#include "core/results_reader.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "tests/support/peak_memory.h"
#include "tests/support/plain_reader.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reads into a heap-allocated ResultArray and keeps only the first `count` entries that
// ReadResultsFile reports as filled. Any exception from the read passes through to the caller.
std::vector<int32_t> ReadFile(const std::string& path) {
  const auto table = std::make_unique<ResultArray>();
  const int32_t count = ReadResultsFile(path, *table);
  return std::vector<int32_t>(table->begin(), table->begin() + count);
}

// Returns the code carried by an EInOutError, or 0 when the read succeeds; exceptions of any other
// type are not caught here.
int ErrorCodeOf(const std::string& path) {
  try {
    ReadFile(path);
  } catch (const EInOutError& error) {
    return error.ErrorCode();
  }
  return 0;
}

// Counts entries of /proc/self/fd, which ties the descriptor tests to Linux. The iteration's own
// directory descriptor is counted in every call alike, so only the difference between two counts
// is meaningful.
int OpenDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(ReadResultsFile, ReadsLfAndCrLfFilesAlike) {
  TempDir dir;
  const std::vector<int32_t> expected = {32, 15, 0, 19, 4, 21, 2, 25, 36, 7};
  EXPECT_EQ(ReadFile(dir.WriteFile("lf.txt", "32-15-0-19\n04-21-02-25\n36-07\n")), expected);
  EXPECT_EQ(ReadFile(dir.WriteFile("crlf.txt", "32-15-0-19\r\n04-21-02-25\r\n36-07")), expected);
}

// Values cycle through 10..99, so each kept result is checked against its own index: result 9001
// (i = 9000) must be 10 + 9000 % 90 = 10. The 2000 written past the bound must be dropped, not
// replace the earlier ones.
TEST(ReadResultsFile, KeepsTheFirstTenThousandOfTwelveThousand) {
  TempDir dir;
  std::vector<int32_t> written(12000);
  for (int i = 0; i < 12000; ++i) written[i] = 10 + i % 90;
  const std::string text = testing::ResultsText(written);
  const std::vector<int32_t> results = ReadFile(dir.WriteFile("many.txt", text));
  ASSERT_EQ(results.size(), 10000u);
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(results[i], 10 + i % 90) << "result " << i + 1;
}

// A 1 GiB file of one line (a sparse run of NUL bytes ending in "-12") is
// scanned whole in blocks: peak memory grows by far less than the file.
TEST(ReadResultsFile, GigabyteLineNeedsLittleMemory) {
  TempDir dir;
  const std::string path = (dir.path() / "huge.txt").string();
  // 2^30 bytes; ftruncate leaves the whole file a hole and pwrite puts "-12" in its last three
  // bytes, so almost nothing is stored on disk.
  constexpr off_t kSize = off_t{1} << 30;
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    ASSERT_EQ(::pwrite(fd, "-12", 3, kSize - 3), 3);
    ::close(fd);
  }
  // Without a reset, an earlier peak from other tests could hide any growth during this read.
  if (!testing::ResetPeakResidentBytes()) GTEST_SKIP() << "peak memory cannot be reset here";
  const int64_t before = testing::PeakResidentBytes();
  const std::vector<int32_t> results = ReadFile(path);
  const int64_t growth = testing::PeakResidentBytes() - before;
  std::printf("peak memory grew by %lld KiB reading a 1 GiB line\n",
              static_cast<long long>(growth / 1024));
  // The long run of NUL bytes before the dash reads as one result of 0, followed by 12.
  EXPECT_EQ(results, (std::vector<int32_t>{0, 12}));
  // 8 << 20 is 8 MiB, under 1% of the 1 GiB being read.
  EXPECT_LE(growth, 8 << 20) << "peak grew by " << growth << " bytes";
}

TEST(ReadResultsFile, AcceptsPathsLongerThanTheOldLimit) {
  TempDir dir;
  fs::path folder = dir.path();
  for (int i = 0; i < 6; ++i) folder /= std::string(100, static_cast<char>('a' + i));
  fs::create_directories(folder);
  const std::string path = (folder / "results.txt").string();
  // Six 100-character folders plus separators push the path past 600 characters; the assertion
  // keeps the test from passing on a shorter path by mistake.
  ASSERT_GT(path.size(), 600u);
  std::ofstream(path) << "11-22-33";
  EXPECT_EQ(ReadFile(path), (std::vector<int32_t>{11, 22, 33}));
}

TEST(ReadResultsFile, RefusesWhatItCannotOpenWithTheRightCode) {
  TempDir dir;
  const std::string file = dir.WriteFile("plain.txt", "12-34");
  const std::string fifo = (dir.path() / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string socket_path = (dir.path() / "sock.txt").string();
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // address{} is zero-filled and one byte is left free, so sun_path keeps its terminating NUL.
  socket_path.copy(address.sun_path, sizeof(address.sun_path) - 1);
  // Binding creates the socket file at socket_path, giving the reader a real socket to refuse.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

  struct Case {
    const char* name;
    std::string path;
    int code;
  };
  // The 300-character name exceeds the usual 255-byte name limit and the 5000-character path
  // exceeds Linux's 4096-byte path limit. The embedded NUL stays inside the std::string, so that
  // path is not the plain file.
  const Case cases[] = {
      {"missing file", (dir.path() / "gone.txt").string(), kFileNotFound},
      {"missing folder", (dir.path() / "no" / "x.txt").string(), kFileNotFound},
      {"empty path", "", kFileNotFound},
      {"path through a file", file + "/x.txt", kInvalidFilename},
      {"name too long", (dir.path() / std::string(300, 'n')).string(), kInvalidFilename},
      {"path too long", "/" + std::string(5000, 'p'), kInvalidFilename},
      {"embedded NUL", file + std::string(1, '\0') + "more", kInvalidFilename},
      {"folder", dir.path().string(), kFileAccessDenied},
      {"FIFO", fifo, kFileAccessDenied},
      {"socket", socket_path, kFileAccessDenied},
      {"character device", "/dev/null", kFileAccessDenied},
  };
  // Taken once before the loop: every refused case must leave the count exactly as it was.
  const int descriptors = OpenDescriptorCount();
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorCodeOf(c.path), c.code) << c.name;
    // Nothing may wait for a peer: a FIFO with no writer is refused at once.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
    EXPECT_EQ(OpenDescriptorCount(), descriptors) << c.name << " left a descriptor open";
  }
  ::close(listener);
}

TEST(ReadResultsFile, ClosesTheFileAfterReading) {
  TempDir dir;
  const std::string path = dir.WriteFile("r.txt", "12-34");
  const int descriptors = OpenDescriptorCount();
  ReadFile(path);
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(ReadResultsFile, RefusesAFileWithoutReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file; permission cannot be tested";
  TempDir dir;
  const std::string path = dir.WriteFile("secret.txt", "12-34");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_EQ(ErrorCodeOf(path), kFileAccessDenied);
}

// Every kind of write lock another program can hold on the whole file is a
// sharing violation; once it is released the file loads.
TEST(ReadResultsFile, RefusesAFileHeldForWriting) {
  // Pairs a description with a function that takes the lock on `fd` when `take` is true and
  // releases it otherwise, returning whether the call succeeded.
  struct Lock {
    const char* kind;
    std::function<bool(int fd, bool take)> hold;
  };
  // The lock is zero-initialised, so l_start and l_len are 0 and the lock covers the whole file to
  // its end.
  const auto record_lock = [](int command) {
    return [command](int fd, bool take) {
      struct flock lock {};
      lock.l_type = take ? F_WRLCK : F_UNLCK;
      lock.l_whence = SEEK_SET;
      return ::fcntl(fd, command, &lock) == 0;
    };
  };
  // Both kinds belong to an open file description, so they conflict with the reader's own open
  // even inside this one process; a classic per-process fcntl lock would not.
  const Lock locks[] = {
      {"open-file-description record lock", record_lock(F_OFD_SETLK)},
      {"whole-file flock",
       [](int fd, bool take) { return ::flock(fd, take ? LOCK_EX : LOCK_UN) == 0; }},
  };
  TempDir dir;
  const std::string path = dir.WriteFile("held.txt", "12-34");
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.kind);
    // Another open file description holding the lock stands for a writer.
    const int writer = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_TRUE(lock.hold(writer, true));
    EXPECT_EQ(ErrorCodeOf(path), kSharingViolation);
    ASSERT_TRUE(lock.hold(writer, false));
    EXPECT_EQ(ReadFile(path), (std::vector<int32_t>{12, 34}));
    ::close(writer);
  }
  // Pins the message text that EInOutError gives for kSharingViolation.
  EXPECT_STREQ(EInOutError(kSharingViolation).what(), "I/O error 32");
}

// A program waiting to write into a FIFO must go on waiting: refusing the
// FIFO may not open it, which would release the writer into a closed pipe.
TEST(ReadResultsFile, RefusesAFifoWithoutReleasingItsWriter) {
  TempDir dir;
  const std::string fifo = (dir.path() / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The child plays a program blocked in open() until some reader opens the FIFO.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);  // waits for a reader
    // _exit skips the test framework's teardown in the child. Its status is 0 only if the open
    // succeeded and all five bytes were written.
    _exit(fd >= 0 && ::write(fd, "12-34", 5) == 5 ? 0 : 1);
  }
  ::usleep(100 * 1000);  // let the writer reach its open()
  // Must fail without opening the FIFO for reading; opening it would unblock the child's open().
  EXPECT_EQ(ErrorCodeOf(fifo), kFileAccessDenied);
  ::usleep(200 * 1000);
  int status = 0;
  // With WNOHANG, 0 means the child has not exited, so it is still blocked in open().
  EXPECT_EQ(::waitpid(writer, &status, WNOHANG), 0) << "the writer was released";

  ::kill(writer, SIGKILL);
  // The child is killed and reaped so it does not outlive the test as a zombie.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
}

// Holes of a sparse file read as NUL bytes: the results are those of the
// same bytes written out, whether a hole starts the file, splits a token or
// ends it.
TEST(ReadResultsFile, ReadsSparseHolesAsNulBytes) {
  struct Piece {
    off_t offset;
    std::string bytes;
  };
  struct Case {
    const char* name;
    off_t size;
    std::vector<Piece> pieces;
  };
  constexpr off_t kMiB = 1 << 20;
  const Case cases[] = {
      {"hole first", 2 * kMiB, {{kMiB, "-12-0-\n34"}}},
      {"hole splits a token", 3 * kMiB, {{0, "15-2"}, {2 * kMiB, "7-33\n"}}},
      {"hole last", 2 * kMiB, {{0, "10-20-3"}}},
      {"hole after a Ctrl-Z", 2 * kMiB, {{0, "11-\x1a"}, {kMiB + 5, "\n22-"}}},
      {"holes only", 4 * kMiB, {}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / "sparse.txt").string();
    // Mirrors the file in memory: c.size NUL bytes with each piece written over them at its
    // offset.
    std::string bytes(static_cast<size_t>(c.size), '\0');
    {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::ftruncate(fd, c.size), 0);
      for (const Piece& piece : c.pieces) {
        ASSERT_EQ(::pwrite(fd, piece.bytes.data(), piece.bytes.size(), piece.offset),
                  static_cast<ssize_t>(piece.bytes.size()));
        bytes.replace(static_cast<size_t>(piece.offset), piece.bytes.size(), piece.bytes);
      }
      ::close(fd);
    }
    // The expected results come from the in-memory copy, capped at the table's kMaxResults, so
    // they match byte for byte what the sparse file should read as.
    std::vector<int32_t> expected = testing::PlainReadResults(bytes, kMaxResults);
    EXPECT_EQ(ReadFile(path), expected);
  }
}

TEST(ReadResultsFile, ReportsProgressUpToTheSizeAndStopsWhenAsked) {
  TempDir dir;
  const std::string path = (dir.path() / "big.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    // 300000 copies of "ab" give 600000 bytes with no digits, so the read cannot stop early and
    // must report progress all the way to the end.
    for (int i = 0; i < 300000; ++i) out << "ab";  // no results: read to the end
  }
  const auto table = std::make_unique<ResultArray>();
  std::vector<uint64_t> reports;
  // Returning true lets the read continue. Reports must not go down, and the last must equal the
  // size.
  ReadResultsFile(path, *table, [&](uint64_t done, uint64_t size) {
    EXPECT_EQ(size, 600000u);
    reports.push_back(done);
    return true;
  });
  ASSERT_GE(reports.size(), 2u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_EQ(reports.back(), 600000u);

  int calls = 0;
  const int descriptors = OpenDescriptorCount();
  // The first call sees calls = 1 and returns true; the second sees 2 and returns false. So
  // exactly two calls happen, the second cancels with LoadCancelled, and the file must already be
  // closed afterwards.
  EXPECT_THROW(ReadResultsFile(path, *table, [&](uint64_t, uint64_t) { return ++calls < 2; }),
               LoadCancelled);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

TEST(ReadResultsFile, ReportsTooManyOpenFiles) {
  TempDir dir;
  const std::string path = dir.WriteFile("r.txt", "12-34");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Fill every free descriptor slot below a small limit.
  rlimit small = saved;
  // The limit is set to 8 slots above the descriptors already open.
  small.rlim_cur = static_cast<rlim_t>(OpenDescriptorCount() + 8);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &small), 0);
  std::vector<int> spare;
  // Opens /dev/null until open fails, leaving no descriptor slot for the reader.
  for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) spare.push_back(fd);
  const int code = ErrorCodeOf(path);
  // Spare descriptors are closed and the limit restored before asserting, so a failing check does
  // not leave the process unable to open files.
  for (int fd : spare) ::close(fd);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(code, kTooManyOpenFiles);
}

}  // namespace
}  // namespace tarvik
