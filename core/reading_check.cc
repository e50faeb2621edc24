#include "core/reading_check.h"

#include <algorithm>

#include "core/file_feed.h"
#include "core/format/plain_results.h"
#include "core/platform/read_only_file.h"

namespace tarvik {

namespace {

ReadingCheck ResultsRead(const ModelState& model) {
  ReadingCheck check;
  check.read = model.ResultCount;
  const auto* first = model.ResultsTable.data();
  check.off_wheel = static_cast<int32_t>(
      std::count_if(first, first + model.ResultCount, [](int32_t r) { return r < 0 || r > 36; }));
  return check;
}

// The runs of digits in the whole file, or nothing when stopped.
std::optional<int64_t> CountNumbers(ReadOnlyFile& file, const ReadProgress& progress) {
  PlainResultsScanner runs(PlainResultsScanner::Mode::kCountOnly, nullptr);
  bool stopped = false;
  FeedFile(file, {.bytes = [&](std::string_view bytes) { return runs.Feed(bytes) && !stopped; },
                  .zeros = [&](uint64_t zeros) { return runs.FeedZeros(zeros) && !stopped; },
                  .progress =
                      [&](uint64_t done) {
                        if (progress && !stopped) stopped = !progress(done, file.size());
                      }});
  file.Close();
  if (stopped) return std::nullopt;
  runs.Finish();
  return runs.count();
}

template <typename Open>
std::optional<ReadingCheck> Check(const ModelState& model, const Open& open,
                                  const ReadProgress& progress) {
  ReadingCheck check = ResultsRead(model);
  if (check.read >= kMaxResults) return check;
  const std::optional<int64_t> numbers =
      open([&](ReadOnlyFile& file) { return CountNumbers(file, progress); });
  if (!numbers) return std::nullopt;
  check.plain_numbers = *numbers;
  return check;
}

}  // namespace

std::optional<ReadingCheck> CheckReading(const ModelState& model, const std::string& path,
                                         const ReadProgress& progress) {
  return Check(
      model,
      [&](const auto& count) {
        ReadOnlyFile file(path);
        return count(file);
      },
      progress);
}

std::optional<ReadingCheck> CheckReading(const ModelState& model, const ResultsFolder& folder,
                                         const std::string& name, const ReadProgress& progress) {
  return Check(
      model,
      [&](const auto& count) {
        ReadOnlyFile file(folder, name);
        return count(file);
      },
      progress);
}

}  // namespace tarvik
