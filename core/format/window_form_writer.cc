#include "core/format/window_form_writer.h"

namespace tarvik {

void WindowFormWriter::Append(std::span<const int32_t> results, std::string& out) {
  for (const int32_t r : results) {
    if (on_line_ == kResultsPerLine) {
      out += "\r\n";
      on_line_ = 0;
    }
    if (on_line_ > 0) out += '-';
    out += static_cast<char>('0' + r / 10);
    out += static_cast<char>('0' + r % 10);
    ++on_line_;
  }
}

void WindowFormWriter::Finish(std::string& out) {
  if (on_line_ > 0) out += "\r\n";
  on_line_ = 0;
}

int WindowFormWriter::ResultsOnLineAfter(int results_on_line, uint64_t count) {
  if (count == 0) return results_on_line;
  // A full line breaks before the next result, so after it the count runs
  // from 1 to kResultsPerLine.
  const uint64_t from = results_on_line == kResultsPerLine ? 0 : results_on_line;
  return static_cast<int>((from + count - 1) % kResultsPerLine) + 1;
}

}  // namespace tarvik
