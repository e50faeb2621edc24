#include "cli/session_source.h"

#include <algorithm>
#include <memory>

#include "core/format/plain_results.h"
#include "core/platform/read_only_file.h"
#include "core/results_reader.h"

namespace tarvik {

SourceCounts ReadSessionSource(const std::string& path, ResultsFormat format, int64_t limit,
                               const ResultsSink& sink) {
  SourceCounts counts;
  // Passes on the first `limit` results and counts the rest.
  const ResultsSink capped = [&](std::span<const int32_t> results) {
    const int64_t room = limit < 0 ? static_cast<int64_t>(results.size())
                                   : std::max<int64_t>(0, limit - counts.delivered);
    const auto taken = results.first(
        static_cast<size_t>(std::min<int64_t>(room, static_cast<int64_t>(results.size()))));
    if (!taken.empty() && sink) sink(taken);
    counts.delivered += static_cast<int64_t>(taken.size());
  };

  ReadOnlyFile file(path);
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBlockBytes);
  auto each_block = [&](auto&& feed) {
    for (;;) {
      const size_t size = file.Read(buffer.get(), kReadBlockBytes);
      if (size == 0 || !feed(std::string_view(buffer.get(), size))) break;
    }
  };

  if (format == ResultsFormat::kPlain) {
    PlainResultsScanner plain(PlainResultsScanner::Mode::kStrict, capped);
    each_block([&](std::string_view block) { return plain.Feed(block); });
    plain.Finish();
    counts.read = plain.count();
    counts.format_error = plain.failure();
  } else {
    DashResultsStream dash(capped);
    PlainResultsScanner runs(PlainResultsScanner::Mode::kCountOnly, nullptr);
    each_block([&](std::string_view block) {
      dash.Feed(block);
      runs.Feed(block);
      return true;  // to the end: the runs of digits after a Ctrl-Z count too
    });
    dash.Finish();
    runs.Finish();
    counts.read = dash.count();
    counts.digit_runs = runs.count();
  }
  file.Close();
  return counts;
}

std::optional<std::string> MissedNumbersWarning(const std::string& path,
                                                const SourceCounts& counts) {
  if (counts.digit_runs <= counts.read) return std::nullopt;
  return path + ": " + std::to_string(counts.digit_runs - counts.read) + " of " +
         std::to_string(counts.digit_runs) +
         " numbers are not read by the window's rules (single digits, or no \"-\" between "
         "numbers); --format plain reads them all";
}

}  // namespace tarvik
