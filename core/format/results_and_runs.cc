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
    const size_t left = (bytes.size() - i) / kBlockBytes;
    // Two kinds of long stretch need neither the masks nor the scanner's
    // steps: a line of digits alone, and "-" between lone digits that yield
    // nothing (each a run of digits of its own).
    if (const size_t digits = LoadBlocks::DigitsOnlyPrefix(data + i, left)) {
      numbers.Add(numbers.in_run() ? 0 : 1, true);
      results.FeedTokenBytes(data + i, digits * kBlockBytes);
      i += digits * kBlockBytes;
      continue;
    }
    if (results.AtShortToken()) {
      bool token = results.InToken();
      int64_t runs = 0;
      if (const size_t short_tokens = LoadBlocks::ShortTokenPrefix(data + i, left, token, runs)) {
        numbers.Add(runs, token);
        results.FeedShortTokens(data + i, short_tokens * kBlockBytes);
        i += short_tokens * kBlockBytes;
        continue;
      }
    }
    const size_t blocks = std::min(left, kGroupBlocks);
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
