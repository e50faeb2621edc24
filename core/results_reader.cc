#include "core/results_reader.h"

#include <algorithm>
#include <memory>

#include "core/format/results_scanner.h"
#include "core/platform/read_only_file.h"

namespace tarvik {

namespace {

int32_t ScanFile(ReadOnlyFile& file, ResultArray& table, const ReadProgress& progress) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBlockBytes);
  ResultsScanner scanner(table.data(), kMaxResults);
  uint64_t done = 0;
  const auto advance = [&](uint64_t bytes) {
    done += bytes;
    if (progress && !progress(done, file.size())) throw LoadCancelled();
  };
  bool at_end = false;
  while (!at_end && scanner.WantsMore()) {
    const ReadOnlyFile::Stretch stretch = file.NextStretch();
    if (stretch.zeros > 0) {
      scanner.FeedZeros(stretch.zeros);
      advance(stretch.zeros);
    }
    at_end = stretch.data == 0;
    for (uint64_t left = stretch.data; left > 0 && scanner.WantsMore();) {
      const size_t size = file.Read(buffer.get(), std::min<uint64_t>(left, kReadBlockBytes));
      if (size == 0) {
        at_end = true;
        break;
      }
      scanner.Feed(buffer.get(), size);
      if (left != ReadOnlyFile::kToTheEnd) left -= size;
      advance(size);
    }
  }
  scanner.Finish();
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
