/*
 * Feeds each slice of the file to two places: data_end_, a scanner kept only to see whether the
 * data has ended, and KeepLastLine, which holds the bytes after the last LF up to kLastLineLimit.
 * Finish then judges that held line alone, counting its results with a fresh ResultsScanner.
 */
#include "core/format/append_point.h"

#include <algorithm>

#include "core/format/dash_block_masks.h"
#include "core/format/window_form_writer.h"

namespace tarvik {

AppendPointFinder::AppendPointFinder() : data_end_(table_.data(), kSlice + 1) {}

bool AppendPointFinder::Feed(std::string_view bytes) {
  // Slices are kSlice bytes, the last one shorter: 10000 bytes go in as 4096, 4096 and 1808.
  for (size_t at = 0; at < bytes.size() && data_end_.WantsMore(); at += kSlice) {
    const std::string_view slice = bytes.substr(at, kSlice);
    data_end_.Feed(slice.data(), slice.size());
    data_end_.RestartTable();
    KeepLastLine(slice);
  }
  return data_end_.WantsMore();
}

bool AppendPointFinder::FeedZeros(uint64_t count) {
  if (!data_end_.WantsMore()) return false;
  data_end_.FeedZeros(count);
  data_end_.RestartTable();
  // A hole this long already makes the line too long, so no string of count NULs is built.
  if (count > kLastLineLimit) {
    last_line_too_long_ = true;
  } else {
    KeepLastLine(std::string(static_cast<size_t>(count), '\0'));
  }
  return data_end_.WantsMore();
}

void AppendPointFinder::KeepLastLine(std::string_view bytes) {
  // Only the bytes after this piece's last LF survive: "7-\n12-5" leaves "12-5", and the too-long
  // flag is cleared.
  const size_t line_end = bytes.rfind('\n');
  if (line_end != std::string_view::npos) {
    last_line_.clear();
    last_line_too_long_ = false;
    bytes.remove_prefix(line_end + 1);
  }
  if (last_line_too_long_) return;
  if (last_line_.size() + bytes.size() > kLastLineLimit) {
    last_line_too_long_ = true;
    last_line_.clear();
    return;
  }
  last_line_.append(bytes);
}

AppendPoint AppendPointFinder::Finish() {
  if (!data_end_.WantsMore()) return {.results_follow = false, .results_on_line = 0};
  if (last_line_too_long_) return {.results_follow = true, .results_on_line = kResultsPerLine};
  if (std::all_of(last_line_.begin(), last_line_.end(), [](char c) { return c == '\r'; })) {
    return {.results_follow = true, .results_on_line = 0};
  }
  // data_end_ still wants more, so this Ctrl-Z did not end the data, and the line counts as full.
  if (last_line_.find(kCtrlZ) != std::string::npos) {
    return {.results_follow = true, .results_on_line = kResultsPerLine};
  }
  // The line's results, as many as tell whether it is full.
  std::array<int32_t, kResultsPerLine> line_results{};
  ResultsScanner line(line_results.data(), kResultsPerLine);
  line.Feed(last_line_.data(), last_line_.size());
  line.Finish();
  return {.results_follow = true, .results_on_line = std::max(line.count(), 1)};
}

}  // namespace tarvik
