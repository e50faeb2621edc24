/*
 * Reads a results file once, from start to end, and streams its results to a caller's sink, capped
 * at a limit. Along the way it counts what was read and what was passed on; with the window's
 * format it also counts the runs of digits the file holds and the results above 36. The plain
 * format's first error is returned in the counts rather than raised. MissedNumbersWarning and
 * AboveWheelWarning turn those counts into messages.
 */
#include "cli/session_source.h"

#include <algorithm>

#include "cli/output_is_input.h"
#include "cli/printable_name.h"
#include "core/file_feed.h"
#include "core/format/plain_results.h"
#include "core/platform/read_only_file.h"

namespace tarvik {

SourceCounts ReadWheelSource(const std::string& path, ResultsFormat format, int64_t limit,
                             const ResultsSink& sink, PlainResultsScanner::Zeros zeros) {
  SourceCounts counts;
  // Passes on the first `limit` results and counts the rest.
  const ResultsSink capped = [&](std::span<const int32_t> results) {
    // Room is what the limit still allows. With limit 10 and 8 already delivered, a block of 5
    // gives room 2, and only its first 2 results are passed on. A negative limit takes every block
    // whole. Once the limit is reached room stays 0, yet the file is still read to its end so the
    // counts cover all of it.
    const int64_t room = limit < 0 ? static_cast<int64_t>(results.size())
                                   : std::max<int64_t>(0, limit - counts.delivered);
    const auto taken = results.first(
        static_cast<size_t>(std::min<int64_t>(room, static_cast<int64_t>(results.size()))));
    // Counted over the taken results only, so the warning matches what was played; a cut-off tail
    // adds nothing.
    if (format == ResultsFormat::kDash) {
      for (const int32_t r : taken) counts.above_36 += r > 36 ? 1 : 0;
    }
    if (!taken.empty() && sink) sink(taken);
    counts.delivered += static_cast<int64_t>(taken.size());
  };

  ReadOnlyFile file(path);
  // Before a byte is read: the name may have come to be standard output's
  // file since the names were looked at.
  RefuseStandardOutputAsInput(file, path);
  // Read as the window reads: the holes of a sparse file are stepped over.
  if (format == ResultsFormat::kPlain) {
    // Feed's result is handed back to FeedFile, whereas the window's branch below always returns
    // true to read on.
    PlainResultsScanner plain(PlainResultsScanner::Mode::kStrict, capped, zeros);
    FeedFile(file, {.bytes = [&](std::string_view block) { return plain.Feed(block); },
                    .zeros = [&](uint64_t zeros) { return plain.FeedZeros(zeros); },
                    .progress = nullptr});
    plain.Finish();
    counts.read = plain.count();
    counts.format_error = plain.failure();
  } else {
    DashResultsStream dash(capped);
    // A count-only scanner with no sink sees the same bytes as the window's stream. Its digit runs
    // can then be set against what the window read.
    PlainResultsScanner runs(PlainResultsScanner::Mode::kCountOnly, nullptr);
    // To the end: the runs of digits after a Ctrl-Z count too.
    FeedFile(file, {.bytes =
                        [&](std::string_view block) {
                          dash.Feed(block);
                          runs.Feed(block);
                          return true;
                        },
                    .zeros =
                        [&](uint64_t zeros) {
                          dash.FeedZeros(zeros);
                          runs.FeedZeros(zeros);
                          return true;
                        },
                    .progress = nullptr});
    dash.Finish();
    runs.Finish();
    counts.read = dash.count();
    counts.digit_runs = runs.count();
  }
  file.Close();
  return counts;
}

SourceCounts ReadSessionSource(const std::string& path, ResultsFormat format, int64_t limit,
                               const ResultsSink& sink) {
  return ReadWheelSource(path, format, limit, sink, PlainResultsScanner::Zeros::kAllZero);
}

std::optional<std::string> MissedNumbersWarning(const std::string& path,
                                                const SourceCounts& counts) {
  // With 120 digit runs and 117 read, the message says 3 of 120 numbers are missed; equal counts
  // give no warning.
  if (counts.digit_runs <= counts.read) return std::nullopt;
  return PrintableName(path) + ": " + std::to_string(counts.digit_runs - counts.read) + " of " +
         std::to_string(counts.digit_runs) +
         " numbers are not read by the window's rules (single digits, or no \"-\" between "
         "numbers); --format plain reads them all";
}

}  // namespace tarvik

namespace tarvik {

std::optional<std::string> AboveWheelWarning(const std::string& path, const SourceCounts& counts) {
  if (counts.above_36 == 0) return std::nullopt;
  // Singular for exactly one: "1 result above 36".
  return PrintableName(path) + ": " + std::to_string(counts.above_36) +
         (counts.above_36 == 1 ? " result" : " results") + " above 36 played as in the window";
}

}  // namespace tarvik
