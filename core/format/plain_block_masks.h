// Byte masks of a 64-byte block for the plain format's fast path.
//
// Bit k of each mask describes byte k. `digit` marks "0" to "9"; `letter`
// marks ASCII letters, which the fast path leaves to the byte-by-byte scan
// (a digit next to one is an error); `line_end` marks LF and CR, and `cr` CR
// alone, from which the fast path keeps count of lines for error messages.
//
// Worked example, the 8 bytes "20, 3a\n7" (bit 0 on the left):
//   digit     1 1 0 0 1 0 0 1
//   letter    0 0 0 0 0 1 0 0
//   line_end  0 0 0 0 0 0 1 0
// PlainBlockMasksAndValues uses SSE2 where the target has it; the portable
// functions are the plain definitions and give the same masks and values.
#ifndef TARVIK_CORE_FORMAT_PLAIN_BLOCK_MASKS_H_
#define TARVIK_CORE_FORMAT_PLAIN_BLOCK_MASKS_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "core/format/dash_block_masks.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define TARVIK_HAVE_AVX2_TWIN 1
#endif

namespace tarvik {

struct PlainMasks {
  uint64_t digit;
  uint64_t letter;
  uint64_t line_end;
  uint64_t cr;
  uint64_t past_pockets;  // where the run value (below) is above 36
};

// For each byte k of the block: the value of a run of one or two digits that
// starts there (its digit, or ten times it plus the next byte's digit when
// the next byte is a digit too), as a byte. Meaningless where no run starts,
// and at byte 63, whose next byte lies outside the block.
//
// Worked example, "20, 36, 5": byte 0 -> 2 * 10 + 0 = 20, byte 4 -> 36,
// byte 8 -> 5 (byte 9 is not a digit).
inline void RunValuesPortable(const char* block, uint8_t* values) {
  for (int k = 0; k < kBlockBytes; ++k) {
    const int digit = block[k] - '0';
    const bool next_is_digit = k + 1 < kBlockBytes && block[k + 1] >= '0' && block[k + 1] <= '9';
    values[k] = static_cast<uint8_t>(next_is_digit ? digit * 10 + (block[k + 1] - '0') : digit);
  }
}

inline PlainMasks PlainBlockMasksPortable(const char* block, const uint8_t* values) {
  PlainMasks masks{0, 0, 0, 0, 0};
  for (int k = 0; k < kBlockBytes; ++k) {
    const char c = block[k];
    const char lower = static_cast<char>(c | 0x20);
    const uint64_t bit = uint64_t{1} << k;
    if (c >= '0' && c <= '9') masks.digit |= bit;
    if (lower >= 'a' && lower <= 'z') masks.letter |= bit;
    if (c == '\n' || c == '\r') masks.line_end |= bit;
    if (c == '\r') masks.cr |= bit;
    if (values[k] > 36) masks.past_pockets |= bit;
  }
  return masks;
}

// Writes values[k] for every set bit k of starts, in order, to out; returns
// how many. May write up to 7 entries past them, so out needs that slack.
inline int CompactRunValuesPortable(const uint8_t* values, uint64_t starts, int32_t* out) {
  int n = 0;
  for (; starts != 0; starts &= starts - 1) out[n++] = values[std::countr_zero(starts)];
  return n;
}

#if defined(__SSE2__)
// Both at once, sharing the loads and the digit comparisons.
inline PlainMasks PlainBlockMasksAndValues(const char* block, uint8_t* values) {
  // Signed byte comparisons: bytes from 0x80 up are negative, so they fall
  // outside every range below, as they should.
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i before_zero = _mm_set1_epi8('0' - 1), after_nine = _mm_set1_epi8('9' + 1);
  const __m128i before_a = _mm_set1_epi8('a' - 1), after_z = _mm_set1_epi8('z' + 1);
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  __m128i bytes[5], is_digit[5];
  for (int k = 0; k < 4; ++k) {
    bytes[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
    is_digit[k] =
        _mm_and_si128(_mm_cmpgt_epi8(bytes[k], before_zero), _mm_cmplt_epi8(bytes[k], after_nine));
  }
  bytes[4] = is_digit[4] = _mm_setzero_si128();  // past the block: not a digit
  const __m128i highest_pocket = _mm_set1_epi8(36);
  PlainMasks masks{0, 0, 0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    const auto bits = [](__m128i m) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(m)));
    };
    const __m128i lower = _mm_or_si128(bytes[k], case_bit);
    const __m128i letter =
        _mm_and_si128(_mm_cmpgt_epi8(lower, before_a), _mm_cmplt_epi8(lower, after_z));
    const __m128i is_cr = _mm_cmpeq_epi8(bytes[k], cr);
    const __m128i line_end = _mm_or_si128(_mm_cmpeq_epi8(bytes[k], lf), is_cr);
    masks.digit |= bits(is_digit[k]) << (16 * k);
    masks.letter |= bits(letter) << (16 * k);
    masks.line_end |= bits(line_end) << (16 * k);
    masks.cr |= bits(is_cr) << (16 * k);

