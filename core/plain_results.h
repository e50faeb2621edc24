// PlainResultsScanner: results as other tools record them, where every run of
// decimal digits is one result, whatever separates the runs: commas, blanks,
// tabs, semicolons, "-", line ends of any kind (LF, CR LF, CR).
//
// Strict, because such files have no lenient tradition: a number above 36,
// or digits run into letters ("3a", "a3"), is an error that names its line
// and column (both from 1, columns in bytes), as in
//   line 12, column 5: 41 is not a pocket
// After an error the scanner takes no more input. In counting mode it only
// counts the runs of digits, with no checks, and calls no sink.
//
// Feed may be called with blocks cut anywhere; results reach the sink in
// batches, in order, once per Feed and at Finish.
#ifndef TARVIK_CORE_PLAIN_RESULTS_H_
#define TARVIK_CORE_PLAIN_RESULTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/results_stream.h"

namespace tarvik {

class PlainResultsScanner {
 public:
  enum class Mode { kStrict, kCountOnly };

  PlainResultsScanner(Mode mode, ResultsSink sink);

  // Returns false once an error has been found.
  bool Feed(std::string_view bytes);

  // Ends the input; a last run of digits counts.
  void Finish();

  int64_t count() const { return count_; }

  // The first error, as "line L, column C: ..." without a closing stop.
  const std::optional<std::string>& error() const { return error_; }

 private:
  void EndRun();
  void Fail(int64_t line, int64_t column, const std::string& what);
  void Flush();

  Mode mode_;
  ResultsSink sink_;
  std::vector<int32_t> batch_;
  int64_t count_ = 0;
  std::optional<std::string> error_;

  // Where the scan stands.
  int64_t line_ = 1;
  int64_t column_ = 0;  // of the last byte seen
  bool after_cr_ = false;
  bool after_letter_ = false;
  // The run of digits in progress.
  bool in_run_ = false;
  int64_t run_line_ = 0, run_column_ = 0;
  int64_t run_value_ = 0;  // stops growing past any pocket
  std::string run_text_;   // its first bytes, for messages
  // The run of letters in progress, for messages.
  int64_t word_line_ = 0, word_column_ = 0;
  std::string word_text_;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_PLAIN_RESULTS_H_
