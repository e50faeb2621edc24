/*
 * Opens a results file, by path or inside a held folder, and scans it into the caller's table.
 * FeedFile delivers the file block by block and hole by hole to a ResultsScanner. The scanner's
 * own return values let it stop the read once the table is full.
 */
#include "core/results_reader.h"

#include "core/file_feed.h"
#include "core/format/results_scanner.h"
#include "core/platform/read_only_file.h"

namespace tarvik {

namespace {

int32_t ScanFile(ReadOnlyFile& file, ResultArray& table, const ReadProgress& progress) {
  ResultsScanner scanner(table.data(), kMaxResults);
  FeedFile(
      file,
      {.bytes = [&](std::string_view bytes) { return scanner.Feed(bytes.data(), bytes.size()); },
       .zeros = [&](uint64_t count) { return scanner.FeedZeros(count); },
       .progress =
           [&](uint64_t done) {
             // A false answer from progress is turned into LoadCancelled.
             if (progress && !progress(done, file.size())) throw LoadCancelled();
           }});
  scanner.Finish();
  // Close comes after Finish and before the count is returned, so a failure on close still raises
  // instead of yielding a count.
  file.Close();
  return scanner.count();
}

}  // namespace

int32_t ReadResultsFile(const std::string& path, ResultArray& table, const ReadProgress& progress) {
  ReadOnlyFile file(path);
  return ScanFile(file, table, progress);
}

int32_t ReadResultsFile(const ResultsFolder& folder, const std::string& name, ResultArray& table,
                        const ReadProgress& progress) {
  ReadOnlyFile file(folder, name);
  return ScanFile(file, table, progress);
}

}  // namespace tarvik