    // The bytes one further on: this part shifted down, the next part's first
    // byte shifted in at the top. Nothing is read past the block.
    const auto one_on = [&](const __m128i* v) {
      return _mm_or_si128(_mm_srli_si128(v[k], 1), _mm_slli_si128(v[k + 1], 15));
    };
    const __m128i digit = _mm_sub_epi8(bytes[k], zero);
    const __m128i four = _mm_add_epi8(_mm_add_epi8(digit, digit), _mm_add_epi8(digit, digit));
    const __m128i nine = _mm_add_epi8(_mm_add_epi8(four, four), digit);  // 9 * digit
    // digit + (next is a digit ? 9 * digit + next digit : 0)
    const __m128i extra =
        _mm_and_si128(one_on(is_digit), _mm_add_epi8(nine, _mm_sub_epi8(one_on(bytes), zero)));
    const __m128i value = _mm_add_epi8(digit, extra);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values + 16 * k), value);
    // Where no run starts the value can be anything, even negative as a
    // signed byte: callers look only where runs start, where it is 0 to 99.
    masks.past_pockets |= bits(_mm_cmpgt_epi8(value, highest_pocket)) << (16 * k);
  }
  return masks;
}

#if defined(TARVIK_HAVE_AVX2_TWIN)

// For each byte of a start mask, the positions of its set bits, packed to the
// front (a shuffle control); the rest 0x80, which shuffles in a zero.
// Worked example: mask 0b00100101 (bits 0, 2, 5) -> 0, 2, 5, 0x80, ...
inline constexpr auto kPositionsOfBits = [] {
  std::array<uint64_t, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    uint64_t control = 0;
    int n = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (mask >> bit & 1) control |= uint64_t(bit) << (8 * n++);
    }
    for (; n < 8; ++n) control |= uint64_t{0x80} << (8 * n);
    table[mask] = control;
  }
  return table;
}();

// The same eight bytes at a time: shuffle each 8-byte group's values by the
// table, widen the first eight to 32 bits, and move on by the group's count.
__attribute__((target("avx2"))) inline int CompactRunValuesAvx2(const uint8_t* values,
                                                                uint64_t starts, int32_t* out) {
  int n = 0;
  for (int group = 0; group < 8; ++group) {
    const unsigned bits = static_cast<unsigned>(starts >> (8 * group)) & 0xFF;
    const __m128i group_values =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values + 8 * group));
    const __m128i control = _mm_cvtsi64_si128(static_cast<int64_t>(kPositionsOfBits[bits]));
    const __m256i packed = _mm256_cvtepu8_epi32(_mm_shuffle_epi8(group_values, control));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n), packed);
    n += std::popcount(bits);
  }
  return n;
}

inline bool PlainMasksHaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

