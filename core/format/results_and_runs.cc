#include "core/format/results_and_runs.h"

#include <algorithm>
#include <cstddef>

#include "core/format/load_block_masks.h"

namespace tarvik {

namespace {

// Blocks are classified a group at a time: the masks of a group stay in the
// nearest cache until the scanner takes them, and so do the group's bytes
// for a block the scanner goes through byte by byte.
constexpr size_t kGroupBlocks = 64;

template <typename LoadBlocks>
bool FeedWith(ResultsScanner& results, DigitRunCounter& numbers, std::string_view bytes) {
  DashMasks masks[kGroupBlocks];
  const char* data = bytes.data();
  size_t i = 0;
  while (results.WantsMore() && bytes.size() - i >= kBlockBytes) {
    const size_t blocks = std::min((bytes.size() - i) / kBlockBytes, kGroupBlocks);
    bool in_run = numbers.in_run();
    const LoadGroup group = LoadBlocks::Classify(data + i, blocks, masks, in_run);
    numbers.Add(group.digit_runs, in_run);
    if (group.digits_only) {
      results.FeedTokenBytes(data + i, blocks * kBlockBytes);
    } else {
      results.FeedClassified(data + i, blocks, masks);
    }
    i += blocks * kBlockBytes;
  }
  const std::string_view rest = bytes.substr(i);
  results.Feed(rest.data(), rest.size());
  numbers.Feed(rest);
  return results.WantsMore();
}

}  // namespace

bool FeedResultsAndRuns(ResultsScanner& results, DigitRunCounter& numbers, std::string_view bytes) {
  return WithFastestLoadBlocks(
      [&](auto twin) { return FeedWith<decltype(twin)>(results, numbers, bytes); });
}

}  // namespace tarvik
