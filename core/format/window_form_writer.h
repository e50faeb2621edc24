// WindowFormWriter: results written the way the window reads them best: two
// digits each ("00" to "99"; the wheel's are "00" to "36"), "-" between them,
// at most 25 a line, CR LF line ends. Reading the text back with the window's
// rules gives exactly the results written, for any values 0 to 99.
#ifndef TARVIK_CORE_FORMAT_WINDOW_FORM_WRITER_H_
#define TARVIK_CORE_FORMAT_WINDOW_FORM_WRITER_H_

#include <cstdint>
#include <span>
#include <string>

namespace tarvik {

inline constexpr int kResultsPerLine = 25;

class WindowFormWriter {
 public:
  // Appends the results' text to out (which the caller may empty between
  // calls); values outside 0 to 99 are the caller's error.
  void Append(std::span<const int32_t> results, std::string& out);

  // Ends the last line, if any was started.
  void Finish(std::string& out);

 private:
  int on_line_ = 0;
};

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_WINDOW_FORM_WRITER_H_
