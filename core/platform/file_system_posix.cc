// The file system on POSIX systems (Linux, macOS, the BSDs): results folders
// and read-only results files. Every system call the core makes there lives
// here; errno values become error codes through InOutCodeFromErrno alone.
// The read lock's kind is in core/platform/posix_calls.h.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/in_out_error.h"
#include "core/platform/posix_calls.h"
#include "core/platform/read_only_file.h"
#include "core/platform/results_folder.h"

namespace tarvik {

namespace {

using posix::ThrowErrno;

// Whether the entry is a plain file, following a symbolic link to its target.
bool IsPlainFile(int folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

ResultsFolder::ResultsFolder(const std::string& path) : opened_as_(path) {
  if (path.find('\0') != std::string::npos) {
    open_failure_.emplace(kInvalidFilename);
    return;
  }
  handle_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle_ < 0) open_failure_.emplace(InOutCodeFromErrno(errno));
}

std::unique_ptr<ResultsFolder> ResultsFolder::Adopt(int descriptor) {
  std::unique_ptr<ResultsFolder> folder(new ResultsFolder());
  folder->handle_ = descriptor;
  return folder;
}

ResultsFolder::~ResultsFolder() {
  if (handle_ >= 0) ::close(handle_);
}

bool ResultsFolder::IsFolderAt(const std::string& path) const {
  struct stat held, named;
  return handle_ >= 0 && ::fstat(handle_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::optional<std::string> ResultsFolder::PathNow() const {
  if (handle_ < 0) return std::nullopt;
  std::vector<std::string> candidates;
#if defined(__linux__)
  // Where the system sees the handle now, wherever the folder has moved.
  const std::string link = "/proc/self/fd/" + std::to_string(handle_);
  std::string target(4096, '\0');
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
  if (length > 0 && static_cast<size_t>(length) < target.size()) {
    target.resize(static_cast<size_t>(length));
    candidates.push_back(target);
  }
#endif
  // The path it was opened by, made absolute from the current folder.
  if (!opened_as_.empty() && opened_as_.front() == '/') {
    candidates.push_back(opened_as_);
  } else if (char* current = ::getcwd(nullptr, 0)) {
    std::string absolute = current;
    std::free(current);
    if (opened_as_ != "." && !opened_as_.empty()) {
      absolute += absolute.back() == '/' ? opened_as_ : "/" + opened_as_;
    }
    candidates.push_back(absolute);
  }
  for (const std::string& path : candidates) {
    if (!path.empty() && path.front() == '/' && IsFolderAt(path)) return path;
  }
  return std::nullopt;
}

std::vector<std::string> ResultsFolder::ListResultFiles() const {
  std::vector<std::string> names;
  if (handle_ < 0) return names;
  // A listing of its own, so the folder's handle keeps no read position.
  // Opening it needs the right to search the folder.
  const int listing = ::openat(handle_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) ThrowErrno(errno);
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    const int error = errno;
    ::close(listing);
    ThrowErrno(error);
  }
  for (;;) {
    errno = 0;  // readdir tells its end from a failure only by errno
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      const int error = errno;
      ::closedir(dir);
      if (error != 0) ThrowErrno(error);
      break;
    }
    const std::string name = entry->d_name;
    if (name.front() == '.' || !IsResultsFileName(name)) continue;
    if (IsPlainFile(handle_, *entry)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), ResultsFileNameLess);
  return names;
}

bool IsFolderPath(const std::string& path) {
  struct stat info {};
  return path.find('\0') == std::string::npos && ::stat(path.c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) { Open(nullptr, path); }

ReadOnlyFile::ReadOnlyFile(const ResultsFolder& folder, const std::string& name) {
  if (!folder.is_open()) throw *folder.open_failure();
  Open(&folder, name);
}

void ReadOnlyFile::Open(const ResultsFolder* folder, const std::string& name) {
  const int folder_handle = folder != nullptr ? static_cast<int>(folder->handle()) : AT_FDCWD;
  if (name.find('\0') != std::string::npos) throw EInOutError(kInvalidFilename);
  if (name.empty()) throw EInOutError(kFileNotFound);
  // Look before opening: only a plain file is ever opened.
  struct stat named {};
  if (::fstatat(folder_handle, name.c_str(), &named, 0) != 0) ThrowErrno(errno);
  if (!S_ISREG(named.st_mode)) throw EInOutError(kFileAccessDenied);

  // O_NONBLOCK keeps open() from waiting should the name have become a FIFO
  // or a device since; O_NOCTTY keeps a terminal from becoming ours. Neither
  // changes how a plain file is read.
  handle_ = ::openat(folder_handle, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle_ < 0) ThrowErrno(errno);

  struct stat info {};
  if (::fstat(handle_, &info) != 0) CloseAndThrow(InOutCodeFromErrno(errno));
  if (!S_ISREG(info.st_mode)) CloseAndThrow(kFileAccessDenied);
  size_ = static_cast<uint64_t>(info.st_size);

  // An open-file-description lock conflicts with POSIX record locks and
  // other such locks, whichever program holds them; a classic record lock
  // conflicts with the same writers. File systems without lock support are
  // read without one.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  if (::fcntl(handle_, posix::kRecordLockCommand, &lock) != 0) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) CloseAndThrow(kSharingViolation);
    if (error != EINVAL && error != ENOLCK && error != EOPNOTSUPP) {
      CloseAndThrow(InOutCodeFromErrno(error));
    }
  }
  // Whole-file locks are a separate kind on Linux; a writer's shows only here.
  if (::flock(handle_, LOCK_SH | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) CloseAndThrow(kSharingViolation);
    if (error != EINVAL && error != ENOLCK && error != EOPNOTSUPP && error != EINTR) {
      CloseAndThrow(InOutCodeFromErrno(error));
    }
  }
}

void ReadOnlyFile::CloseAndThrow(int code) {
  ::close(handle_);
  handle_ = -1;
  throw EInOutError(code);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (handle_ >= 0) ::close(handle_);
}

ReadOnlyFile::Stretch ReadOnlyFile::NextStretch() {
#if !defined(SEEK_DATA) || !defined(SEEK_HOLE)
  return {0, kToTheEnd};  // the system cannot tell holes: read on as it comes
#else
  const off_t here = ::lseek(handle_, 0, SEEK_CUR);
  if (here < 0) ThrowErrno(errno);
  const off_t data = ::lseek(handle_, here, SEEK_DATA);
  if (data < 0) {
    const int error = errno;
    if (error == EINVAL || error == EOPNOTSUPP) {
      // The file system cannot tell holes; read on as it comes.
      if (::lseek(handle_, here, SEEK_SET) < 0) ThrowErrno(errno);
      return {0, kToTheEnd};
    }
    if (error != ENXIO) ThrowErrno(error);
    // No data from here on: a hole up to the end, or the end itself.
    const off_t end = ::lseek(handle_, 0, SEEK_END);
    if (end < 0) ThrowErrno(errno);
    return {static_cast<uint64_t>(std::max<off_t>(end - here, 0)), 0};
  }
  const off_t hole = ::lseek(handle_, data, SEEK_HOLE);
  if (hole < 0) ThrowErrno(errno);
  if (::lseek(handle_, data, SEEK_SET) < 0) ThrowErrno(errno);
  return {static_cast<uint64_t>(data - here), static_cast<uint64_t>(hole - data)};
#endif
}

size_t ReadOnlyFile::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(handle_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) ThrowErrno(errno);
  }
}

void ReadOnlyFile::Close() {
  const int fd = static_cast<int>(handle_);
  handle_ = -1;
  // The descriptor is released even when close() reports an error, so it is
  // never closed twice.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

}  // namespace tarvik
