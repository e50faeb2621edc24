// ResultsFolder: which entries the chooser lists, in what order, and that a
// listed file is opened through the folder's handle, whatever happened to
// the folder's path since.
#include "core/platform/results_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "core/results_reader.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Reads a name inside the opened folder and returns only the entries the reader counted.
std::vector<int32_t> ReadIn(const ResultsFolder& folder, const std::string& name) {
  const auto table = std::make_unique<ResultArray>();
  const int32_t count = ReadResultsFile(folder, name, *table);
  return std::vector<int32_t>(table->begin(), table->begin() + count);
}

// Returns 0 when the file loads, otherwise the code of the EInOutError raised.
int ErrorCodeIn(const ResultsFolder& folder, const std::string& name) {
  try {
    ReadIn(folder, name);
  } catch (const EInOutError& error) {
    return error.ErrorCode();
  }
  return 0;
}

// Listed are regular files, and a link to one, whose names contain ".txt" in any case and do not
// start with a dot, whatever bytes form the name. Other names are left out, and so are a folder, a
// FIFO, and links to a device, to nothing and to a folder, even when they carry such names.
TEST(ResultsFolder, ListsPlainResultsFilesWhateverTheirBytes) {
  TempDir dir;
  const std::string plain_files[] = {
      "b.txt",
      "A.TXT",
      "notes.txt.bak",
      "notes.md",
      ".hidden.txt",
      "c.Txt",
      "caf\xe9.txt",                   // Latin-1
      "\xcf\xf0\xe8\xec\xe5\xf0.txt",  // CP1251
      "\xd0\x9f\xd1\x80.txt",          // UTF-8
      "txt",
      "x.tx",
      "a.txt",
  };
  for (const std::string& name : plain_files) dir.WriteFile(name, "12-34");
  fs::create_directory(dir.path() / "folder.txt");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", dir.path() / "device.txt");
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "broken.txt");
  fs::create_symlink(dir.path() / "b.txt", dir.path() / "link.txt");
  fs::create_symlink(dir.path() / "folder.txt", dir.path() / "folderlink.txt");

  const ResultsFolder folder(dir.path().string());
  // Case is ignored, with upper case first on a tie ("A.TXT" before "a.txt"). "c.Txt" comes before
  // "caf" because '.' sorts before 'a'. Names with bytes above ASCII follow in byte order.
  const std::vector<std::string> expected = {
      "A.TXT",
      "a.txt",
      "b.txt",
      "c.Txt",
      "caf\xe9.txt",
      "link.txt",
      "notes.txt.bak",
      "\xcf\xf0\xe8\xec\xe5\xf0.txt",
      "\xd0\x9f\xd1\x80.txt",
  };
  EXPECT_EQ(folder.ListResultFiles(), expected);
  for (const std::string& name : expected) {
    EXPECT_EQ(ReadIn(folder, name), (std::vector<int32_t>{12, 34})) << name;
  }
}

// IsResultsFileName wants ".txt" anywhere in the name, in any case, and ".txt" alone counts.
// ResultsFileNameLess ignores case but ranks upper case first on a tie, puts bytes above ASCII
// after letters, and puts a name before any longer name it begins.
TEST(ResultsFolder, NameRulesAndOrder) {
  const std::pair<const char*, bool> names[] = {
      {"a.txt", true}, {"A.TXT", true}, {"x.tXt.old", true}, {".txt", true},
      {"txt", false},  {"a.tx", false}, {"a_txt", false},    {"a.t xt", false},
  };
  for (const auto& [name, matches] : names) EXPECT_EQ(IsResultsFileName(name), matches) << name;

  const std::pair<const char*, const char*> ordered[] = {
      {"A.txt", "a.txt"},   {"a.txt", "B.txt"},  {"Z.txt", "\xe9.txt"},
      {"ab.txt", "AC.txt"}, {"a.txt", "a.txt1"},
  };
  for (const auto& [first, second] : ordered) {
    EXPECT_TRUE(ResultsFileNameLess(first, second)) << first << " < " << second;
    EXPECT_FALSE(ResultsFileNameLess(second, first)) << second << " < " << first;
  }
}

