// Progress of long work on standard error, only where a person watches it:
// nothing unless standard error is a terminal and the step shown (told apart
// by its name) has run for about a second. The line is rewritten in place and
// cleared at the end.
#ifndef TARVIK_CLI_TERMINAL_PROGRESS_H_
#define TARVIK_CLI_TERMINAL_PROGRESS_H_

#include <chrono>
#include <cstdint>
#include <string>

namespace tarvik {

class TerminalProgress {
 public:
  TerminalProgress();
  ~TerminalProgress();  // clears the line

  // "what: done of total" with a percentage; cheap when nothing is shown.
  void Show(const std::string& what, int64_t done, int64_t total);
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  bool terminal_;
  Clock::time_point start_;
  Clock::time_point last_shown_;
  std::string step_;  // the step the start is of
  bool showing_ = false;
};

}  // namespace tarvik

#endif  // TARVIK_CLI_TERMINAL_PROGRESS_H_
