// Digit masks of 64-byte blocks, for DigitRunCounter
// (core/format/digit_run_counter.h), in twins with the same member:
// DigitBlockPortable, the plain definition, and DigitBlockSse2. `DigitBlock`,
// at the end, is the one place that picks. Include this only where a twin is
// used: it brings in the SSE2 intrinsics.
//
// Digits(block): bit k set where byte k is "0" to "9". For the block
// beginning "12,3\n456x7", byte 0 first: 1 1 . 1 . 1 1 1 . 1, that is
// 0b1011101011.
#ifndef TARVIK_CORE_FORMAT_DIGIT_BLOCK_MASKS_H_
#define TARVIK_CORE_FORMAT_DIGIT_BLOCK_MASKS_H_

#include <cstddef>
#include <cstdint>

#include "core/format/block_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvik {

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

struct DigitBlockPortable {
  static uint64_t Digits(const char* block) {
    uint64_t digits = 0;
    for (int k = 0; k < kBlockBytes; ++k) digits |= uint64_t{IsAsciiDigit(block[k])} << k;
    return digits;
  }
};

#if defined(__SSE2__)
struct DigitBlockSse2 {
  // A byte is a digit when byte - "0", as an unsigned byte, is at most 9;
  // SSE2 has no unsigned comparison, so that is min(x, 9) == x.
  static uint64_t Digits(const char* block) {
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    uint64_t digits = 0;
    for (int part = 0; part < 4; ++part) {
      const __m128i bytes =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + ptrdiff_t{16} * part));
      const __m128i x = _mm_sub_epi8(bytes, zero);
      const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(x, nine), x);
      digits |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(is_digit))} << (16 * part);
    }
    return digits;
  }
};
#endif

// The one place that picks: the twin the build's baseline runs.
#if defined(__SSE2__)
using DigitBlock = DigitBlockSse2;
#else
using DigitBlock = DigitBlockPortable;
#endif

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_DIGIT_BLOCK_MASKS_H_
