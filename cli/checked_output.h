// CheckedOutput: everything tarvik-report writes to standard output (or to a
// file) goes through one of these, so that no write can fail unseen.
//
// Text is buffered and handed to the C stream in pieces; every hand-over and
// every flush is checked. The first failure is raised as OutputFailure, whose
// message names the target ("standard output", or the file's name) and the
// system's reason ("No space left on device"); from then on the target is
// taken as lost, and the caller is to stop at once, claim nothing more and
// exit with kOutputFailedStatus. The C stream must outlive the object.
#ifndef TARVIK_CLI_CHECKED_OUTPUT_H_
#define TARVIK_CLI_CHECKED_OUTPUT_H_

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace tarvik {

// The exit status after output that could not be written, or that was
// refused because it is an input (0, 1 and 2 are a success, a file not read
// and a bad option).
inline constexpr int kOutputFailedStatus = 3;

// "standard output: No space left on device", a fragment told after the
// program's name.
class OutputFailure : public Failure {
 public:
  OutputFailure(const std::string& target, const std::string& reason)
      : Failure(target + ": " + reason, Wording::kFragment) {}

 protected:
  // A failure of the output told in words of its own.
  explicit OutputFailure(const std::string& message) : Failure(message, Wording::kFragment) {}
};

class CheckedOutput {
 public:
  // Writes to stream, named `target` in failures.
  CheckedOutput(std::FILE* stream, std::string target);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // Buffers text, handing it over once a piece is full. Raises OutputFailure.
  CheckedOutput& operator<<(std::string_view text);

  // Hands everything over and flushes the stream. Raises OutputFailure.
  void Flush();

  // After a piece of output that a person may wait for (one file's report):
  // on a terminal a flush; elsewhere one unless the last flush is younger
  // than a tenth of a second, so that a reader of a pipe sees each report
  // soon after it is made while many quick ones go out in large pieces.
  // Raises OutputFailure.
  void FlushSoon();

  // Flushes and closes the stream, so that a failure the system reports only
  // on closing is seen too. Nothing may be written after it. Raises
  // OutputFailure.
  void Close();

  const std::string& target() const { return target_; }
  // Whether any text has been handed to the stream yet.
  bool handed_over_any() const { return handed_over_any_; }

 private:
  void HandOver();
  [[noreturn]] void Fail(int error);
  void ThrowIfFailed() const;

  std::FILE* stream_;
  std::string target_;
  std::string pending_;
  std::string failed_;  // the reason of the first failure; empty while none
  bool handed_over_any_ = false;
  std::chrono::steady_clock::time_point last_flush_{};
  bool to_terminal_ = false;  // told at the first FlushSoon
  bool terminal_known_ = false;
};

}  // namespace tarvik

#endif  // TARVIK_CLI_CHECKED_OUTPUT_H_