// The same in 32-byte lanes, for `blocks` blocks in a row. Reads one byte
// past each block: call it only where that byte is readable. The byte plays
// no part in the masks, and only in values[63] of its block, which no caller
// uses.
__attribute__((target("avx2"))) inline void PlainBlockMasksAndValuesAvx2(const char* data,
                                                                         size_t blocks,
                                                                         PlainMasks* all_masks,
                                                                         uint8_t* all_values) {
  const __m256i zero = _mm256_set1_epi8('0');
  const __m256i before_zero = _mm256_set1_epi8('0' - 1), after_nine = _mm256_set1_epi8('9' + 1);
  const __m256i before_a = _mm256_set1_epi8('a' - 1), after_z = _mm256_set1_epi8('z' + 1);
  const __m256i case_bit = _mm256_set1_epi8(0x20);
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i highest_pocket = _mm256_set1_epi8(36);
  for (size_t b = 0; b < blocks; ++b) {
    const char* block = data + b * kBlockBytes;
    uint8_t* values = all_values + b * kBlockBytes;
    PlainMasks masks{0, 0, 0, 0, 0};
// Lambdas would not take the target attribute, hence the macros.
#define TARVIK_BITS(m) static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(m)))
#define TARVIK_IS_DIGIT(v) \
  _mm256_and_si256(_mm256_cmpgt_epi8(v, before_zero), _mm256_cmpgt_epi8(after_nine, v))
    for (int k = 0; k < 2; ++k) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * k));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * k + 1));
      const __m256i lower = _mm256_or_si256(bytes, case_bit);
      const __m256i letter =
          _mm256_and_si256(_mm256_cmpgt_epi8(lower, before_a), _mm256_cmpgt_epi8(after_z, lower));
      const __m256i is_cr = _mm256_cmpeq_epi8(bytes, cr);
      const __m256i line_end = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, lf), is_cr);
      masks.digit |= TARVIK_BITS(TARVIK_IS_DIGIT(bytes)) << (32 * k);
      masks.letter |= TARVIK_BITS(letter) << (32 * k);
      masks.line_end |= TARVIK_BITS(line_end) << (32 * k);
      masks.cr |= TARVIK_BITS(is_cr) << (32 * k);

      const __m256i digit = _mm256_sub_epi8(bytes, zero);
      const __m256i four =
          _mm256_add_epi8(_mm256_add_epi8(digit, digit), _mm256_add_epi8(digit, digit));
      const __m256i nine = _mm256_add_epi8(_mm256_add_epi8(four, four), digit);
      const __m256i extra = _mm256_and_si256(TARVIK_IS_DIGIT(next),
                                             _mm256_add_epi8(nine, _mm256_sub_epi8(next, zero)));
      const __m256i value = _mm256_add_epi8(digit, extra);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(values + 32 * k), value);
      masks.past_pockets |= TARVIK_BITS(_mm256_cmpgt_epi8(value, highest_pocket)) << (32 * k);
    }
#undef TARVIK_BITS
#undef TARVIK_IS_DIGIT
    all_masks[b] = masks;
  }
}
#endif

#else
inline PlainMasks PlainBlockMasksAndValues(const char* block, uint8_t* values) {
  RunValuesPortable(block, values);
  return PlainBlockMasksPortable(block, values);
}
#endif

// Classifies up to max_blocks whole blocks at the front of the size bytes at
// data, with the fastest twin the processor runs; returns how many.
inline size_t ClassifyPlainBlocks(const char* data, size_t size, size_t max_blocks,
                                  PlainMasks* masks, uint8_t* values) {
  size_t blocks = std::min(size / kBlockBytes, max_blocks);
#if defined(TARVIK_HAVE_AVX2_TWIN)
  if (PlainMasksHaveAvx2()) {
    // The AVX2 twin reads a byte past each block; the last block of the
    // data, which has none, goes to the other twin.
    const size_t wide = std::min(blocks, (size - 1) / kBlockBytes);
    PlainBlockMasksAndValuesAvx2(data, wide, masks, values);
    for (size_t b = wide; b < blocks; ++b) {
      masks[b] = PlainBlockMasksAndValues(data + b * kBlockBytes, values + b * kBlockBytes);
    }
    return blocks;
  }
#endif
  for (size_t b = 0; b < blocks; ++b) {
    masks[b] = PlainBlockMasksAndValues(data + b * kBlockBytes, values + b * kBlockBytes);
  }
  return blocks;
}

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_PLAIN_BLOCK_MASKS_H_
