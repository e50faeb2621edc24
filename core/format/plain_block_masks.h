// Byte masks and run values of 64-byte blocks for the plain format's fast
// path, in twins with the same members: PlainBlocksPortable, the plain
// definition; PlainBlocksSse2; PlainBlocksAvx2, for processors that run it.
// WithFastestPlainBlocks, at the end, is the one place that picks. Include
// this only where a twin is used: it brings in the vector intrinsics.
//
// Members of each twin (static):
//   Classify(data, blocks, masks, values)
//       For each of `blocks` whole blocks at data, its PlainMasks in
//       masks[b] and its run values in values[64b] to values[64b + 63].
//       Reads those blocks and nothing past them.
//   CompactRunValues(values, starts, out)
//       Writes values[k] for every set bit k of starts, in order, to out;
//       returns how many. May write up to 7 entries past them, so out needs
//       that slack.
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
//
// The run value of byte k is the value of a run of one or two digits that
// starts there: its digit, or ten times it plus the next byte's digit when
// the next byte is a digit too, as a byte (wrapping). The byte after the
// block counts as no digit. Worked example, "20, 36, 5": byte 0 -> 2 * 10 +
// 0 = 20, byte 4 -> 36, byte 8 -> 5 (byte 9 is not a digit). Where no run
// starts the value is meaningless, but the twins still agree on it.
//
// `past_pockets` marks where the run value is above 36; it is meaningful
// only where a run starts (where it is 0 to 99).
#ifndef TARVIK_CORE_FORMAT_PLAIN_BLOCK_MASKS_H_
#define TARVIK_CORE_FORMAT_PLAIN_BLOCK_MASKS_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/format/block_bytes.h"
#include "core/processor_features.h"

#if defined(__SSE2__) || defined(TARVIK_CAN_BUILD_AVX2)
#include <immintrin.h>
#endif

namespace tarvik {

struct PlainMasks {
  uint64_t digit;
  uint64_t letter;
  uint64_t line_end;
  uint64_t cr;
  uint64_t past_pockets;
};

inline constexpr uint8_t kHighestPocketByte = 36;

struct PlainBlocksPortable {
  static void Classify(const char* data, size_t blocks, PlainMasks* masks, uint8_t* values) {
    for (size_t b = 0; b < blocks; ++b) {
      const char* block = data + b * kBlockBytes;
      uint8_t* block_values = values + b * kBlockBytes;
      PlainMasks block_masks{0, 0, 0, 0, 0};
      for (int k = 0; k < kBlockBytes; ++k) {
        const char c = block[k];
        const char lower = static_cast<char>(c | 0x20);
        const uint64_t bit = uint64_t{1} << k;
        const int digit = c - '0';
        const bool next_is_digit =
            k + 1 < kBlockBytes && block[k + 1] >= '0' && block[k + 1] <= '9';
        block_values[k] =
            static_cast<uint8_t>(next_is_digit ? digit * 10 + (block[k + 1] - '0') : digit);
        if (c >= '0' && c <= '9') block_masks.digit |= bit;
        if (lower >= 'a' && lower <= 'z') block_masks.letter |= bit;
        if (c == '\n' || c == '\r') block_masks.line_end |= bit;
        if (c == '\r') block_masks.cr |= bit;
        if (block_values[k] > kHighestPocketByte) block_masks.past_pockets |= bit;
      }
      masks[b] = block_masks;
    }
  }

  static int CompactRunValues(const uint8_t* values, uint64_t starts, int32_t* out) {
    int n = 0;
    for (; starts != 0; starts &= starts - 1) out[n++] = values[std::countr_zero(starts)];
    return n;
  }
};

// The vector twins share their steps; these do them at either width.
//
// A run value without a multiply (there is no byte multiply): with d the
// byte's digit and n the next byte's,
//   value = d + (next is a digit ? 9d + n : 0),   9d = 4d + 4d + d, 4d = 2d + 2d.
// For "36": d = 3, n = 6, 3 + (27 + 6) = 36. For "5,": 5 + 0 = 5. Bytes that
// are no digits give some byte, as in the portable twin, wrapping alike.
//
// The comparisons are signed: bytes from 0x80 up are negative, so they fall
// outside every range tested, as they should.
namespace plain_blocks_internal {

#if defined(__SSE2__)

inline uint64_t Bits(__m128i comparison) {
  return static_cast<uint16_t>(_mm_movemask_epi8(comparison));
}

// All ones where below < v < above.
inline __m128i Between(__m128i v, __m128i below, __m128i above) {
  return _mm_and_si128(_mm_cmpgt_epi8(v, below), _mm_cmplt_epi8(v, above));
}

inline __m128i RunValue(__m128i bytes, __m128i next, __m128i next_is_digit) {
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i digit = _mm_sub_epi8(bytes, zero);
  const __m128i four = _mm_add_epi8(_mm_add_epi8(digit, digit), _mm_add_epi8(digit, digit));
  const __m128i nine = _mm_add_epi8(_mm_add_epi8(four, four), digit);
  return _mm_add_epi8(digit,
                      _mm_and_si128(next_is_digit, _mm_add_epi8(nine, _mm_sub_epi8(next, zero))));
}

// The bytes one further on: v shifted down a byte, following's first byte
// shifted in at the top. Bytes b0 .. b15 with following f0 .. -> b1 .. b15 f0.
inline __m128i OneByteOn(__m128i v, __m128i following) {
  return _mm_or_si128(_mm_srli_si128(v, 1), _mm_slli_si128(following, 15));
}

#endif  // __SSE2__

#if defined(TARVIK_CAN_BUILD_AVX2)

TARVIK_TARGET_AVX2 inline uint64_t Bits(__m256i comparison) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(comparison));
}

