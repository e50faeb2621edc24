/*
 * Cuts the input into pieces of at most kPieceBytes and drains the scanner after each one, so its
 * table, one entry larger than a piece, is emptied before it can fill. Drain hands the results to
 * the sink, adds them to the count and restarts the table.
 */
#include "core/format/dash_results_stream.h"

#include <algorithm>
#include <utility>

namespace tarvik {

namespace {

// Pieces fed to the scanner; the table has room for one piece's results.
constexpr size_t kPieceBytes = size_t{64} * 1024;

}  // namespace

DashResultsStream::DashResultsStream(ResultsSink sink)
    : table_(std::make_unique_for_overwrite<int32_t[]>(kPieceBytes + 1)),
      scanner_(table_.get(), static_cast<int32_t>(kPieceBytes + 1)),
      sink_(std::move(sink)) {}

bool DashResultsStream::Feed(std::string_view bytes) {
  while (!bytes.empty() && scanner_.WantsMore()) {
    // For example, 150000 bytes go in as 65536, 65536 and 18928.
    const size_t piece = std::min(bytes.size(), kPieceBytes);
    scanner_.Feed(bytes.data(), piece);
    bytes.remove_prefix(piece);
    Drain();
  }
  return scanner_.WantsMore();
}

bool DashResultsStream::FeedZeros(uint64_t count) {
  scanner_.FeedZeros(count);
  Drain();
  return scanner_.WantsMore();
}

void DashResultsStream::Finish() {
  scanner_.Finish();
  Drain();
}

void DashResultsStream::Drain() {
  const int32_t n = scanner_.count();
  if (n == 0) return;
  count_ += n;
  // With an empty sink the results are still counted.
  if (sink_) sink_(std::span<const int32_t>(table_.get(), static_cast<size_t>(n)));
  scanner_.RestartTable();
}

}  // namespace tarvik
