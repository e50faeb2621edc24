// EInOutError: a file or folder that could not be opened, read or closed.
//
// It is a Failure said as a sentence, and carries a platform-style error
// code. The codes the user can tell apart, and their messages, are:
//   2 "File not found"        3 "Invalid filename"
//   4 "Too many open files"   5 "File access denied"
//   any other code N          "I/O error N" (a sharing violation is 32)
// InOutCodeFromErrno is the single place where POSIX errno values are mapped
// onto those codes; errno values with no meaning of their own above become
// kErrnoCodeBase + errno, so they can never be mistaken for codes 2 to 5 or 32.
// On Windows the system's error codes are these codes already; the file
// layer there (file_system_windows.cc) raises them as they come.
#ifndef TARVIK_CORE_IN_OUT_ERROR_H_
#define TARVIK_CORE_IN_OUT_ERROR_H_

#include <string>

#include "core/failure.h"

namespace tarvik {

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kSharingViolation = 32;
inline constexpr int kErrnoCodeBase = 1000;

// The message for an error code, as what() gives it: without the closing
// stop that FailureText adds.
std::string InOutErrorMessage(int code);

// Maps a POSIX errno value onto an error code as described above.
int InOutCodeFromErrno(int errno_value);

class EInOutError : public Failure {
 public:
  explicit EInOutError(int code);

  int ErrorCode() const { return code_; }

 private:
  int code_;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_IN_OUT_ERROR_H_