TARVIK_TARGET_AVX2 inline __m256i Between(__m256i v, __m256i below, __m256i above) {
  return _mm256_and_si256(_mm256_cmpgt_epi8(v, below), _mm256_cmpgt_epi8(above, v));
}

TARVIK_TARGET_AVX2 inline __m256i RunValue(__m256i bytes, __m256i next, __m256i next_is_digit) {
  const __m256i zero = _mm256_set1_epi8('0');
  const __m256i digit = _mm256_sub_epi8(bytes, zero);
  const __m256i four =
      _mm256_add_epi8(_mm256_add_epi8(digit, digit), _mm256_add_epi8(digit, digit));
  const __m256i nine = _mm256_add_epi8(_mm256_add_epi8(four, four), digit);
  return _mm256_add_epi8(
      digit, _mm256_and_si256(next_is_digit, _mm256_add_epi8(nine, _mm256_sub_epi8(next, zero))));
}

// The 32 bytes one further on, with a zero byte shifted in at the top, for
// the block's last 32 bytes, whose next byte lies outside the block. AVX2
// shifts bytes only within 16-byte halves, so the upper half is first moved
// down (permute) to supply the byte that crosses: for bytes b0 .. b31,
//   permute  -> b16 .. b31, 0 .. 0
//   alignr 1 -> b1 .. b15 b16, b17 .. b31 0
TARVIK_TARGET_AVX2 inline __m256i OneByteOnZeroAfter(__m256i v) {
  return _mm256_alignr_epi8(_mm256_permute2x128_si256(v, v, 0x81), v, 1);
}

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

#endif  // TARVIK_CAN_BUILD_AVX2

}  // namespace plain_blocks_internal

#if defined(__SSE2__)

struct PlainBlocksSse2 {
  // Sixteen bytes at a time; part p fills bits 16p to 16p + 15. Each part's
  // next bytes come from it and the part after, so nothing past the block is
  // read: past the last part stands a part of zeros, no digits.
  static void Classify(const char* data, size_t blocks, PlainMasks* masks, uint8_t* values) {
    using namespace plain_blocks_internal;
    const __m128i before_zero = _mm_set1_epi8('0' - 1), after_nine = _mm_set1_epi8('9' + 1);
    const __m128i before_a = _mm_set1_epi8('a' - 1), after_z = _mm_set1_epi8('z' + 1);
    const __m128i case_bit = _mm_set1_epi8(0x20);
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i highest_pocket = _mm_set1_epi8(kHighestPocketByte);
    for (size_t b = 0; b < blocks; ++b) {
      const char* block = data + b * kBlockBytes;
      uint8_t* block_values = values + b * kBlockBytes;
      __m128i bytes[5], is_digit[5];
      for (int part = 0; part < 4; ++part) {
        bytes[part] =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + ptrdiff_t{16} * part));
        is_digit[part] = Between(bytes[part], before_zero, after_nine);
      }
      bytes[4] = is_digit[4] = _mm_setzero_si128();
      PlainMasks block_masks{0, 0, 0, 0, 0};
      for (int part = 0; part < 4; ++part) {
        const int shift = 16 * part;
        const __m128i letter = Between(_mm_or_si128(bytes[part], case_bit), before_a, after_z);
        const __m128i is_cr = _mm_cmpeq_epi8(bytes[part], cr);
        const __m128i line_end = _mm_or_si128(_mm_cmpeq_epi8(bytes[part], lf), is_cr);
        const __m128i value = RunValue(bytes[part], OneByteOn(bytes[part], bytes[part + 1]),
                                       OneByteOn(is_digit[part], is_digit[part + 1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(block_values + ptrdiff_t{16} * part), value);
        block_masks.digit |= Bits(is_digit[part]) << shift;
        block_masks.letter |= Bits(letter) << shift;
        block_masks.line_end |= Bits(line_end) << shift;
        block_masks.cr |= Bits(is_cr) << shift;
        block_masks.past_pockets |= Bits(_mm_cmpgt_epi8(value, highest_pocket)) << shift;
      }
      masks[b] = block_masks;
    }
  }

