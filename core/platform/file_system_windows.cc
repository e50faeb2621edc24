// The file system on Windows: results folders and read-only results files.
// Every system call the core makes there lives here.
//
// Paths arrive in UTF-8 and go to the wide-character API. A path is made full
// with GetFullPathNameW and, when that is MAX_PATH or longer, given the
// "\\?\" form, so paths of any length open. The system's error codes are the
// codes raised (InOutCodeFromSystemError is the one map), so a file another
// program has open for writing is refused as the system's own sharing
// violation, 32. Names in the device namespace, folders, devices and pipes
// are refused as 5 (access denied) without waiting on anything: a device name
// is refused before anything is opened, and what was opened is checked for
// being a plain disk file before a byte is read.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "core/in_out_error.h"
#include "core/platform/read_only_file.h"
#include "core/platform/results_folder.h"
#include "core/platform/windows_names.h"

namespace tarvik {

namespace {

// The system's codes are the message codes already (2 file not found,
// 3 path not found, 4 too many open files, 5 access denied, 32 sharing
// violation); a name that is not valid UTF-8 can never be a file's name.
int InOutCodeFromSystemError(DWORD error) {
  if (error == ERROR_NO_UNICODE_TRANSLATION) return kInvalidFilename;
  if (error > static_cast<DWORD>(INT_MAX)) return INT_MAX;
  return static_cast<int>(error);
}

[[noreturn]] void ThrowLastError() {
  throw EInOutError(InOutCodeFromSystemError(::GetLastError()));
}

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
intptr_t FromHandle(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }

// UTF-8 to UTF-16; throws kInvalidFilename for bytes that are not UTF-8 or
// for an embedded NUL, which no name can hold.
std::wstring Widen(const std::string& utf8) {
  if (utf8.find('\0') != std::string::npos) throw EInOutError(kInvalidFilename);
  if (utf8.empty()) return {};
  if (utf8.size() > static_cast<size_t>(INT_MAX)) throw EInOutError(kInvalidFilename);
  const int size = static_cast<int>(utf8.size());
  const int wide_size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (wide_size <= 0) ThrowLastError();
  std::wstring wide(static_cast<size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), wide_size);
  return wide;
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD, so such a name is
// listed but cannot be opened again by the name shown.
std::string Narrow(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating NUL
  return utf8;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The full path in the form CreateFileW takes at any length: relative paths
// and "." and ".." resolved against the current folder, "/" turned into "\",
// and the "\\?\" prefix (or "\\?\UNC\" for a share) once it is MAX_PATH long.
std::wstring FullPath(const std::wstring& path) {
  if (path.empty()) throw EInOutError(kFileNotFound);
  if (StartsWith(path, L"\\\\?\\")) return path;  // taken as the system's own form
  DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) ThrowLastError();
  std::wstring full(size, L'\0');
  size = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (size == 0) ThrowLastError();
  full.resize(size);
  if (full.size() < MAX_PATH || StartsWith(full, L"\\\\.\\")) return full;
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// True for names in the device namespace: reserved names such as NUL or CON
// (which GetFullPathNameW turns into "\\.\NUL"), pipes ("\\.\pipe\..."), and
// "\\?\" paths that name neither a drive nor a share.
bool IsDeviceName(const std::wstring& full) {
  if (StartsWith(full, L"\\\\.\\")) return true;
  if (!StartsWith(full, L"\\\\?\\")) return false;
  const std::wstring rest = full.substr(4);
  if (StartsWith(rest, L"UNC\\")) return false;
  return !(rest.size() >= 2 && rest[1] == L':' &&
           ((rest[0] >= L'A' && rest[0] <= L'Z') || (rest[0] >= L'a' && rest[0] <= L'z')));
}

std::wstring JoinName(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == L'\\') return folder + name;
  return folder + L"\\" + name;
}

}  // namespace

bool IsFolderPath(const std::string& path) {
  try {
    const std::wstring full = FullPath(Widen(path));
    if (IsDeviceName(full)) return false;
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  } catch (const EInOutError&) {
    return false;
  }
}

ResultsFolder::ResultsFolder(const std::string& path) : opened_as_(path) {
  try {
    const std::wstring full = FullPath(Widen(path));
    if (IsDeviceName(full)) throw EInOutError(kInvalidFilename);
    // No delete sharing: nobody renames or moves the folder while it is held,
    // so its kept path goes on naming it.
    const HANDLE folder = ::CreateFileW(full.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) ThrowLastError();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(folder, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::CloseHandle(folder);
      throw EInOutError(kInvalidFilename);  // as the path of a folder, a file's name is invalid
    }
    handle_ = FromHandle(folder);
    full_path_ = Narrow(full.c_str());
  } catch (const EInOutError& error) {
    open_failure_ = error;
  }
}

ResultsFolder::~ResultsFolder() {
  if (is_open()) ::CloseHandle(AsHandle(handle_));
}

std::optional<std::string> ResultsFolder::PathNow() const {
  // The kept path names the folder while it is held (it cannot be moved);
  // one in the long form a file dialog does not take is not shown.
  if (!is_open() || full_path_.rfind("\\\\?\\", 0) == 0) return std::nullopt;
  return full_path_;
}

bool ResultsFolder::IsFolderAt(const std::string& path) const {
  if (!is_open()) return false;
  try {
    const std::wstring full = FullPath(Widen(path));
    if (IsDeviceName(full)) return false;
    const HANDLE named = ::CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION held{}, other{};
    const bool same = ::GetFileInformationByHandle(AsHandle(handle_), &held) &&
                      ::GetFileInformationByHandle(named, &other) &&
                      held.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
                      held.nFileIndexHigh == other.nFileIndexHigh &&
                      held.nFileIndexLow == other.nFileIndexLow;
    ::CloseHandle(named);
    return same;
  } catch (const EInOutError&) {
    return false;
  }
}

std::vector<std::string> ResultsFolder::ListResultFiles() const {
  std::vector<std::string> names;
  if (!is_open()) return names;
  std::wstring pattern;
  try {
    pattern = JoinName(Widen(full_path_), L"*");
  } catch (const EInOutError&) {
    return names;
  }
  // Every name is fetched and matched here, as on every system: the system's
  // own "*.txt*" would also match the short 8.3 names of other files.
  WIN32_FIND_DATAW entry{};
  const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    // No entry at all is an empty listing; a folder that may not be listed
    // is said, as opening a file in it would be.
    const DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) throw EInOutError(static_cast<int>(error));
    return names;
  }
  constexpr DWORD kNotListed = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;
  do {
    if ((entry.dwFileAttributes & kNotListed) != 0) continue;
    const std::string name = Narrow(entry.cFileName);
    if (IsResultsFileName(name)) names.push_back(name);
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
  std::sort(names.begin(), names.end(), ResultsFileNameLess);
  return names;
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) { Open(nullptr, path); }

