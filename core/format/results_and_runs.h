// FeedResultsAndRuns: hands bytes of a results file to the window's scanner
// and to the count of runs of digits together, each 64-byte block classified
// once for both (core/format/load_block_masks.h) rather than each reader
// going over the bytes on its own. It is the same as
//
//   results.Feed(bytes.data(), bytes.size());
//   numbers.Feed(bytes);
//
// for bytes cut anywhere: once the scanner wants no more (a Ctrl-Z, a full
// table), only the count goes on. Returns results.WantsMore().
//
// Both readers are the caller's; the bytes need only live for the call.
#ifndef TARVIK_CORE_FORMAT_RESULTS_AND_RUNS_H_
#define TARVIK_CORE_FORMAT_RESULTS_AND_RUNS_H_

#include <string_view>

#include "core/format/digit_run_counter.h"
#include "core/format/results_scanner.h"

namespace tarvik {

bool FeedResultsAndRuns(ResultsScanner& results, DigitRunCounter& numbers, std::string_view bytes);

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_RESULTS_AND_RUNS_H_
