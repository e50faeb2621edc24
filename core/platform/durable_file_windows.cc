// Durable writes on Windows: every system call of core/platform/
// durable_file.h lives here. The system's error codes are the codes raised.
//
// A file is opened sharing reads only, so another program that has it open
// for writing makes the call fail with a sharing violation (32). Data is
// flushed with FlushFileBuffers; a name made or replaced is journalled by
// the file system, and a rename asks to be written through
// (MOVEFILE_WRITE_THROUGH), as a folder cannot be flushed here.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "core/in_out_error.h"
#include "core/platform/durable_file.h"
#include "core/platform/results_folder.h"
#include "core/platform/windows_names.h"

namespace tarvik {

namespace {

// A handle, closed on every path.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Close() { Reset(INVALID_HANDLE_VALUE); }
  void Reset(HANDLE handle) {
    if (valid()) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

uint64_t SizeOf(HANDLE file) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file, &size)) ThrowLastSystemError();
  return static_cast<uint64_t>(size.QuadPart);
}

void MoveTo(HANDLE file, uint64_t at) {
  LARGE_INTEGER position{};
  position.QuadPart = static_cast<LONGLONG>(at);
  if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) ThrowLastSystemError();
}

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), wanted, &written, nullptr)) ThrowLastSystemError();
    if (written == 0) throw EInOutError(ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
}

void Flush(HANDLE file) {
  if (!::FlushFileBuffers(file)) ThrowLastSystemError();
}

// The existing plain file, open for reading and writing, sharing reads only;
// its size must be `expected_size` unless that is UINT64_MAX.
Handle OpenForWriting(const std::wstring& path, uint64_t expected_size) {
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) ThrowLastSystemError();
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) throw EInOutError(kFileAccessDenied);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) ThrowLastSystemError();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) throw EInOutError(kFileAccessDenied);
  if (expected_size != UINT64_MAX && SizeOf(file.get()) != expected_size) {
    throw FileChangedElsewhere();
  }
  return file;
}

std::wstring TemporaryName() {
  static std::atomic<uint64_t> counter{0};
  uint64_t seed = static_cast<uint64_t>(::GetCurrentProcessId()) * 1000003u ^
                  static_cast<uint64_t>(::GetTickCount64()) ^
                  (counter.fetch_add(1) * 0x9e3779b97f4a7c15u);
  std::wstring name = L".tarvik-";
  for (int i = 0; i < 8; ++i) {
    name += L"0123456789abcdefghijklmnopqrstuvwxyz"[seed % 36];
    seed /= 36;
  }
  return name + L".tmp";
}

// The folder part of a full path made by FullPathInFolder.
std::wstring FolderOf(const std::wstring& path) {
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

// Writes content to a temporary file beside `path`, flushes it and renames
// it over `path`.
void ReplaceWith(const std::wstring& path, std::string_view content) {
  std::wstring temporary;
  Handle file(INVALID_HANDLE_VALUE);
  for (int attempt = 0; !file.valid(); ++attempt) {
    temporary = FolderOf(path) + TemporaryName();
    file.Reset(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() && (::GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) {
      ThrowLastSystemError();
    }
  }
  try {
    WriteAll(file.get(), content);
    Flush(file.get());
    file.Close();
    if (!::MoveFileExW(temporary.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      ThrowLastSystemError();
    }
  } catch (...) {
    file.Close();
    ::DeleteFileW(temporary.c_str());
    throw;
  }
}

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wide_size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wide_size);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int utf8_size =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(utf8_size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), utf8_size, nullptr, nullptr);
  return utf8;
}

// Whether a name is one ReplaceWith gives its temporary files.
bool IsTemporaryName(std::wstring_view name) {
  if (name.size() != 8 + 8 + 4 || name.substr(0, 8) != L".tarvik-" || name.substr(16) != L".tmp") {
    return false;
  }
  return std::all_of(name.begin() + 8, name.begin() + 16, [](wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z');
  });
}

