// PlainResultsScanner: results as other tools record them, where every run of
// decimal digits is one result, whatever separates the runs: commas, blanks,
// tabs, semicolons, "-", line ends of any kind (LF, CR LF, CR).
//
// Strict, because such files have no lenient tradition: a number above 36,
// or digits run into letters ("3a", "a3"), is a PlainFormatError that names
// its line and column (both from 1, columns in bytes), as in
//   line 12, column 5: 41 is not a pocket
// The scanner keeps it rather than throwing, so that the reader can close its
// file and count what it gave; after it, the scanner takes no more input. In counting mode it only
// counts the runs of digits, with no checks, and calls no sink.
//
// Feed may be called with blocks cut anywhere; results reach the sink in
// batches, in order, once per Feed and at Finish.
#ifndef TARVIK_CORE_FORMAT_PLAIN_RESULTS_H_
#define TARVIK_CORE_FORMAT_PLAIN_RESULTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/format/dash_results_stream.h"

namespace tarvik {

// In core/format/plain_block_masks.h, which brings in the vector intrinsics
// and so is left to the scanner's source.
struct PlainMasks;

// An error in a plain results file: "line L, column C: <problem>", said as a
// fragment (after the file's path).
class PlainFormatError : public Failure {
 public:
  PlainFormatError(int64_t line, int64_t column, const std::string& problem)
      : Failure(
            "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem,
            Wording::kFragment),
        line_(line),
        column_(column) {}

  int64_t line() const { return line_; }
  int64_t column() const { return column_; }

 private:
  int64_t line_;
  int64_t column_;
};

class PlainResultsScanner {
 public:
  enum class Mode { kStrict, kCountOnly };
  // How the strict mode reads a run of two or more zeros. kAllZero: as 0,
  // whatever its length, as the window reads it. kSingleZero: "00" is 0
  // too. kDoubleZero: "00" is the double zero, 37; kTripleZero: also "000"
  // is the triple zero, 38. In the last three any other run of zeros is
  // "not a pocket of a single-zero wheel" (double-, triple-).
  enum class Zeros { kAllZero, kSingleZero, kDoubleZero, kTripleZero };
  static constexpr int32_t kDoubleZero = 37, kTripleZero = 38;

  PlainResultsScanner(Mode mode, ResultsSink sink, Zeros zeros = Zeros::kAllZero);

  // Returns false once an error has been found.
  bool Feed(std::string_view bytes);
  // The same for count NUL bytes (a hole of a sparse file), in constant
  // time: a NUL byte separates numbers like any other byte that is neither a
  // digit, a letter nor a line end.
  bool FeedZeros(uint64_t count);

  // Ends the input; a last run of digits counts.
  void Finish();

  int64_t count() const { return count_; }

  // The first error, once one has been found.
  const std::optional<PlainFormatError>& failure() const { return failure_; }

 private:
  // Built once for each twin of core/format/plain_block_masks.h.
  template <typename PlainBlocks>
  bool FeedBlocks(std::string_view bytes);
  template <typename PlainBlocks>
  void ScanQuietBlock(const char* block, const PlainMasks& masks, const uint8_t* values);
  void ScanByte(char c);
  void StartRun(int64_t at);
  void AddDigit(char c);
  void EndRun();
  void NewLine(int64_t next_line_start);
  void Fail(int64_t line, int64_t column, const std::string& problem);
  std::string RunText() const;  // the run's digits as written, cut when long
  void Flush();

  static constexpr size_t kMessageBytes = 12;  // longer runs and words are cut in messages

  Mode mode_;
  ResultsSink sink_;
  Zeros zeros_;
  std::vector<int32_t> batch_;  // results since the last flush: [0, batch_size_)
  size_t batch_size_ = 0;
  int64_t count_ = 0;  // runs of digits begun
  std::optional<PlainFormatError> failure_;

  // Where the scan stands: the offset of the next byte, and the line it is on.
  int64_t offset_ = 0;
  int64_t line_ = 1;
  int64_t line_start_ = 0;  // offset of the line's first byte
  bool after_cr_ = false;
  bool after_letter_ = false;
  // The run of digits in progress.
  bool in_run_ = false;
  int64_t run_line_ = 0, run_column_ = 0;
  int64_t run_value_ = 0;  // stops growing once past every pocket
  size_t run_length_ = 0;
  char run_digits_[kMessageBytes];  // its first digits, for messages
  // The run of letters in progress, for messages.
  int64_t word_line_ = 0, word_column_ = 0;
  std::string word_;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_PLAIN_RESULTS_H_
