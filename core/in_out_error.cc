/*
 * Turns error codes into the messages EInOutError carries, and maps POSIX errno values onto those
 * codes, so an error reads the same whatever platform raised it.
 */
#include "core/in_out_error.h"

#include <cerrno>

namespace tarvik {

std::string InOutErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kInvalidFilename:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kFileAccessDenied:
      return "File access denied";
    default:
      // Any code without a message of its own, including kSharingViolation, is shown by number.
      return "I/O error " + std::to_string(code);
  }
}

int InOutCodeFromErrno(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kFileNotFound;
    case ENAMETOOLONG:
    case ENOTDIR:
    case ELOOP:
    case EINVAL:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENXIO:   // a socket or an absent device behind the name
    case ENODEV:  // a special file with no driver for reading
      return kFileAccessDenied;
    default:
      // An unlisted errno value of 11 becomes 1011, shown as "I/O error 1011".
      return kErrnoCodeBase + errno_value;
  }
}

EInOutError::EInOutError(int code)
    : Failure(InOutErrorMessage(code), Wording::kSentence), code_(code) {}

}  // namespace tarvik
