/*
 * Draws one self-overwriting progress line on standard error, and only when standard error is a
 * terminal. Show starts a fresh one-second quiet period whenever the step name changes, then
 * redraws at most every 100 ms. Clear erases the line, and the destructor calls it.
 */
#include "cli/terminal_progress.h"

#include <cstdio>

#include "cli/console.h"

namespace tarvik {

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRefresh = std::chrono::milliseconds(100);

}  // namespace

TerminalProgress::TerminalProgress()
    : terminal_(StandardErrorIsTerminal()), start_(Clock::now()), last_shown_(start_) {}

TerminalProgress::~TerminalProgress() { Clear(); }

void TerminalProgress::Show(const std::string& what, int64_t done, int64_t total) {
  if (!terminal_) return;
  const auto now = Clock::now();
  if (what != step_) {  // a new step: its own second of quiet
    Clear();
    step_ = what;
    start_ = now;
  }
  if (now - start_ < kQuietStart || (showing_ && now - last_shown_ < kRefresh)) return;
  last_shown_ = now;
  showing_ = true;
  // A total of 0 or less shows 100% instead of dividing by zero.
  const double percent = total > 0 ? 100.0 * static_cast<double>(done) / total : 100.0;
  std::fprintf(stderr, "\r\033[K%s: %lld of %lld (%.0f%%)", what.c_str(),
               static_cast<long long>(done), static_cast<long long>(total), percent);
  std::fflush(stderr);
}

void TerminalProgress::Clear() {
  if (!showing_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  showing_ = false;
}

}  // namespace tarvik
