/*
 * Reads a results file under the plain-list rules into a fresh table and hands that table to
 * TakeOverResults. ReadPlain feeds the file's blocks to a strict PlainResultsScanner, whose sink
 * copies each batch into the table. Feeding stops once the table is full or the scanner has
 * failed, and the scanner's failure is raised only after the file is closed.
 */
#include "core/plain_load.h"

#include <algorithm>
#include <memory>

#include "core/file_feed.h"
#include "core/format/plain_results.h"
#include "core/platform/read_only_file.h"
#include "core/progression.h"

namespace tarvik {

namespace {

int32_t ReadPlain(ReadOnlyFile& file, ResultArray& table, const ReadProgress& progress) {
  int32_t count = 0;
  PlainResultsScanner scanner(
      PlainResultsScanner::Mode::kStrict, [&](std::span<const int32_t> results) {
        // Only the room left is copied: with 3 slots free and a batch of 5, the last 2 results are
        // dropped.
        const auto taken =
            std::min<size_t>(results.size(), static_cast<size_t>(kMaxResults - count));
        std::copy_n(results.begin(), taken, table.begin() + count);
        count += static_cast<int32_t>(taken);
      });
  // Results reach the sink once per block, so the read stops within a block
  // of the last one kept.
  FeedFile(
      file,
      {.bytes = [&](std::string_view bytes) { return scanner.Feed(bytes) && count < kMaxResults; },
       .zeros = [&](uint64_t zeros) { return scanner.FeedZeros(zeros) && count < kMaxResults; },
       .progress =
           [&](uint64_t done) {
             if (progress && !progress(done, file.size())) throw LoadCancelled();
           }});
  // A run still pending at the end of the file is added only while there is room and no error has
  // been found.
  if (!scanner.failure() && count < kMaxResults) scanner.Finish();
  file.Close();
  if (scanner.failure()) throw *scanner.failure();
  return count;
}

}  // namespace

void LoadPlainResults(ModelState& model, const std::string& path, const ReadProgress& progress) {
  model.Loaded = false;
  const auto fresh = std::make_unique<ResultArray>();
  ReadOnlyFile file(path);
  TakeOverResults(model, *fresh, ReadPlain(file, *fresh, progress));
}

void LoadPlainResults(ModelState& model, const ResultsFolder& folder, const std::string& name,
                      const ReadProgress& progress) {
  model.Loaded = false;
  const auto fresh = std::make_unique<ResultArray>();
  ReadOnlyFile file(folder, name);
  TakeOverResults(model, *fresh, ReadPlain(file, *fresh, progress));
}

}  // namespace tarvik
