/*
 * Loads a results file as LoadResults does, and counts runs of digits in the same pass, then
 * returns a ReadingCheck comparing the two readings. LoadAndCheckResults clears Loaded and opens
 * the file, so an open failure throws before anything is read. LoadFrom then scans into a fresh
 * table and takes it over only after ScanAndCount has returned.
 */
#include "core/reading_check.h"

#include <algorithm>
#include <memory>

#include "core/file_feed.h"
#include "core/format/digit_run_counter.h"
#include "core/format/results_and_runs.h"
#include "core/format/results_scanner.h"
#include "core/platform/read_only_file.h"
#include "core/progression.h"

namespace tarvik {

namespace {

// One pass: the window's scanner and the count of runs of digits see the same
// blocks, each classified once for both. After a Ctrl-Z only the count goes
// on; once the table is full neither does.
ReadingCheck ScanAndCount(ReadOnlyFile& file, ResultArray& table, const ReadProgress& progress) {
  ResultsScanner results(table.data(), kMaxResults);
  DigitRunCounter numbers;
  // full() both stops the feed, because the callbacks return false, and later decides whether
  // plain_numbers is filled in.
  const auto full = [&] { return results.count() >= kMaxResults; };
  FeedFile(file, {.bytes =
                      [&](std::string_view bytes) {
                        FeedResultsAndRuns(results, numbers, bytes);
                        return !full();
                      },
                  .zeros =
                      [&](uint64_t count) {
                        // The zeros of a hole still reach the counter after the scanner has
                        // stopped wanting input.
                        if (results.WantsMore()) results.FeedZeros(count);
                        numbers.FeedZeros(count);
                        return !full();
                      },
                  .progress =
                      [&](uint64_t done) {
                        // A progress answer of false becomes LoadCancelled, which unwinds past
                        // Close and TakeOverResults.
                        if (progress && !progress(done, file.size())) throw LoadCancelled();
                      }});
  results.Finish();
  file.Close();

  ReadingCheck check;
  check.read = results.count();
  const auto* first = table.data();
  // Any value below 0 or above 36 is counted.
  check.off_wheel = static_cast<int32_t>(
      std::count_if(first, first + check.read, [](int32_t r) { return r < 0 || r > 36; }));
  // A full table means the read stopped early and any count would be partial. plain_numbers then
  // stays -1, so MissesNumbers is false.
  if (!full()) check.plain_numbers = numbers.count();
  return check;
}

ReadingCheck LoadFrom(ModelState& model, ReadOnlyFile& file, const ReadProgress& progress) {
  const auto fresh = std::make_unique<ResultArray>();
  const ReadingCheck check = ScanAndCount(file, *fresh, progress);
  TakeOverResults(model, *fresh, check.read);
  return check;
}

}  // namespace

ReadingCheck LoadAndCheckResults(ModelState& model, const std::string& path,
                                 const ReadProgress& progress) {
  // Loaded is cleared before the open, so a failed open leaves it false as well.
  model.Loaded = false;
  ReadOnlyFile file(path);
  return LoadFrom(model, file, progress);
}

ReadingCheck LoadAndCheckResults(ModelState& model, const ResultsFolder& folder,
                                 const std::string& name, const ReadProgress& progress) {
  model.Loaded = false;
  ReadOnlyFile file(folder, name);
  return LoadFrom(model, file, progress);
}

}  // namespace tarvik