ReadOnlyFile::ReadOnlyFile(const ResultsFolder& folder, const std::string& name) {
  if (!folder.is_open()) throw *folder.open_failure();
  Open(&folder, name);
}

void ReadOnlyFile::Open(const ResultsFolder* folder, const std::string& name) {
  const std::wstring wide_name = Widen(name);
  if (wide_name.empty()) throw EInOutError(kFileNotFound);
  const std::wstring full = folder != nullptr
                                ? FullPath(JoinName(Widen(folder->full_path()), wide_name))
                                : FullPath(wide_name);
  // A device or a pipe is never opened: opening a pipe would take one of its
  // instances from the program serving it, and a device may wait.
  if (IsDeviceName(full)) throw EInOutError(kFileAccessDenied);

  // Sharing reads only: a program that has the file open for writing makes
  // this fail with a sharing violation, and none can open it for writing
  // while it is read. Without FILE_FLAG_BACKUP_SEMANTICS a folder is refused
  // by the system as access denied.
  const HANDLE file = ::CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowLastError();
  handle_ = FromHandle(file);

  // Whatever the name turned out to be, only a plain disk file is read.
  if (::GetFileType(file) != FILE_TYPE_DISK) CloseAndThrow(kFileAccessDenied);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info))
    CloseAndThrow(InOutCodeFromSystemError(::GetLastError()));
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) CloseAndThrow(kFileAccessDenied);
  size_ = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

void ReadOnlyFile::CloseAndThrow(int code) {
  ::CloseHandle(AsHandle(handle_));
  handle_ = -1;
  throw EInOutError(code);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
}

// Holes are not told apart here: a sparse file's holes read as the NUL bytes
// they stand for.
ReadOnlyFile::Stretch ReadOnlyFile::NextStretch() { return {0, kToTheEnd}; }

size_t ReadOnlyFile::Read(char* buffer, size_t size) {
  const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  DWORD read = 0;
  if (!::ReadFile(AsHandle(handle_), buffer, wanted, &read, nullptr)) ThrowLastError();
  return read;
}

void ReadOnlyFile::Close() {
  const HANDLE file = AsHandle(handle_);
  const bool was_open = handle_ != -1;
  handle_ = -1;
  // The handle is released even when closing reports an error, so it is
  // never closed twice.
  if (was_open && !::CloseHandle(file)) ThrowLastError();
}

std::wstring FullPathInFolder(const ResultsFolder& folder, const std::string& name) {
  if (!folder.is_open()) throw *folder.open_failure();
  const std::wstring wide_name = Widen(name);
  if (wide_name.empty()) throw EInOutError(kFileNotFound);
  const std::wstring full = FullPath(JoinName(Widen(folder.full_path()), wide_name));
  if (IsDeviceName(full)) throw EInOutError(kFileAccessDenied);
  return full;
}

void ThrowLastSystemError() { ThrowLastError(); }

}  // namespace tarvik