// The folder's path grows past the system's limit, the folder is renamed, or
// folder and name together pass the limit: the listed file still loads.
TEST(ResultsFolder, OpensListedFilesThroughItsHandle) {
  TempDir dir;
  // Build a folder more than 4095 bytes deep, step by step through handles.
  int parent = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(parent, 0);
  const std::string step(200, 'd');
  size_t depth_bytes = dir.path().string().size();
  // Each step adds 201 bytes (200 plus the slash), and the loop stops just past 4200. From a
  // 30-byte root, 20 steps reach 4050 and 21 reach 4251. Creating each level by handle means the
  // whole path, too long for the system, is never passed.
  while (depth_bytes <= 4200) {
    ASSERT_EQ(::mkdirat(parent, step.c_str(), 0755), 0);
    const int child = ::openat(parent, step.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(child, 0);
    ::close(parent);
    parent = child;
    depth_bytes += step.size() + 1;
  }
  const std::string long_name = std::string(200, 'n') + ".txt";
  const int file = ::openat(parent, long_name.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::write(file, "21-22", 5), 5);
  ::close(file);
  const int root_file = ::open((dir.path() / long_name).c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::write(root_file, "31-32", 5), 5);  // a file of the same name higher up
  ::close(root_file);

  // The process enters the deep folder as a user would start there.
  const int previous = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::fchdir(parent), 0);
  // The folder is opened while the deep folder is current, and the current folder is put back at
  // once, so later reads cannot depend on it.
  const ResultsFolder deep(".");
  ASSERT_EQ(::fchdir(previous), 0);
  ::close(previous);
  ::close(parent);
  EXPECT_EQ(deep.ListResultFiles(), std::vector<std::string>{long_name});
  // Getting 21-22 rather than 31-32 shows the name was opened in the deep folder, not in the
  // folder with the same-named file.
  EXPECT_EQ(ReadIn(deep, long_name), (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(deep.PathNow(), std::nullopt) << "no path names a folder this deep";

  fs::create_directory(dir.path() / "before");
  dir.WriteFile("before/r.txt", "11-12");
  const ResultsFolder renamed((dir.path() / "before").string());
  // PathNow gives the canonical path at the time of the call, so after the rename it names
  // "after", while the read goes through the handle either way.
  EXPECT_EQ(renamed.PathNow(), fs::canonical(dir.path() / "before").string());
  fs::rename(dir.path() / "before", dir.path() / "after");
  EXPECT_EQ(ReadIn(renamed, "r.txt"), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(renamed.PathNow(), fs::canonical(dir.path() / "after").string());
}

TEST(ResultsFolder, AFolderThatCannotBeOpenedListsNothingAndSaysWhy) {
  TempDir dir;
  const std::string file = dir.WriteFile("r.txt", "12");
  struct Case {
    const char* name;
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"missing", (dir.path() / "gone").string(), kFileNotFound},
      {"a file", file, kInvalidFilename},
      {"embedded NUL", dir.path().string() + std::string(1, '\0'), kInvalidFilename},
  };
  for (const Case& c : cases) {
    const ResultsFolder folder(c.path);
    EXPECT_TRUE(folder.ListResultFiles().empty()) << c.name;
    EXPECT_EQ(ErrorCodeIn(folder, "r.txt"), c.code) << c.name;
  }
  // In a folder that did open, an empty name is not found, just like a missing one.
  const ResultsFolder folder(dir.path().string());
  EXPECT_EQ(ErrorCodeIn(folder, ""), kFileNotFound);
  EXPECT_EQ(ErrorCodeIn(folder, "gone.txt"), kFileNotFound);
}

// A folder that may be read but not searched cannot be listed: that is
// "access denied", as opening a file in it is, never an empty folder. One
// that may not even be read cannot be opened, for the same reason. Run as a
// user whom the permission bits bind.
TEST(ResultsFolder, AFolderThatCannotBeListedIsAccessDenied) {
  TempDir dir;
  // Lets the unprivileged user reach the temporary folder, so only the locked folder's own bits
  // decide each case.
  testing::MakeReachableByAll(dir.path());
  const struct {
    const char* name;
    fs::perms mode;
    const char* verdict;
  } cases[] = {
      {"read, not search", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       "opened; listing: 5; file: 5"},
      {"neither", fs::perms::none, "not opened: 5; file: 5"},
  };
  // The verdict string gathers each outcome. " names" is appended only when listing succeeds, so
  // "listing: 5" means the listing raised code 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    std::ofstream(locked / "a.txt") << "12-34";
    fs::permissions(locked, c.mode, fs::perm_options::replace);
    // RunUnprivileged gives no value when it cannot switch to another user. The test then skips,
    // but only after the folder is cleaned up.
    const std::optional<std::string> verdict = testing::RunUnprivileged([&] {
      const ResultsFolder folder(locked.string());
      std::string said = folder.is_open()
                             ? "opened; listing: "
                             : "not opened: " + std::to_string(folder.open_failure()->ErrorCode());
      if (folder.is_open()) {
        try {
          said += std::to_string(folder.ListResultFiles().size()) + " names";
        } catch (const EInOutError& error) {
          said += std::to_string(error.ErrorCode());
        }
      }
      return said + "; file: " + std::to_string(ErrorCodeIn(folder, "a.txt"));
    });
    // Permissions are restored first, because remove_all could not enter a folder it may not
    // search.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
    fs::remove_all(locked);
    if (!verdict) GTEST_SKIP() << "root cannot become another user here";
    EXPECT_EQ(*verdict, c.verdict);
  }
}

}  // namespace
}  // namespace tarvik
