// What the two POSIX platform files (file_system_posix.cc, reading, and
// durable_file_posix.cc, writing) share: how an errno becomes the one
// failure, and which record lock they take. Included by those two only.
//
// The lock is an open-file-description lock where the system has them
// (Linux); elsewhere, or when TARVIK_NO_OFD_LOCKS is defined, a classic
// process-owned record lock, which conflicts with the same writers but is
// released when the process closes any descriptor of the file. Readers and
// writers must take the same kind, or they would not see each other.
#ifndef TARVIK_CORE_PLATFORM_POSIX_CALLS_H_
#define TARVIK_CORE_PLATFORM_POSIX_CALLS_H_

#include <fcntl.h>

#include "core/in_out_error.h"

namespace tarvik::posix {

[[noreturn]] inline void ThrowErrno(int errno_value) {
  throw EInOutError(InOutCodeFromErrno(errno_value));
}

#if defined(F_OFD_SETLK) && !defined(TARVIK_NO_OFD_LOCKS)
inline constexpr int kRecordLockCommand = F_OFD_SETLK;
#else
inline constexpr int kRecordLockCommand = F_SETLK;
#endif

}  // namespace tarvik::posix

#endif  // TARVIK_CORE_PLATFORM_POSIX_CALLS_H_
