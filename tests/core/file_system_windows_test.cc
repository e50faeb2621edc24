// The file layer on Windows: the system's error codes for every way opening
// can fail (a file another process holds open for writing among them), paths
// longer than MAX_PATH, and which entries the chooser lists.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/in_out_error.h"
#include "core/platform/results_folder.h"
#include "core/results_reader.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Converts UTF-8 to UTF-16 in two calls. The first call, with no buffer, returns how many wide
// characters are needed; the second fills a string of that size. Because the length is passed
// explicitly, embedded NUL bytes are converted too, and an empty input gives an empty string.
std::wstring Wide(const std::string& utf8) {
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// The reverse conversion, sized the same way. PathOf relies on it so that test paths reach the
// program as UTF-8.
std::string Utf8(const std::wstring& wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

// The folder's path in UTF-8, as the program is given paths.
std::string PathOf(const TempDir& dir) { return Utf8(dir.path().wstring()); }

// Creates (or replaces) a file through the "\\?\" form, so any length works;
// path is UTF-8 and absolute.
void WriteAt(const std::string& path, const std::string& bytes, DWORD attributes = 0) {
  // The "\\?\" prefix turns off the MAX_PATH limit and all path rewriting, which is why the path
  // must be absolute and use backslashes.
  const std::wstring wide = L"\\\\?\\" + Wide(path);
  // The file is not shared while it is written, and CREATE_ALWAYS empties a file that already
  // exists.
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path << ": error " << ::GetLastError();
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  ::CloseHandle(file);
  // Attributes are set only after the handle is closed, so a read-only or hidden attribute asked
  // for here never gets in the way of creating and writing the file.
  if (attributes != 0) {
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), attributes)) << path;
  }
}

void MakeFolderAt(const std::string& path) {
  const std::wstring wide = L"\\\\?\\" + Wide(path);
  ASSERT_TRUE(::CreateDirectoryW(wide.c_str(), nullptr)) << path << ": error " << ::GetLastError();
}

// Returns only as many entries as the reader reports having read. Inside this namespace the name
// hides the Win32 function, which is why Writer calls that one as ::ReadFile.
std::vector<int32_t> ReadFile(const std::string& path) {
  const auto table = std::make_unique<ResultArray>();
  const int32_t count = ReadResultsFile(path, *table);
  return std::vector<int32_t>(table->begin(), table->begin() + count);
}

// The same read, but the name is opened inside a folder that is already open.
std::vector<int32_t> ReadIn(const ResultsFolder& folder, const std::string& name) {
  const auto table = std::make_unique<ResultArray>();
  const int32_t count = ReadResultsFile(folder, name, *table);
  return std::vector<int32_t>(table->begin(), table->begin() + count);
}

// The code of the EInOutError reading raises, and its message; 0 and "" if
// the file loads.
std::pair<int, std::string> FailureOf(const std::function<void()>& read) {
  // Only EInOutError is caught; any other exception escapes and fails the calling test.
  try {
    read();
  } catch (const EInOutError& error) {
    return {error.ErrorCode(), error.what()};
  }
  return {0, ""};
}

// Gives just the code, for cases that do not check the message.
int ErrorCodeOf(const std::string& path) {
  return FailureOf([&] { ReadFile(path); }).first;
}

