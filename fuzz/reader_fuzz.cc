// Fuzz target: random bytes through the streaming scanner, cut into blocks of
// a size taken from the input, checked against the plain reader and against
// the table bound. The capacity is kept small on some inputs so the bound is
// reached often; guard slots after the table catch any write past it.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/format/results_scanner.h"
#include "core/results_table.h"
#include "tests/support/plain_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t block = 1 + data[0] * 3;
  const int32_t capacity = data[1] < 32 ? data[1] : tarvik::kMaxResults;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  constexpr int32_t kGuard = 0x5a5a5a5a;
  std::vector<int32_t> table(capacity + 16, kGuard);
  tarvik::ResultsScanner scanner(table.data(), capacity);
  for (size_t pos = 0; pos < text.size() && scanner.WantsMore(); pos += block) {
    scanner.Feed(text.data() + pos, std::min(block, text.size() - pos));
  }
  scanner.Finish();

  const std::vector<int32_t> expected = tarvik::testing::PlainReadResults(text, capacity);
  if (scanner.count() > capacity) std::abort();
  if (static_cast<size_t>(scanner.count()) != expected.size()) std::abort();
  for (size_t i = 0; i < expected.size(); ++i) {
    if (table[i] != expected[i]) std::abort();
  }
  for (size_t i = capacity; i < table.size(); ++i) {
    if (table[i] != kGuard) std::abort();
  }
  return 0;
}