// Refuses to replace a file with other names (hard links), which would keep
// the old text.
void CheckReplaceable(const std::wstring& path) {
  Handle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) ThrowLastSystemError();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) ThrowLastSystemError();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) throw FileChangedElsewhere();
  if (info.nNumberOfLinks > 1) throw FileHasOtherNames();
}

}  // namespace

bool NameTaken(const ResultsFolder& folder, const std::string& name) {
  try {
    return ::GetFileAttributesW(FullPathInFolder(folder, name).c_str()) != INVALID_FILE_ATTRIBUTES;
  } catch (const EInOutError&) {
    return false;
  }
}

void CreateFileDurably(const ResultsFolder& folder, const std::string& name) {
  const std::wstring path = FullPathInFolder(folder, name);
  Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
  if (!file.valid()) ThrowLastSystemError();
  Flush(file.get());
}

void AppendDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                   std::string_view bytes) {
  const Handle file = OpenForWriting(FullPathInFolder(folder, name), expected_size);
  try {
    MoveTo(file.get(), expected_size);
    WriteAll(file.get(), bytes);
    Flush(file.get());
  } catch (const EInOutError&) {
    // Whatever part went in is cut off again: half a result must not be read.
    LARGE_INTEGER position{};
    position.QuadPart = static_cast<LONGLONG>(expected_size);
    if (::SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN) &&
        ::SetEndOfFile(file.get())) {
      ::FlushFileBuffers(file.get());
    }
    throw;
  }
}

void ReplaceDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                    uint64_t keep, std::string_view tail) {
  const std::wstring path = FullPathInFolder(folder, name);
  std::string content(static_cast<size_t>(std::min(keep, expected_size)), '\0');
  {
    // Closed before the rename, which an open handle without delete sharing
    // would refuse.
    const Handle file = OpenForWriting(path, expected_size);
    for (size_t done = 0; done < content.size();) {
      const DWORD wanted = static_cast<DWORD>(std::min<size_t>(content.size() - done, 1u << 30));
      DWORD read = 0;
      if (!::ReadFile(file.get(), content.data() + done, wanted, &read, nullptr)) {
        ThrowLastSystemError();
      }
      if (read == 0) throw FileChangedElsewhere();
      done += read;
    }
  }
  content.append(tail);
  CheckReplaceable(path);
  ReplaceWith(path, content);
}

void WriteFileDurably(const ResultsFolder& folder, const std::string& name,
                      std::string_view content) {
  const std::wstring path = FullPathInFolder(folder, name);
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    OpenForWriting(path, UINT64_MAX);  // refuses a folder, or a file another program writes
    CheckReplaceable(path);
  }
  ReplaceWith(path, content);
}

WriteTarget ResolveWriteTarget(const ResultsFolder& folder, const std::string& name) {
  const std::wstring path = FullPathInFolder(folder, name);
  WriteTarget target{nullptr, name};
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return target;  // a new file: its own target
  // Opened through any link, so the file itself is seen.
  Handle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) ThrowLastSystemError();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.get(), &info)) ThrowLastSystemError();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && info.nNumberOfLinks > 1) {
    throw FileHasOtherNames();
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return target;
  std::wstring final_path(32768, L'\0');
  const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final_path.data(),
                                                   static_cast<DWORD>(final_path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= final_path.size()) ThrowLastSystemError();
  final_path.resize(length);
  const size_t slash = final_path.find_last_of(L'\\');
  if (slash == std::wstring::npos) throw EInOutError(kInvalidFilename);
  target.folder = std::make_unique<ResultsFolder>(Narrow(final_path.substr(0, slash + 1)));
  target.name = Narrow(final_path.substr(slash + 1));
  return target;
}

void RemoveStaleTemporaryFiles(const ResultsFolder& folder) {
  if (!folder.is_open()) return;
  std::wstring prefix = Widen(folder.full_path());
  if (!prefix.empty() && prefix.back() != L'\\') prefix += L'\\';
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((prefix + L".tarvik-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    // A write in progress holds its file without delete sharing, so only
    // one left over goes.
    if (IsTemporaryName(found.cFileName) &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::DeleteFileW((prefix + found.cFileName).c_str());
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace tarvik