// Another process that holds a file open for writing until it is destroyed.
class Writer {
 public:
  // The helper program must sit beside this test's executable: its path is taken from the running
  // module with only the file name swapped.
  explicit Writer(const std::string& path) {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring program = fs::path(std::wstring(self, length))
                                     .replace_filename(L"hold_open_for_writing.exe")
                                     .wstring();
    // Both pipes are created inheritable, and then the two ends this process keeps are made not
    // inheritable. If the child held a copy of to_child_, its input would never end and Release
    // could not stop it.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE child_in = nullptr, child_out = nullptr;
    // child_in and to_child_ form the child's standard input; from_child_ and child_out form its
    // standard output.
    if (!::CreatePipe(&child_in, &to_child_, &inherit, 0) ||
        !::CreatePipe(&from_child_, &child_out, &inherit, 0)) {
      // Without the pipes no child is started, and ready() stays false.
      return;
    }
    ::SetHandleInformation(to_child_, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(from_child_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_in;
    startup.hStdOutput = child_out;
    // The child's errors go to this process's own error stream.
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    // The program path is quoted as the first word, so the quoted file path becomes the child's
    // argv[1].
    std::wstring command = L"\"" + program + L"\" \"" + Wide(path) + L"\"";
    PROCESS_INFORMATION process{};
    // The TRUE argument lets the child inherit handles. command is passed as a writable buffer
    // because CreateProcessW may change the command line in place.
    const bool started = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                                          0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(child_in);
    ::CloseHandle(child_out);
    // By this point the child's ends are closed in this process whether or not the child started.
    // So if the child dies before writing, the read below meets the end of the pipe instead of
    // waiting forever.
    if (!started) return;
    // Only the process handle is kept, for Release to wait on.
    process_ = process.hProcess;
    ::CloseHandle(process.hThread);
    // "ready" comes once the child holds the file; end of pipe if it failed.
    char buffer[16] = {};
    DWORD read = 0;
    // Exactly five bytes are asked for, so the child's trailing newline stays unread in the pipe.
    ready_ = ::ReadFile(from_child_, buffer, 5, &read, nullptr) && read == 5 &&
             std::string(buffer, 5) == "ready";
  }

  // Release nulls every handle it closes, so after an explicit Release the destructor closes
  // nothing a second time.
  ~Writer() { Release(); }

  bool ready() const { return ready_; }

  // Ends the child's wait and lets it close the file; true if it exited 0.
  bool Release() {
    // Closing the write end ends the child's standard input. Its read loop then stops, and it
    // closes the file and exits.
    if (to_child_ != nullptr) ::CloseHandle(to_child_);
    to_child_ = nullptr;
    // Starting from 1 makes Release report false when no child was started. A child still running
    // after the 30-second wait reports STILL_ACTIVE, which is not 0 either.
    DWORD code = 1;
    if (process_ != nullptr) {
      ::WaitForSingleObject(process_, 30000);
      ::GetExitCodeProcess(process_, &code);
      ::CloseHandle(process_);
      process_ = nullptr;
    }
    if (from_child_ != nullptr) ::CloseHandle(from_child_);
    from_child_ = nullptr;
    return code == 0;
  }

 private:
  // This process's write end of the child's standard input.
  HANDLE to_child_ = nullptr;
  // This process's read end of the child's standard output.
  HANDLE from_child_ = nullptr;
  HANDLE process_ = nullptr;
  // Becomes true only once the child has printed "ready", that is, once it holds the file open.
  bool ready_ = false;
};

// The child holds the file with write access while the reader shares reads only. The reader's open
// therefore fails with code 32, both by path and inside a folder. Once the child lets go, the same
// file loads.
TEST(WindowsFiles, AFileAnotherProcessHoldsForWritingIsASharingViolation) {
  TempDir dir;
  const std::string path = PathOf(dir) + "\\held.txt";
  WriteAt(path, "12-34");
  Writer writer(path);
  ASSERT_TRUE(writer.ready()) << "the writing process did not start";
  const auto [code, message] = FailureOf([&] { ReadFile(path); });
  EXPECT_EQ(code, kSharingViolation);
  EXPECT_EQ(message, "I/O error 32");
  const ResultsFolder folder(PathOf(dir));
  EXPECT_EQ(FailureOf([&] { ReadIn(folder, "held.txt"); }).first, kSharingViolation);
  // Asserted so that a child that did not exit with 0 stops the test before the final read.
  ASSERT_TRUE(writer.Release());
  EXPECT_EQ(ReadFile(path), (std::vector<int32_t>{12, 34}));
}

// Reading shares reads only: while the file is read, nobody can open it for
// writing, and other readers can still open it.
TEST(WindowsFiles, WhileReadNoOneOpensTheFileForWriting) {
  TempDir dir;
  const std::string path = PathOf(dir) + "\\r.txt";
  WriteAt(path, "12-34");
  const auto table = std::make_unique<ResultArray>();
  // The progress callback runs while the file is open. The checks are made on its first call only,
  // and returning true every time lets the read go on.
  int tries = 0;
  ReadResultsFile(path, *table, [&](uint64_t, uint64_t) {
    if (tries++ > 0) return true;
    const std::wstring wide = Wide(path);
    // Even asking to share both reads and writes, a writer is refused, because the reader's handle
    // does not share writing.
    const HANDLE writer =
        ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);
    // A second reader that shares reads only is let in, so the read handle itself cannot hold
    // write access.
    const HANDLE reader = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    if (reader != INVALID_HANDLE_VALUE) ::CloseHandle(reader);
    return true;
  });
  // Fails if the reader never called back, in which case nothing above was checked.
  EXPECT_GT(tries, 0);
}

// Every path the reader cannot open must fail with the expected code and the message
// InOutErrorMessage gives that code. Each must also fail within five seconds, so no open may wait
// on a device or a pipe.
TEST(WindowsFiles, RefusesWhatItCannotOpenWithTheSystemsCode) {
  TempDir dir;
  const std::string root = PathOf(dir);
  WriteAt(root + "\\plain.txt", "12-34");
  MakeFolderAt(root + "\\folder.txt");
  // A pipe served by this process: refusing it must not take its instance.
  const std::wstring pipe_name =
      L"\\\\.\\pipe\\tarvik-test-" + std::to_wstring(::GetCurrentProcessId());
  // The pipe has one instance only and is overlapped. If refusing the pipe connected to it as a
  // client, that single instance would be taken and the client opened at the end would fail.
  const HANDLE pipe =
      ::CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                         PIPE_TYPE_BYTE, 1, 512, 512, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);

