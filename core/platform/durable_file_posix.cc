// Durable writes on POSIX systems: every system call of core/platform/
// durable_file.h lives here; errno values become error codes through
// InOutCodeFromErrno alone.
#include <dirent.h>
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

// Refuses to replace a name that is not the file's only name: a symbolic
// link (which the rename would turn into a plain file, leaving its target
// behind) or a file with other hard links (which would keep the old text).
void CheckReplaceable(int folder, const std::string& name, const struct stat& opened) {
  struct stat named {};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) ThrowErrno(errno);
  if (S_ISLNK(named.st_mode)) throw FileChangedElsewhere();
  if (opened.st_nlink > 1) throw FileHasOtherNames();
}

// Whether a name is one ReplaceWith gives its temporary files.
bool IsTemporaryName(const char* name) {
  const std::string_view text(name);
  if (text.size() != 8 + 8 + 4 || text.substr(0, 8) != ".tarvik-" || text.substr(16) != ".tmp") {
    return false;
  }
  return std::all_of(text.begin() + 8, text.begin() + 16,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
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
  // Held while the file is written, so RemoveStaleTemporaryFiles leaves it.
  ::flock(file.get(), LOCK_EX | LOCK_NB);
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
  CheckReplaceable(folder_handle, name, info);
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
  CheckReplaceable(folder_handle, name, info);
  ReplaceWith(folder_handle, name, info.st_mode & 07777, content);
}

WriteTarget ResolveWriteTarget(const ResultsFolder& folder, const std::string& name) {
  CheckName(name);
  WriteTarget target{nullptr, name};
  int at = FolderHandle(folder);
  // Each link read is followed from the folder it lies in; the system's own
  // limit on links in a row is kept, so a loop ends.
  for (int links = 0;; ++links) {
    struct stat named {};
    if (::fstatat(at, target.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && links == 0) return target;  // a new file: its own target
      ThrowErrno(errno);
    }
    if (!S_ISLNK(named.st_mode)) {
      if (S_ISREG(named.st_mode) && named.st_nlink > 1) throw FileHasOtherNames();
      return target;
    }
    if (links == 40) ThrowErrno(ELOOP);
    std::string leads_to(4096, '\0');
    const ssize_t length = ::readlinkat(at, target.name.c_str(), leads_to.data(), leads_to.size());
    if (length < 0) ThrowErrno(errno);
    if (static_cast<size_t>(length) >= leads_to.size()) ThrowErrno(ENAMETOOLONG);
    leads_to.resize(static_cast<size_t>(length));
    const size_t slash = leads_to.find_last_of('/');
    if (slash != std::string::npos) {
      const std::string folder_path = slash == 0 ? "/" : leads_to.substr(0, slash);
      const int next = ::openat(at, folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (next < 0) ThrowErrno(errno);
      target.folder = ResultsFolder::Adopt(next);
      at = next;
      leads_to.erase(0, slash + 1);
    }
    if (leads_to.empty() || leads_to == "." || leads_to == "..") ThrowErrno(EISDIR);
    target.name = leads_to;
  }
}

void RemoveStaleTemporaryFiles(const ResultsFolder& folder) {
  if (!folder.is_open()) return;
  const int folder_handle = static_cast<int>(folder.handle());
  const int listing = ::openat(folder_handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const Descriptor file(::openat(folder_handle, entry->d_name,
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    struct stat named {};
    // A write in progress holds its file locked; only a file no one holds,
    // still under that name, is left over.
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 ||
        ::fstatat(folder_handle, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
      continue;
    }
    ::unlinkat(folder_handle, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace tarvik
