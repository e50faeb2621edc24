// tarvik-report's input as the file system hands it over: the holes of a
// sparse file, stepped over rather than read (Linux, where the bytes a
// process has read are counted), and folders it may not list.
#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/run_report.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace tarvik {
namespace {

using testing::TempDir;

#if defined(__linux__)

// The bytes this process and the children it has waited for have read
// through read() and its kin.
int64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return -1;
}

struct Piece {
  off_t offset;
  std::string bytes;
};

// Writes a file of `size` bytes that holds only the pieces; the rest is
// hole. Returns false when the file system stores no holes.
bool WriteSparse(const std::string& path, off_t size, const std::vector<Piece>& pieces) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, size) != 0) return false;
  for (const Piece& piece : pieces) {
    if (::pwrite(fd, piece.bytes.data(), piece.bytes.size(), piece.offset) !=
        static_cast<ssize_t>(piece.bytes.size())) {
      ::close(fd);
      return false;
    }
  }
  const bool holes = ::lseek(fd, 0, SEEK_HOLE) < size;
  ::close(fd);
  return holes;
}

// A gigabyte of hole between results, in both formats, reads as the same
// file with a short hole does (NUL bytes join a token by the window's rules
// and separate numbers in the plain format) and costs no read of the hole:
// the command reads far less than the file's size.
TEST(ReportInput, StepsOverTheHolesOfASparseFile) {
  constexpr off_t kMiB = off_t{1} << 20;
  constexpr off_t kGiB = off_t{1} << 30;
  // Where each piece lies, as a fraction of the file: the same layout for
  // the short file and the long one.
  const auto layout = [](off_t size) {
    return std::vector<Piece>{{0, "12-05\n15-2"},
                              {size / 4, "7-33\n1"},
                              {size / 2, "4-20\n\x1a"},
                              {size - 16, "\n30-01-0"}};
  };
  const auto plain_layout = [](off_t size) {
    return std::vector<Piece>{{0, "12, 5\n15, 2"}, {size / 4, "7, 33\n1"}, {size - 8, "4, 20\n"}};
  };
  struct Case {
    const char* format;
    std::vector<Piece> (*pieces)(off_t);
  };
  const Case cases[] = {{"dash", +layout}, {"plain", +plain_layout}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string small = (dir.path() / "small.txt").string();
    const std::string large = (dir.path() / "large.txt").string();
    if (!WriteSparse(small, 4 * kMiB, c.pieces(4 * kMiB)) ||
        !WriteSparse(large, kGiB, c.pieces(kGiB))) {
      GTEST_SKIP() << "the file system here keeps no holes";
    }
    const std::vector<std::string> options = {"--all", "--ledger", "--format", c.format};
    std::vector<std::string> small_args = options, large_args = options;
    small_args.push_back("small.txt");
    large_args.push_back("large.txt");
    const testing::CommandRun expected = testing::RunReport(dir.path(), small_args);
    ASSERT_EQ(expected.status, 0) << expected.err;
    ASSERT_GT(expected.out.size(), 40u) << "the ledger has rows";

    const int64_t before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    const testing::CommandRun run = testing::RunReport(dir.path(), large_args);
    const int64_t read = BytesReadSoFar() - before;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
    std::string expected_err = expected.err;  // the warnings name the file
    for (size_t at; (at = expected_err.find("small.txt")) != std::string::npos;)
      expected_err.replace(at, 9, "large.txt");
    EXPECT_EQ(run.err, expected_err);
    EXPECT_LT(read, 64 * kMiB) << "read " << read << " bytes of a 1 GiB sparse file";
  }
}

// A folder given on the command line that may be read but not searched, or
// not even read, is "File access denied.", not a folder without results
// files. Run as a user whom the permission bits bind.
TEST(ReportInput, AFolderThatCannotBeListedIsAccessDenied) {
  namespace fs = std::filesystem;
  TempDir dir;
  testing::MakeReachableByAll(dir.path());  // the command writes its output there
  // The build folder may be one that user cannot enter.
  const std::filesystem::path program = testing::CopyOfReport(dir.path());
  const fs::perms modes[] = {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                             fs::perms::none};
  for (const fs::perms mode : modes) {
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    std::ofstream(locked / "a.txt") << "12-34";
    fs::permissions(locked, mode, fs::perm_options::replace);
    const std::optional<std::string> said = testing::RunUnprivileged([&] {
      const testing::CommandRun run = testing::RunReport(program, dir.path(), {"locked"});
      return std::to_string(run.status) + " " + run.out + run.err;
    });
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
    fs::remove_all(locked);
    if (!said) GTEST_SKIP() << "root cannot become another user here";
    EXPECT_EQ(*said, "1 locked: File access denied.\n");
  }
}

#else

TEST(ReportInput, StepsOverTheHolesOfASparseFile) {
  GTEST_SKIP() << "bytes read are counted through /proc/self/io, which only Linux has";
}

TEST(ReportInput, AFolderThatCannotBeListedIsAccessDenied) {
  GTEST_SKIP() << "permission bits are a POSIX system's";
}

#endif

}  // namespace
}  // namespace tarvik
