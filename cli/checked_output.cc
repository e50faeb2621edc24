/*
 * Buffers text in pending_ and hands it to the C stream once 64 KiB has gathered, or at Flush,
 * checking every fwrite's count and, in Flush, fflush and ferror too. The first failure clears
 * pending_, keeps the reason in failed_ and throws OutputFailure; every later call passes through
 * ThrowIfFailed and throws again. Close marks the object "closed" the same way.
 */
#include "cli/checked_output.h"

#include <cerrno>
#include <cstring>

#include "cli/console.h"

namespace tarvik {

namespace {

// Text is handed to the C stream in pieces of about this size.
constexpr size_t kPieceBytes = size_t{64} * 1024;

}  // namespace

CheckedOutput::CheckedOutput(std::FILE* stream, std::string target)
    : stream_(stream), target_(std::move(target)) {}

void CheckedOutput::ThrowIfFailed() const {
  if (!failed_.empty()) throw OutputFailure(target_, failed_);
}

CheckedOutput& CheckedOutput::operator<<(std::string_view text) {
  ThrowIfFailed();
  pending_.append(text);
  if (pending_.size() >= kPieceBytes) HandOver();
  return *this;
}

void CheckedOutput::HandOver() {
  if (pending_.empty()) return;
  handed_over_any_ = true;
  // Cleared so that a short write that sets no errno reaches Fail as 0, which it words as "write
  // error".
  errno = 0;
  const size_t written = std::fwrite(pending_.data(), 1, pending_.size(), stream_);
  if (written != pending_.size()) Fail(errno);
  pending_.clear();
}

void CheckedOutput::Flush() {
  ThrowIfFailed();
  HandOver();
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) Fail(errno);
  last_flush_ = std::chrono::steady_clock::now();
}

void CheckedOutput::FlushSoon() {
  ThrowIfFailed();
  if (!terminal_known_) {
    to_terminal_ = stream_ == stdout && StandardOutputIsTerminal();
    terminal_known_ = true;
  }
  if (!to_terminal_ &&
      std::chrono::steady_clock::now() - last_flush_ < std::chrono::milliseconds(100)) {
    return;
  }
  Flush();
}

void CheckedOutput::Close() {
  Flush();
  errno = 0;
  const bool closed = std::fclose(stream_) == 0;
  // Saved at once: assigning failed_ on the next line could change errno before Fail reads it.
  const int error = errno;
  failed_ = "closed";  // nothing more may be written
  if (!closed) Fail(error);
}

void CheckedOutput::Fail(int error) {
  pending_.clear();
  // The stream's own error flag may have been set without errno.
  failed_ = error != 0 ? std::strerror(error) : "write error";
  throw OutputFailure(target_, failed_);
}

}  // namespace tarvik
