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

}  // namespace tarvik
