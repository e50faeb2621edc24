// WindowFormWriter: results written the way the window reads them best: two
// digits each ("00" to "99"; the wheel's are "00" to "36"), "-" between them,
// at most 25 a line, CR LF line ends. Reading the text back with the window's
// rules gives exactly the results written, for any values 0 to 99.
//
// A writer may continue a file that is already there: started with the
// count of results the file's last line holds (core/format/append_point.h
// finds it, and says 25 when a new line must start), it writes "-" before
// its first result on a partial line, CR LF on a full one, and nothing at a
// line's start. Without Finish the last line stays open, so a later writer
// can go on with it.
#ifndef TARVIK_CORE_FORMAT_WINDOW_FORM_WRITER_H_
#define TARVIK_CORE_FORMAT_WINDOW_FORM_WRITER_H_

#include <cstdint>
#include <span>
#include <string>

namespace tarvik {

inline constexpr int kResultsPerLine = 25;

class WindowFormWriter {
 public:
  // results_on_line: what the line being continued holds, 0 to
  // kResultsPerLine (0 for a fresh text or one that ends a line).
  explicit WindowFormWriter(int results_on_line = 0) : on_line_(results_on_line) {}

  // Appends the results' text to out (which the caller may empty between
  // calls); values outside 0 to 99 are the caller's error.
  void Append(std::span<const int32_t> results, std::string& out);

  // Ends the last line, if any was started.
  void Finish(std::string& out);

  // The results on the line in progress, as the constructor takes it.
  int results_on_line() const { return on_line_; }

  // What a writer started with results_on_line holds after `count` more
  // results: so a text can be continued from any of its results.
  static int ResultsOnLineAfter(int results_on_line, uint64_t count);

 private:
  int on_line_ = 0;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_WINDOW_FORM_WRITER_H_
