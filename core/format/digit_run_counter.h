// DigitRunCounter: counts the runs of decimal digits in a stream of bytes,
// fed in blocks cut anywhere: the count of numbers a plain reading sees
// (PlainResultsScanner in counting mode gives the same), at the cost of one
// comparison per byte, so that it can run beside another scanner in the same
// pass over a file.
//
// Blocks of 64 bytes go through the digit masks of
// core/format/digit_block_masks.h. A run starts at a digit whose byte before
// is no digit:
//
//   bytes    1 2 , 3 \n 4 5 6 x 7
//   digits   1 1 . 1 .  1 1 1 . 1
//   before   ? 1 1 . 1  . 1 1 1 .     digits << 1, bit 0 from the last block
//   starts   1 . . 1 .  1 . . . 1     digits & ~before: four runs
//
// (with "?" clear, the block before ended in no digit).
#ifndef TARVIK_CORE_FORMAT_DIGIT_RUN_COUNTER_H_
#define TARVIK_CORE_FORMAT_DIGIT_RUN_COUNTER_H_

#include <cstdint>
#include <string_view>

namespace tarvik {

class DigitRunCounter {
 public:
  void Feed(std::string_view bytes);
  // count NUL bytes, as a hole of a sparse file reads: they end a run.
  void FeedZeros(uint64_t count) {
    if (count > 0) in_run_ = false;
  }

  int64_t count() const { return count_; }

  // For a caller that counts the runs of whole blocks itself, as the twins of
  // core/format/load_block_masks.h do beside other work: whether the last
  // byte fed was a digit, which that count starts from, and then the runs it
  // found and whether its last byte was a digit.
  bool in_run() const { return in_run_; }
  void Add(int64_t runs, bool in_run) {
    count_ += runs;
    in_run_ = in_run;
  }

 private:
  int64_t count_ = 0;
  bool in_run_ = false;  // the last byte fed was a digit
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_DIGIT_RUN_COUNTER_H_
