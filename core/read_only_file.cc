#include "core/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/in_out_error.h"

namespace tarvik {

namespace {

[[noreturn]] void ThrowErrno(int errno_value) {
  throw EInOutError(InOutCodeFromErrno(errno_value));
}

}  // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
  if (path.find('\0') != std::string::npos) throw EInOutError(kInvalidFilename);
  // O_NONBLOCK keeps open() of a FIFO or a device from waiting for a peer;
  // O_NOCTTY keeps a terminal from becoming ours. Neither changes how a
  // regular file is read.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) ThrowErrno(errno);

  struct stat info {};
  if (::fstat(fd_, &info) != 0) CloseAndThrow(InOutCodeFromErrno(errno));
  if (!S_ISREG(info.st_mode)) CloseAndThrow(kFileAccessDenied);

  // An open-file-description lock conflicts with both POSIX record locks and
  // other such locks, whichever program holds them. File systems without
  // lock support are read without one.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // the whole file, however long it grows
  if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) CloseAndThrow(kSharingViolation);
    if (error != EINVAL && error != ENOLCK && error != EOPNOTSUPP) {
      CloseAndThrow(InOutCodeFromErrno(error));
    }
  }
}

void ReadOnlyFile::CloseAndThrow(int code) {
  ::close(fd_);
  fd_ = -1;
  throw EInOutError(code);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t ReadOnlyFile::Read(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) ThrowErrno(errno);
  }
}

void ReadOnlyFile::Close() {
  const int fd = fd_;
  fd_ = -1;
  // The descriptor is released even when close() reports an error, so it is
  // never closed twice.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

}  // namespace tarvik
