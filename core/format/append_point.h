// AppendPointFinder: where results written after the end of an existing
// results file go, so that the window's rules read the file back as the
// results it held followed by exactly the results written.
//
// It is fed the file's bytes in order (blocks cut anywhere, holes as runs of
// NUL bytes) and says, at the end:
//  - whether anything written after the end is read at all: not when a
//    Ctrl-Z has ended the data (at a line's start, or a second one on a line
//    already cut short by one);
//  - how a WindowFormWriter continuing the file starts (results_on_line):
//    0 at a line's start (an empty file, one that ends with a line end, CRs
//    aside), so the first result needs no separator; 1 to 24 on a partial
//    line, so a "-" ends its last token exactly as the line's end did; 25
//    when the last line is full (25 results or more), was cut short by a
//    Ctrl-Z, or is longer than kLastLineLimit bytes, so a new line starts.
//    A partial line that yields no result (say a lone "5") counts as 1: it
//    still needs the "-".
//
// The finder keeps at most kLastLineLimit bytes of the last line, whatever
// the file's length.
#ifndef TARVIK_CORE_FORMAT_APPEND_POINT_H_
#define TARVIK_CORE_FORMAT_APPEND_POINT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format/results_scanner.h"

namespace tarvik {

struct AppendPoint {
  bool results_follow = true;  // what is written after the end is read
  int results_on_line = 0;     // for WindowFormWriter's constructor
};

class AppendPointFinder {
 public:
  static constexpr size_t kLastLineLimit = 4096;

  AppendPointFinder();

  // Returns whether more input can change the answer: false once the data
  // has ended.
  bool Feed(std::string_view bytes);
  bool FeedZeros(uint64_t count);

  AppendPoint Finish();

 private:
  static constexpr size_t kSlice = 4096;

  void KeepLastLine(std::string_view bytes);

  // Runs over the whole file to see where its data ends; its table is
  // emptied after every slice, so it never fills.
  std::array<int32_t, kSlice + 1> table_{};
  ResultsScanner data_end_;
  std::string last_line_;  // the bytes after the last LF
  bool last_line_too_long_ = false;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_APPEND_POINT_H_
