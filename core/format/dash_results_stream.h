// DashResultsStream: the window's reading rules over a stream of bytes, with
// no cap on the number of results. Results reach the sink in batches, in
// order, as soon as they are known; memory stays constant.
//
// Used where a whole record is wanted (the command line's --all) and to count
// what the window's rules read; the window itself keeps ReadResultsFile and
// its cap.
#ifndef TARVIK_CORE_FORMAT_DASH_RESULTS_STREAM_H_
#define TARVIK_CORE_FORMAT_DASH_RESULTS_STREAM_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/format/results_scanner.h"

namespace tarvik {

using ResultsSink = std::function<void(std::span<const int32_t>)>;

class DashResultsStream {
 public:
  explicit DashResultsStream(ResultsSink sink);

  // Returns false once the data has ended (a Ctrl-Z at a line start); bytes
  // fed after that are ignored.
  bool Feed(std::string_view bytes);
  // The same for count NUL bytes (a hole of a sparse file), in constant time.
  bool FeedZeros(uint64_t count);

  // Ends the input; the last line's result, if any, reaches the sink.
  void Finish();

  int64_t count() const { return count_; }

 private:
  void Drain();

  // Declared before the scanner that writes into it: built first, destroyed
  // last, as the scanner's contract asks. It is never resized.
  // The scanner writes each result before it is read: left uninitialised, so
  // a short file costs no clearing of the whole table.
  std::unique_ptr<int32_t[]> table_;
  ResultsScanner scanner_;
  ResultsSink sink_;
  int64_t count_ = 0;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_DASH_RESULTS_STREAM_H_
