// Durable writes on POSIX systems: every system call of core/platform/
// durable_file.h lives here; errno values become error codes through
// InOutCodeFromErrno alone.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "core/in_out_error.h"
#include "core/platform/durable_file.h"
#include "core/platform/posix_calls.h"
#include "core/platform/results_folder.h"

namespace tarvik {

namespace {

using posix::ThrowErrno;

// A descriptor, closed on every path.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

  int get() const { return fd_; }

 private:
  int fd_;
};

int FolderHandle(const ResultsFolder& folder) {
  if (!folder.is_open()) throw *folder.open_failure();
  return static_cast<int>(folder.handle());
}

void CheckName(const std::string& name) {
  if (name.find('\0') != std::string::npos) throw EInOutError(kInvalidFilename);
  if (name.empty()) throw EInOutError(kFileNotFound);
}

// Both kinds of whole-file write lock; a file system without locks is
// written without them, as it is read.
void LockForWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  if (::fcntl(fd, posix::kRecordLockCommand, &lock) != 0) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) throw EInOutError(kSharingViolation);
    if (error != EINVAL && error != ENOLCK && error != EOPNOTSUPP) ThrowErrno(error);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) throw EInOutError(kSharingViolation);
    if (error != EINVAL && error != ENOLCK && error != EOPNOTSUPP && error != EINTR) {
      ThrowErrno(error);
    }
  }
}

// The existing plain file, open for reading and writing and locked; its
// size must be `expected_size` when one is given.
Descriptor OpenForWriting(int folder, const std::string& name,
                          std::optional<uint64_t> expected_size, struct stat& info) {
  CheckName(name);
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, 0) != 0) ThrowErrno(errno);
  if (!S_ISREG(named.st_mode)) throw EInOutError(kFileAccessDenied);
  Descriptor file(::openat(folder, name.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) ThrowErrno(errno);
  if (::fstat(file.get(), &info) != 0) ThrowErrno(errno);
  if (!S_ISREG(info.st_mode)) throw EInOutError(kFileAccessDenied);
  LockForWriting(file.get());
  if (expected_size && static_cast<uint64_t>(info.st_size) != *expected_size) {
    throw FileChangedElsewhere();
  }
  return file;
}

void WriteAll(int fd, std::string_view bytes, uint64_t at) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) ThrowErrno(ENOSPC);
    bytes.remove_prefix(static_cast<size_t>(n));
    at += static_cast<uint64_t>(n);
  }
}

std::string ReadStart(int fd, uint64_t count) {
  std::string bytes(static_cast<size_t>(count), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) throw FileChangedElsewhere();  // shorter than its size said
    done += static_cast<size_t>(n);
  }
  return bytes;
}

void Flush(int fd) {
  if (::fsync(fd) != 0) ThrowErrno(errno);
}

// A name for a temporary file no other call of this process or another
// takes at the same moment.
std::string TemporaryName() {
  static std::atomic<uint64_t> counter{0};
  uint64_t seed =
      static_cast<uint64_t>(::getpid()) * 1000003u ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (counter.fetch_add(1) * 0x9e3779b97f4a7c15u);
  std::string name = ".tarvik-";
  for (int i = 0; i < 8; ++i) {
    name += "0123456789abcdefghijklmnopqrstuvwxyz"[seed % 36];
    seed /= 36;
  }
  return name + ".tmp";
}

// Writes `content` to a new temporary file in the folder, flushes it, gives
// it `mode` and renames it to `name`, then flushes the folder.
void ReplaceWith(int folder, const std::string& name, std::optional<mode_t> mode,
                 std::string_view content) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = TemporaryName();
    fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) ThrowErrno(errno);
  }
  Descriptor file(fd);
  try {
    WriteAll(file.get(), content, 0);
    if (mode && ::fchmod(file.get(), *mode) != 0) ThrowErrno(errno);
    Flush(file.get());
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) ThrowErrno(errno);
  } catch (...) {
    ::unlinkat(folder, temporary.c_str(), 0);
    throw;
  }
  Flush(folder);
}

}  // namespace

bool NameTaken(const ResultsFolder& folder, const std::string& name) {
  struct stat info {};
  return !name.empty() && name.find('\0') == std::string::npos &&
         ::fstatat(FolderHandle(folder), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void CreateFileDurably(const ResultsFolder& folder, const std::string& name) {
  const int folder_handle = FolderHandle(folder);
  CheckName(name);
  Descriptor file(::openat(folder_handle, name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
  if (file.get() < 0) ThrowErrno(errno);
  try {
    Flush(file.get());
    Flush(folder_handle);
  } catch (...) {
    // Better no file than one whose name a power cut may take.
    ::unlinkat(folder_handle, name.c_str(), 0);
    throw;
  }
}

void AppendDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                   std::string_view bytes) {
  struct stat info {};
  const Descriptor file = OpenForWriting(FolderHandle(folder), name, expected_size, info);
  try {
    WriteAll(file.get(), bytes, expected_size);
    Flush(file.get());
  } catch (const EInOutError&) {
    // Whatever part went in is cut off again: half a result must not be read.
    if (::ftruncate(file.get(), static_cast<off_t>(expected_size)) == 0) ::fsync(file.get());
    throw;
  }
}

void ReplaceDurably(const ResultsFolder& folder, const std::string& name, uint64_t expected_size,
                    uint64_t keep, std::string_view tail) {
  const int folder_handle = FolderHandle(folder);
  struct stat info {};
  // Held, and so locked, until the new file has taken the name.
  const Descriptor file = OpenForWriting(folder_handle, name, expected_size, info);
  std::string content = ReadStart(file.get(), std::min(keep, expected_size));
  content.append(tail);
  ReplaceWith(folder_handle, name, info.st_mode & 07777, content);
}

void WriteFileDurably(const ResultsFolder& folder, const std::string& name,
                      std::string_view content) {
  const int folder_handle = FolderHandle(folder);
  CheckName(name);
  struct stat named {};
  if (::fstatat(folder_handle, name.c_str(), &named, 0) != 0) {
    if (errno != ENOENT) ThrowErrno(errno);
    ReplaceWith(folder_handle, name, std::nullopt, content);
    return;
  }
  struct stat info {};
  const Descriptor file = OpenForWriting(folder_handle, name, std::nullopt, info);
  ReplaceWith(folder_handle, name, info.st_mode & 07777, content);
}

}  // namespace tarvik
