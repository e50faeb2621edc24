// Fuzz target: random bytes through the plain-format scanner, cut into
// blocks of a size taken from the input, checked against the simplest
// reading of the same text: the same results, or an error at the same line
// and column. Digits, letters, separators and line ends are made likely, so
// that whole blocks take the fast path.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/format/plain_results.h"
#include "tests/support/plain_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t block = 1 + data[0] * 2;
  // Most bytes become the ones that matter; the rest stay as they are.
  static const char kLikely[] = "0123456789012345, ,\r\n\r\n-;\taZ";
  std::string text;
  for (size_t i = 1; i < size; ++i) {
    const uint8_t b = data[i];
    text += b < 200 ? kLikely[b % (sizeof kLikely - 1)] : static_cast<char>(b);
  }

  std::vector<int32_t> results;
  tarvik::PlainResultsScanner scanner(
      tarvik::PlainResultsScanner::Mode::kStrict,
      [&](std::span<const int32_t> r) { results.insert(results.end(), r.begin(), r.end()); });
  for (size_t pos = 0; pos < text.size(); pos += block) {
    if (!scanner.Feed(std::string_view(text).substr(pos, block))) break;
  }
  scanner.Finish();

  const tarvik::testing::PlainFormatRead expected = tarvik::testing::PlainFormatReference(text);
  if (expected.error.empty()) {
    if (scanner.failure() || results != expected.results) std::abort();
  } else {
    const std::string error = scanner.failure() ? scanner.failure()->what() : "";
    if (error.substr(0, error.find(':')) != expected.error) std::abort();
  }
  return 0;
}