  // SSE2 has no byte shuffle: the portable loop.
  static int CompactRunValues(const uint8_t* values, uint64_t starts, int32_t* out) {
    return PlainBlocksPortable::CompactRunValues(values, starts, out);
  }
};

#endif  // __SSE2__

#if defined(TARVIK_CAN_BUILD_AVX2)

struct PlainBlocksAvx2 {
  // Thirty-two bytes at a time; half h fills bits 32h to 32h + 31. The low
  // half's next bytes are a load one byte on, still within the block; the
  // high half's are its own bytes shifted, with a zero (no digit) after.
  TARVIK_TARGET_AVX2 static void Classify(const char* data, size_t blocks, PlainMasks* masks,
                                          uint8_t* values) {
    using namespace plain_blocks_internal;
    const __m256i before_zero = _mm256_set1_epi8('0' - 1), after_nine = _mm256_set1_epi8('9' + 1);
    const __m256i before_a = _mm256_set1_epi8('a' - 1), after_z = _mm256_set1_epi8('z' + 1);
    const __m256i case_bit = _mm256_set1_epi8(0x20);
    const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
    const __m256i highest_pocket = _mm256_set1_epi8(kHighestPocketByte);
    for (size_t b = 0; b < blocks; ++b) {
      const char* block = data + b * kBlockBytes;
      uint8_t* block_values = values + b * kBlockBytes;
      PlainMasks block_masks{0, 0, 0, 0, 0};
      for (int half = 0; half < 2; ++half) {
        const int shift = 32 * half;
        const __m256i bytes =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + ptrdiff_t{32} * half));
        const __m256i next = half == 0
                                 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 1))
                                 : OneByteOnZeroAfter(bytes);
        const __m256i letter = Between(_mm256_or_si256(bytes, case_bit), before_a, after_z);
        const __m256i is_cr = _mm256_cmpeq_epi8(bytes, cr);
        const __m256i line_end = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, lf), is_cr);
        const __m256i value = RunValue(bytes, next, Between(next, before_zero, after_nine));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(block_values + ptrdiff_t{32} * half), value);
        block_masks.digit |= Bits(Between(bytes, before_zero, after_nine)) << shift;
        block_masks.letter |= Bits(letter) << shift;
        block_masks.line_end |= Bits(line_end) << shift;
        block_masks.cr |= Bits(is_cr) << shift;
        block_masks.past_pockets |= Bits(_mm256_cmpgt_epi8(value, highest_pocket)) << shift;
      }
      masks[b] = block_masks;
    }
  }

  // Eight start bits at a time: shuffle the group's eight values by the
  // table's control, widen them to 32 bits, store all eight and move on by
  // the group's count (hence the slack).
  TARVIK_TARGET_AVX2 static int CompactRunValues(const uint8_t* values, uint64_t starts,
                                                 int32_t* out) {
    int n = 0;
    for (int group = 0; group < 8; ++group) {
      const unsigned bits = static_cast<unsigned>(starts >> (8 * group)) & 0xFF;
      const __m128i group_values =
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values + ptrdiff_t{8} * group));
      const __m128i control = _mm_loadl_epi64(
          reinterpret_cast<const __m128i*>(&plain_blocks_internal::kPositionsOfBits[bits]));
      const __m256i packed = _mm256_cvtepu8_epi32(_mm_shuffle_epi8(group_values, control));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n), packed);
      n += std::popcount(bits);
    }
    return n;
  }
};

#endif  // TARVIK_CAN_BUILD_AVX2

// The one place that picks: returns use(twin) for the fastest twin this
// build holds and this processor runs, passed as an empty value whose type
// names it, so that the caller's loop is built once per twin and the choice
// is made once per call rather than once per block.
template <typename Use>
decltype(auto) WithFastestPlainBlocks(Use&& use) {
#if defined(TARVIK_CAN_BUILD_AVX2)
  if (ProcessorHasAvx2()) return use(PlainBlocksAvx2{});
#endif
#if defined(__SSE2__)
  return use(PlainBlocksSse2{});
#else
  return use(PlainBlocksPortable{});
#endif
}

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_PLAIN_BLOCK_MASKS_H_
