/*
 * Counts run starts a 64-byte block at a time with masks, then byte by byte for the tail; both
 * steps share in_run_.
 */
#include "core/format/digit_run_counter.h"

#include "core/format/bit_count.h"
#include "core/format/digit_block_masks.h"

namespace tarvik {

void DigitRunCounter::Feed(std::string_view bytes) {
  const char* data = bytes.data();
  size_t i = 0;
  for (; i + kBlockBytes <= bytes.size(); i += kBlockBytes) {
    const uint64_t digits = DigitBlock::Digits(data + i);
    // in_run_ supplies the bit before byte 0, so a run that crosses blocks is counted once.
    const uint64_t before = (digits << 1) | uint64_t{in_run_};
    count_ += CountBits(digits & ~before);
    in_run_ = (digits >> (kBlockBytes - 1)) != 0;
  }
  for (; i < bytes.size(); ++i) {
    const bool digit = IsAsciiDigit(data[i]);
    count_ += digit && !in_run_;
    in_run_ = digit;
  }
}

}  // namespace tarvik
