// Where tarvik-report's results come from: a file read in one of two
// formats, streamed to a sink, with the counts that tell whether the window's
// rules miss numbers that the file holds.
#ifndef TARVIK_CLI_SESSION_SOURCE_H_
#define TARVIK_CLI_SESSION_SOURCE_H_

#include <cstdint>
#include <optional>
#include <string>

#include "cli/input_file.h"
#include "core/format/dash_results_stream.h"
#include "core/format/plain_results.h"

namespace tarvik {

struct SourceCounts {
  int64_t delivered = 0;  // results given to the sink
  int64_t read = 0;       // results the format read in the whole file
  // Of the results given, those above 36, which the window's rules can read
  // ("99") and the window plays as they are; the plain format's 00 and 000
  // are pockets, not among them.
  int64_t above_36 = 0;
  // With the window's rules: the runs of digits the file holds.
  int64_t digit_runs = 0;
  // With the plain format: its first error, where the read stopped; the
  // sink may have had results before it, which the caller drops.
  std::optional<PlainFormatError> format_error;
};

// Reads the whole file, giving its first `limit` results (every one when
// limit is negative) to sink. Raises EInOutError when the file cannot be read,
// OutputIsInput when it is the file standard output writes to. `zeros` is
// how ReadWheelSource's plain format reads "00" and "000"
// (PlainResultsScanner::Zeros); ReadSessionSource reads them as 0.
SourceCounts ReadSessionSource(const std::string& path, ResultsFormat format, int64_t limit,
                               const ResultsSink& sink);
SourceCounts ReadWheelSource(const std::string& path, ResultsFormat format, int64_t limit,
                             const ResultsSink& sink, PlainResultsScanner::Zeros zeros);

// The warning for a file of which the window's rules miss numbers, or
// nothing when they read as many as the file holds; the name as
// PrintableName shows it.
std::optional<std::string> MissedNumbersWarning(const std::string& path,
                                                const SourceCounts& counts);

// The warning for results above 36 among those given ("3 results above 36
// played as in the window"), or nothing when there are none.
std::optional<std::string> AboveWheelWarning(const std::string& path, const SourceCounts& counts);

}  // namespace tarvik

#endif  // TARVIK_CLI_SESSION_SOURCE_H_
