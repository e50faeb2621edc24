// BufferLine: a labouchere line in a buffer the caller provides, for the
// samplers' loops that play labouchere with no table rule. The buffer must
// outlive the line.
#ifndef TARVIK_ANALYSIS_LUCK_BUFFER_LINE_H_
#define TARVIK_ANALYSIS_LUCK_BUFFER_LINE_H_

#include <cstddef>
#include <cstdint>

namespace tarvik {

// A labouchere line in a buffer long enough for the longest line a session
// can make, 4 + spins numbers (only a loss adds one), and one more for
// Settle's write past the back; crossing a number off moves none: the front
// steps on, the back steps back.
class BufferLine {
 public:
  explicit BufferLine(int64_t* numbers) : numbers_(numbers) { Restart(); }

  size_t size() const { return static_cast<size_t>(back_ - front_); }
  int64_t front() const { return numbers_[front_]; }
  int64_t back() const { return numbers_[back_ - 1]; }
  void push_back(int64_t n) { numbers_[back_++] = n; }
  void pop_front() { ++front_; }
  void pop_back() { --back_; }
  void Restart() {
    for (int64_t i = 0; i < 4; ++i) numbers_[i] = i + 1;
    front_ = 0;
    back_ = 4;
  }

  // LabouchereRule::Settle of a bet at `stake` (LabouchereRule::Stake of
  // this line), with no branch on the outcome: the stake is
  // written past the back either way and kept only on a loss; a win crosses
  // off one number at each end, and a line left with none or less (it had
  // one or two) starts again. So the buffer holds 5 + spins numbers. For
  // example on 1 2 3 4 a win leaves 2 3, a win then restarts, and a loss
  // then makes 1 2 3 4 5.
  void Settle(bool won, int64_t stake) {
    numbers_[back_] = stake;
    back_ += 1 - 2 * int64_t{won};
    front_ += int64_t{won};
    if (back_ <= front_) Restart();
  }

 private:
  int64_t* numbers_;
  int64_t front_ = 0, back_ = 0;  // the line is numbers_[front_ .. back_ - 1]
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_LUCK_BUFFER_LINE_H_