  struct Case {
    const char* name;
    std::string path;
    int code;
  };
  // 2, 3 and 5 are the file-not-found, path-not-found and access-denied codes. The temporary
  // folder itself, the device names, the pipe and the device namespace are all refused as access
  // denied. A path with a NUL byte, or with bytes that are not UTF-8, gets kInvalidFilename.
  const Case cases[] = {
      {"missing file", root + "\\gone.txt", 2},
      {"missing folder", root + "\\no\\x.txt", 3},
      {"empty path", "", 2},
      {"folder", root + "\\folder.txt", 5},
      {"the temporary folder itself", root, 5},
      {"device name", "NUL", 5},
      {"device name in a folder", root + "\\con.txt", 5},
      {"named pipe", Utf8(pipe_name), 5},
      {"device namespace", "\\\\?\\GLOBALROOT\\Device\\Null", 5},
      {"embedded NUL", root + "\\plain.txt" + std::string(1, '\0') + "x", kInvalidFilename},
      {"bytes that are not UTF-8", root + "\\caf\xe9.txt", kInvalidFilename},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const auto [code, message] = FailureOf([&] { ReadFile(c.path); });
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(message, InOutErrorMessage(c.code)) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
  }
  // The pipe's one instance is still free: a client can connect to it.
  const HANDLE client = ::CreateFileW(pipe_name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(client, INVALID_HANDLE_VALUE)
      << "the pipe's instance was taken: error " << ::GetLastError();
  if (client != INVALID_HANDLE_VALUE) ::CloseHandle(client);
  ::CloseHandle(pipe);
  // The folder's ordinary file still loads after all the refusals.
  EXPECT_EQ(ReadFile(root + "\\plain.txt"), (std::vector<int32_t>{12, 34}));
}

// Four 80-character folders and a 64-character name put the path 389 characters past the temporary
// folder, well beyond the 260 of MAX_PATH.
TEST(WindowsFiles, ReadsPathsLongerThanMaxPath) {
  TempDir dir;
  std::string folder = PathOf(dir);
  for (int i = 0; i < 4; ++i) {
    folder += "\\" + std::string(80, static_cast<char>('a' + i));
    // MakeFolderAt uses the "\\?\" form, so each level can be made however long the path gets.
    MakeFolderAt(folder);
  }
  const std::string name = std::string(60, 'n') + ".txt";
  const std::string path = folder + "\\" + name;
  ASSERT_GT(path.size(), 260u);
  WriteAt(path, "11-22-33");
  const std::vector<int32_t> expected = {11, 22, 33};

  EXPECT_EQ(ReadFile(path), expected) << "absolute";
  std::string slashed = path;
  // The reader must accept the long path with forward slashes too, as well as one already in the
  // "\\?\" form.
  for (char& c : slashed) c = c == '\\' ? '/' : c;
  EXPECT_EQ(ReadFile(slashed), expected) << "with forward slashes";
  EXPECT_EQ(ReadFile("\\\\?\\" + path), expected) << "in the \\\\?\\ form";
  // A missing file in a folder this deep still reads as not found, not as a bad name.
  EXPECT_EQ(ErrorCodeOf(folder + "\\gone.txt"), kFileNotFound);

  // Listing and opening through a folder this deep work the same way, and IsFolderPath still tells
  // the folder from the file.
  const ResultsFolder deep(folder);
  EXPECT_EQ(deep.ListResultFiles(), std::vector<std::string>{name});
  EXPECT_EQ(ReadIn(deep, name), expected) << "through the folder";
  EXPECT_TRUE(IsFolderPath(folder));
  EXPECT_FALSE(IsFolderPath(path));
}

TEST(WindowsFiles, ListsPlainFilesLeavingOutHiddenAndSystemOnes) {
  TempDir dir;
  const std::string root = PathOf(dir);
  struct Entry {
    std::string name;
    DWORD attributes;  // 0: a plain file; a folder when FILE_ATTRIBUTE_DIRECTORY
    bool listed;
  };
  // Read-only and archive files are listed. Hidden and system files, a folder named like a results
  // file, and a name without ".txt" are not. A hidden attribute keeps a file out even when it is
  // also read-only.
  const Entry entries[] = {
      {"b.txt", 0, true},
      {"A.TXT", 0, true},
      {"notes.txt.bak", 0, true},
      {"read-only.txt", FILE_ATTRIBUTE_READONLY, true},
      {"archived.txt", FILE_ATTRIBUTE_ARCHIVE, true},
      {"\xd0\x9f\xd1\x80.txt", 0, true},  // UTF-8 on the program's side
      {"hidden.txt", FILE_ATTRIBUTE_HIDDEN, false},
      {"system.txt", FILE_ATTRIBUTE_SYSTEM, false},
      {"hidden-read-only.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, false},
      {"folder.txt", FILE_ATTRIBUTE_DIRECTORY, false},
      {"notes.md", 0, false},
  };
  // Folders are made separately, since the directory attribute cannot be given to a file written
  // by WriteAt.
  for (const Entry& entry : entries) {
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) {
      MakeFolderAt(root + "\\" + entry.name);
    } else {
      WriteAt(root + "\\" + entry.name, "12-34", entry.attributes);
    }
  }
  // (Names with a leading dot are not in the table: Windows lists them, while
  // Wine gives them the hidden attribute; either way the attribute decides.)
  const ResultsFolder folder(root);
  ASSERT_TRUE(folder.is_open());
  // IsFolderAt is true only for the path of the folder this object holds. Another folder, even one
  // inside it, gives false.
  EXPECT_TRUE(folder.IsFolderAt(root));
  EXPECT_FALSE(folder.IsFolderAt(root + "\\folder.txt"));
  // Names are ordered without regard to case, so "A.TXT" comes before "archived.txt" because '.'
  // sorts before 'r'. The non-ASCII name comes last.
  const std::vector<std::string> expected = {
      "A.TXT", "archived.txt", "b.txt", "notes.txt.bak", "read-only.txt", "\xd0\x9f\xd1\x80.txt",
  };
  EXPECT_EQ(folder.ListResultFiles(), expected);
  for (const std::string& name : expected) {
    EXPECT_EQ(ReadIn(folder, name), (std::vector<int32_t>{12, 34})) << name;
  }
  // Left out of the list, a hidden file still loads when named.
  EXPECT_EQ(ReadIn(folder, "hidden.txt"), (std::vector<int32_t>{12, 34}));
  // Resets the attributes that were set, so no read-only, hidden or system file is left behind
  // when the test ends.
  for (const Entry& entry : entries) {
    if (entry.attributes &
        (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) {
      ::SetFileAttributesW((L"\\\\?\\" + Wide(root + "\\" + entry.name)).c_str(),
                           FILE_ATTRIBUTE_NORMAL);
    }
  }
}

// A folder that fails to open still exists as an object. It lists nothing, and reading any name
// through it raises the code it failed with: 2 when missing, 3 when its parent is missing too, and
// kInvalidFilename when the path names a file or a device.
TEST(WindowsFiles, AFolderThatCannotBeOpenedListsNothingAndSaysWhy) {
  TempDir dir;
  const std::string root = PathOf(dir);
  WriteAt(root + "\\r.txt", "12");
  struct Case {
    const char* name;
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"missing", root + "\\gone", 2},
      {"missing parent", root + "\\gone\\deeper", 3},
      {"a file", root + "\\r.txt", kInvalidFilename},
      {"a device", "NUL", kInvalidFilename},
  };
  for (const Case& c : cases) {
    const ResultsFolder folder(c.path);
    EXPECT_FALSE(folder.is_open()) << c.name;
    EXPECT_TRUE(folder.ListResultFiles().empty()) << c.name;
    EXPECT_EQ(FailureOf([&] { ReadIn(folder, "r.txt"); }).first, c.code) << c.name;
    EXPECT_FALSE(IsFolderPath(c.path)) << c.name;
  }
  // In a folder that did open, an empty name is not found, just like a missing one.
  const ResultsFolder folder(root);
  EXPECT_EQ(FailureOf([&] { ReadIn(folder, ""); }).first, kFileNotFound);
  EXPECT_EQ(FailureOf([&] { ReadIn(folder, "gone.txt"); }).first, kFileNotFound);
}

// The folder is held without delete sharing, so it cannot be renamed away
// from the path the listed names are opened under.
TEST(WindowsFiles, AHeldFolderCannotBeRenamed) {
  TempDir dir;
  const std::string before = PathOf(dir) + "\\before";
  MakeFolderAt(before);
  WriteAt(before + "\\r.txt", "11-12");
  {
    const ResultsFolder folder(before);
    // Renaming fails while the folder is held, and the file still loads through it.
    EXPECT_FALSE(::MoveFileW(Wide(before).c_str(), Wide(PathOf(dir) + "\\after").c_str()));
    EXPECT_EQ(ReadIn(folder, "r.txt"), (std::vector<int32_t>{11, 12}));
  }
  // Once the folder object is gone at the end of the block, the same rename succeeds.
  EXPECT_TRUE(::MoveFileW(Wide(before).c_str(), Wide(PathOf(dir) + "\\after").c_str()));
}

// The current folder is changed only around the two calls that take relative paths. It is put back
// before any check, so a failing expectation cannot leave the process elsewhere.
TEST(WindowsFiles, RelativePathsStartFromTheCurrentFolder) {
  TempDir dir;
  WriteAt(PathOf(dir) + "\\r.txt", "21-22");
  wchar_t previous[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
  ASSERT_TRUE(::SetCurrentDirectoryW(dir.path().wstring().c_str()));
  const std::vector<int32_t> read = ReadFile("r.txt");
  const ResultsFolder current(".");
  const std::vector<std::string> listed = current.ListResultFiles();
  ASSERT_TRUE(::SetCurrentDirectoryW(previous));
  EXPECT_EQ(read, (std::vector<int32_t>{21, 22}));
  EXPECT_EQ(listed, std::vector<std::string>{"r.txt"});
  // The file still loads after the current folder is restored, so "." was resolved when the folder
  // was opened, not at each read.
  EXPECT_EQ(ReadIn(current, "r.txt"), (std::vector<int32_t>{21, 22}));
}

}  // namespace
}  // namespace tarvik
