// The window's load classifies each 64-byte block once for its two readers:
// the dash masks for ResultsScanner and the runs of digits for
// DigitRunCounter. Twins with the same members: LoadBlocksPortable, the plain
// definition; LoadBlocksSse2; LoadBlocksAvx2 and LoadBlocksAvx512 (whose
// Classify is the AVX2 twin's), for processors that run them.
// WithFastestLoadBlocks, at the end, is the one place that picks. Include
// this only where a twin is used: it brings in the vector intrinsics.
//
// Member of each twin (static):
//   Classify(data, blocks, masks, digit_before)
//       For each of `blocks` whole blocks at data, its DashMasks in masks[b]
//       as DashBlockPortable::Classify gives them
//       (core/format/dash_block_masks.h), except that `zero` is 0 in a block
//       with no separator: a "0" matters to the scanner only as a token
//       that a separator ends. Returns a LoadGroup: how many runs of
//       decimal digits start in those bytes, a digit at data[0] starting one
//       unless digit_before says the byte before it was a digit, and whether
//       every byte is a digit (then every mask is 0, and the scanner can take
//       the blocks as one run of token bytes). Leaves digit_before saying
//       whether the last byte is a digit. Reads those blocks and nothing
//       past them.
//   DigitsOnlyPrefix(data, blocks)
//       How many of the `blocks` whole blocks at data, from the first on,
//       are digits alone, judged a stretch of kDigitStretchBlocks blocks at
//       a time (the last stretch perhaps shorter): the blocks of the
//       stretches before the first that holds any other byte. So 0 when the
//       first stretch holds one, whatever its first blocks are. The scanner
//       takes such blocks as one run of token bytes, and they start one run
//       of digits at most, at their first byte.
//   ShortTokenPrefix(data, blocks, token_before, digits)
//       How many of the `blocks` whole blocks at data, from the first on,
//       hold only "-" and the digits "1" to "9", no two digits side by side,
//       the byte before data[0] counting as a digit when token_before says
//       so. In such bytes every token that a "-" ends is one digit other
//       than "0", which the window's rules read as nothing, and every digit
//       is a run of digits of its own. Adds the digits of those blocks to
//       `digits`, and leaves token_before saying whether the last of them
//       ends in a digit (unchanged when there is none).
//
// A run starts at a digit whose byte before is no digit. Worked example, the
// block "12-0-5-\n..." with digit_before false:
//
//   bytes       1 2 - 0 - 5 - \n
//   digits      1 1 . 1 . 1 . .
//   before      . 1 1 . 1 . 1 .    digits << 1, bit 0 from digit_before
//   starts      1 . . 1 . 1 . .    digits & ~before: three runs
//
// and separator = 0b1010100, zero = 0b1000, line_control = 0b10000000, as
// the dash masks say.
#ifndef TARVIK_CORE_FORMAT_LOAD_BLOCK_MASKS_H_
#define TARVIK_CORE_FORMAT_LOAD_BLOCK_MASKS_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>

#include "core/format/bit_count.h"
#include "core/format/block_bytes.h"
#include "core/format/dash_block_masks.h"
#include "core/format/digit_block_masks.h"
#include "core/processor_features.h"

#if defined(__SSE2__) || defined(TARVIK_CAN_BUILD_AVX2)
#include <immintrin.h>
#endif

namespace tarvik {

// What Classify tells of its blocks beside their masks.
struct LoadGroup {
  int64_t digit_runs;  // runs of digits that start in the blocks
  bool digits_only;    // every byte a digit

  bool operator==(const LoadGroup&) const = default;
};

// The stretch DigitsOnlyPrefix judges at once: large enough that the check
// of a long line of digits costs a few instructions a block, small enough
// that a line that ends soon is not read twice for long.
inline constexpr size_t kDigitStretchBlocks = 64;

// Whether a block of "-" and lone digits "1" to "9" (see ShortTokenPrefix),
// given its masks of "-" and of "1" to "9", and whether the byte before it is
// a digit.
inline bool ShortTokens(uint64_t separators, uint64_t digits, uint64_t token_before) {
  return (~(separators | digits) | (digits & ((digits << 1) | token_before))) == 0;
}

struct LoadBlocksPortable {
  static LoadGroup Classify(const char* data, size_t blocks, DashMasks* masks, bool& digit_before) {
    LoadGroup group{.digit_runs = 0, .digits_only = true};
    for (size_t b = 0; b < blocks; ++b) {
      const char* block = data + b * kBlockBytes;
      masks[b] = DashBlockPortable::Classify(block);
      if (masks[b].separator == 0) masks[b].zero = 0;
      for (int k = 0; k < kBlockBytes; ++k) {
        const bool digit = IsAsciiDigit(block[k]);
        group.digit_runs += digit && !digit_before;
        group.digits_only &= digit;
        digit_before = digit;
      }
    }
    return group;
  }

  static size_t DigitsOnlyPrefix(const char* data, size_t blocks) {
    size_t done = 0;
    while (done < blocks) {
      const size_t stretch = std::min(blocks - done, kDigitStretchBlocks);
      const char* first = data + done * kBlockBytes;
      if (!std::all_of(first, first + stretch * kBlockBytes, IsAsciiDigit)) break;
      done += stretch;
    }
    return done;
  }

  static size_t ShortTokenPrefix(const char* data, size_t blocks, bool& token_before,
                                 int64_t& digits) {
    size_t b = 0;
    for (; b < blocks; ++b) {
      uint64_t separators = 0, nonzero_digits = 0;
      for (int k = 0; k < kBlockBytes; ++k) {
        const char c = data[b * kBlockBytes + k];
        separators |= uint64_t{c == '-'} << k;
        nonzero_digits |= uint64_t{c >= '1' && c <= '9'} << k;
      }
      if (!ShortTokens(separators, nonzero_digits, token_before)) break;
      digits += CountBits(nonzero_digits);
      token_before = (nonzero_digits >> (kBlockBytes - 1)) != 0;
    }
    return b;
  }
};

#if defined(__SSE2__)

// The baseline's twin: the dash and digit masks of their own SSE2 twins, the
// starts counted by mask as in the worked example.
struct LoadBlocksSse2 {
  static LoadGroup Classify(const char* data, size_t blocks, DashMasks* masks, bool& digit_before) {
    LoadGroup group{.digit_runs = 0, .digits_only = true};
    uint64_t before = digit_before;
    for (size_t b = 0; b < blocks; ++b) {
      const char* block = data + b * kBlockBytes;
      masks[b] = DashBlockSse2::Classify(block);
      if (masks[b].separator == 0) masks[b].zero = 0;
      const uint64_t digits = DigitBlockSse2::Digits(block);
      group.digit_runs += CountBits(digits & ~((digits << 1) | before));
      group.digits_only &= digits == ~uint64_t{0};
      before = digits >> (kBlockBytes - 1);
    }
    digit_before = before != 0;
    return group;
  }

  // Largest byte - "0" of each stretch, as unsigned bytes, at most 9.
  static size_t DigitsOnlyPrefix(const char* data, size_t blocks) {
    const __m128i zero = _mm_set1_epi8('0');
    size_t done = 0;
    while (done < blocks) {
      const size_t stretch = std::min(blocks - done, kDigitStretchBlocks);
      const char* first = data + done * kBlockBytes;
      __m128i largest = _mm_setzero_si128();
      for (const char* part = first; part < first + stretch * kBlockBytes; part += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part));
        largest = _mm_max_epu8(largest, _mm_sub_epi8(bytes, zero));
      }
      const __m128i nine = _mm_set1_epi8(9);
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(largest, nine), largest)) != 0xFFFF) break;
      done += stretch;
    }
    return done;
  }

  static size_t ShortTokenPrefix(const char* data, size_t blocks, bool& token_before,
                                 int64_t& digits) {
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i one = _mm_set1_epi8('1'), eight = _mm_set1_epi8(8);
    uint64_t before = token_before;
    size_t b = 0;
    for (; b < blocks; ++b) {
      uint64_t separators = 0, nonzero_digits = 0;
      for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(data + b * kBlockBytes + ptrdiff_t{16} * part));
        const __m128i x = _mm_sub_epi8(bytes, one);
        const int shift = 16 * part;
        separators |=
            uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, dash)))}
            << shift;
        nonzero_digits |= uint64_t{static_cast<uint16_t>(
                              _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, eight), x)))}
                          << shift;
      }
      if (!ShortTokens(separators, nonzero_digits, before)) break;
      digits += CountBits(nonzero_digits);
      before = nonzero_digits >> (kBlockBytes - 1);
    }
    token_before = before != 0;
    return b;
  }
};

#endif  // __SSE2__

#if defined(TARVIK_CAN_BUILD_AVX2)

namespace load_blocks_internal {

TARVIK_TARGET_AVX2 inline uint64_t Bits(__m256i low, __m256i high) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(low)) |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(high))} << 32;
}

// All ones at LF, CR and Ctrl-Z.
TARVIK_TARGET_AVX2 inline __m256i LineControl(__m256i bytes) {
  const __m256i lf = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'));
  const __m256i cr = _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r'));
  return _mm256_or_si256(_mm256_or_si256(lf, cr),
                         _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
}

}  // namespace load_blocks_internal

struct LoadBlocksAvx2 {
  // Thirty-two bytes at a time; the low half fills bits 0 to 31 of each mask,
  // the high half bits 32 to 63. A byte is a digit when byte - "0", as an
  // unsigned byte, is at most 9 (min(x, 9) == x, there being no unsigned
  // comparison).
  //
  // Two shortcuts, for long lines, whose blocks are the costly ones. A group
  // whose first block is digits alone is first tried whole: when the largest
  // byte - "0" of all its bytes is at most 9, every mask is 0 and one run at
  // most starts, at its first byte. And a block of digits and "-" alone has
  // no line control byte.
  TARVIK_TARGET_AVX2 static LoadGroup Classify(const char* data, size_t blocks, DashMasks* masks,
                                               bool& digit_before) {
    using load_blocks_internal::Bits;
    using load_blocks_internal::LineControl;
    const __m256i zero = _mm256_set1_epi8('0'), nine = _mm256_set1_epi8(9);
    const __m256i dash = _mm256_set1_epi8('-');
    if (blocks > 0 && DigitsOnly(data, 1) && DigitsOnly(data, blocks)) {
      for (size_t b = 0; b < blocks; ++b) masks[b] = {.separator = 0, .zero = 0, .line_control = 0};
      const LoadGroup group{.digit_runs = digit_before ? 0 : 1, .digits_only = true};
      digit_before = true;
      return group;
    }
    LoadGroup group{.digit_runs = 0, .digits_only = false};
    uint64_t before = digit_before;
    for (size_t b = 0; b < blocks; ++b) {
      const char* block = data + b * kBlockBytes;
      const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
      const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
      const __m256i low_value = _mm256_sub_epi8(low, zero);
      const __m256i high_value = _mm256_sub_epi8(high, zero);
      const uint64_t digits =
          Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(low_value, nine), low_value),
               _mm256_cmpeq_epi8(_mm256_min_epu8(high_value, nine), high_value));
      const uint64_t separators = Bits(_mm256_cmpeq_epi8(low, dash), _mm256_cmpeq_epi8(high, dash));
      uint64_t line_control = 0;
      if ((digits | separators) != ~uint64_t{0})
        line_control = Bits(LineControl(low), LineControl(high));
      const uint64_t zeros =
          separators == 0 ? 0 : Bits(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(high, zero));
      masks[b] = {.separator = separators, .zero = zeros, .line_control = line_control};
      group.digit_runs += std::popcount(digits & ~((digits << 1) | before));
      before = digits >> (kBlockBytes - 1);
    }
    digit_before = before != 0;
    return group;
  }

  TARVIK_TARGET_AVX2 static size_t DigitsOnlyPrefix(const char* data, size_t blocks) {
    if (blocks == 0 || !DigitsOnly(data, 1)) return 0;
    size_t done = 0;
    while (done < blocks) {
      const size_t stretch = std::min(blocks - done, kDigitStretchBlocks);
      if (!DigitsOnly(data + done * kBlockBytes, stretch)) break;
      done += stretch;
    }
    return done;
  }

  // The first block alone, so that where no such stretch starts the test
  // costs one block; then eight blocks at a time, tested once for all of
  // them: every byte is "-" or "1" to "9" when a table of the byte each low
  // half-byte stands for gives each byte back (a byte of 0x80 or more gives
  // 0, never itself), and then no two digits stand side by side when every
  // byte or the one before it is "-". From a batch that fails on, one block
  // at a time again.
  TARVIK_TARGET_AVX2 static size_t ShortTokenPrefix(const char* data, size_t blocks,
                                                    bool& token_before, int64_t& digits) {
    using load_blocks_internal::Bits;
    constexpr char kNone = -1;
    const __m256i dash = _mm256_set1_epi8('-');
    const __m256i byte_of_low_half = _mm256_setr_epi8(
        kNone, '1', '2', '3', '4', '5', '6', '7', '8', '9', kNone, kNone, kNone, '-', kNone, kNone,
        kNone, '1', '2', '3', '4', '5', '6', '7', '8', '9', kNone, kNone, kNone, '-', kNone, kNone);
    constexpr size_t kBatch = 8;
    uint64_t before = token_before;
    int64_t count = 0;
    size_t b = ShortTokenBlocks(data, 0, std::min<size_t>(blocks, 1), before, count);
    while (b > 0 && blocks - b >= kBatch) {
      __m256i strays = _mm256_setzero_si256();
      uint64_t dash_beside = ~uint64_t{0};
      uint64_t carry = before ^ 1;  // the byte before is "-"
      int64_t dashes = 0;
      for (size_t j = b; j < b + kBatch; ++j) {
        const char* block = data + j * kBlockBytes;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
        strays = _mm256_or_si256(
            strays,
            _mm256_or_si256(_mm256_xor_si256(_mm256_shuffle_epi8(byte_of_low_half, low), low),
                            _mm256_xor_si256(_mm256_shuffle_epi8(byte_of_low_half, high), high)));
        const uint64_t separators =
            Bits(_mm256_cmpeq_epi8(low, dash), _mm256_cmpeq_epi8(high, dash));
        dash_beside &= separators | (separators << 1) | carry;
        dashes += std::popcount(separators);
        carry = separators >> (kBlockBytes - 1);
      }
      if (!_mm256_testz_si256(strays, strays) || dash_beside != ~uint64_t{0}) break;
      count += int64_t{kBatch * kBlockBytes} - dashes;
      before = carry ^ 1;
      b += kBatch;
    }
    if (b > 0) b = ShortTokenBlocks(data, b, blocks, before, count);
    digits += count;
    token_before = before != 0;
    return b;
  }

 private:
  // ShortTokenPrefix's test of blocks from `from` on, one at a time, their
  // "-" and "1" to "9" as masks as in Classify, the test and the count the
  // portable twin's; before says whether the byte before block `from` is a
  // digit, and then whether the last block taken ends in one. Returns the
  // first block that fails, or `to`.
  TARVIK_TARGET_AVX2 static size_t ShortTokenBlocks(const char* data, size_t from, size_t to,
                                                    uint64_t& before, int64_t& count) {
    using load_blocks_internal::Bits;
    const __m256i dash = _mm256_set1_epi8('-');
    const __m256i one = _mm256_set1_epi8('1'), eight = _mm256_set1_epi8(8);
    size_t b = from;
    for (; b < to; ++b) {
      const char* block = data + b * kBlockBytes;
      const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
      const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
      const __m256i low_value = _mm256_sub_epi8(low, one);
      const __m256i high_value = _mm256_sub_epi8(high, one);
      const uint64_t separators = Bits(_mm256_cmpeq_epi8(low, dash), _mm256_cmpeq_epi8(high, dash));
      const uint64_t nonzero_digits =
          Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(low_value, eight), low_value),
               _mm256_cmpeq_epi8(_mm256_min_epu8(high_value, eight), high_value));
      if (!ShortTokens(separators, nonzero_digits, before)) break;
      count += std::popcount(nonzero_digits);
      before = nonzero_digits >> (kBlockBytes - 1);
    }
    return b;
  }

  // Whether every byte of `blocks` whole blocks at data is a digit: the
  // largest byte - "0", as an unsigned byte, is at most 9. A block's two
  // halves go into two running maxima, so that each step waits only on its
  // own.
  TARVIK_TARGET_AVX2 static bool DigitsOnly(const char* data, size_t blocks) {
    const __m256i zero = _mm256_set1_epi8('0');
    __m256i largest_low = _mm256_setzero_si256(), largest_high = _mm256_setzero_si256();
    for (const char* block = data; block < data + blocks * kBlockBytes; block += kBlockBytes) {
      const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
      const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
      largest_low = _mm256_max_epu8(largest_low, _mm256_sub_epi8(low, zero));
      largest_high = _mm256_max_epu8(largest_high, _mm256_sub_epi8(high, zero));
    }
    const __m256i past_nine =
        _mm256_subs_epu8(_mm256_max_epu8(largest_low, largest_high), _mm256_set1_epi8(9));
    return _mm256_testz_si256(past_nine, past_nine);
  }
};

// For processors with AVX-512 BW: the long stretches, where a load spends
// its time, 64 bytes a register and the masks straight from the compares,
// with no mask leaving the vector registers inside a batch; a block of any
// other kind as the AVX2 twin classifies it.
struct LoadBlocksAvx512 : LoadBlocksAvx2 {
  TARVIK_TARGET_AVX512BW static size_t DigitsOnlyPrefix(const char* data, size_t blocks) {
    if (blocks == 0 || !DigitsOnly(data, 1)) return 0;
    size_t done = 0;
    while (done < blocks) {
      const size_t stretch = std::min(blocks - done, kDigitStretchBlocks);
      if (!DigitsOnly(data + done * kBlockBytes, stretch)) break;
      done += stretch;
    }
    return done;
  }

  // The first block alone, its masks as in the AVX2 twin; then a batch of
  // blocks at a time, tested once for all of them:
  //   - every byte is "-" or "1" to "9" when a table of the byte each low
  //     half-byte stands for gives each byte back (a byte of 0x80 or more
  //     gives 0, never itself);
  //   - no two digits stand side by side when, of each byte and the one
  //     before it, the smaller is "-" ("-" being below every digit);
  //   - the digits are the bytes less the "-", counted a byte a lane (at most
  //     a batch's blocks, well below 256) and summed once a batch.
  // For example "-5-5": the smaller of each byte and the one before is "-",
  // and 2 of its 4 bytes are "-". From a batch that fails on, one block at a
  // time again. The batches start after the first block, so the byte before
  // each lies in data.
  TARVIK_TARGET_AVX512BW static size_t ShortTokenPrefix(const char* data, size_t blocks,
                                                        bool& token_before, int64_t& digits) {
    constexpr char kNone = -1;
    // The same sixteen bytes in each 16-byte lane, as the shuffle looks up.
    alignas(64) static constexpr char kByteOfLowHalf[64] = {
        kNone, '1', '2', '3', '4', '5', '6', '7', '8', '9', kNone, kNone, kNone, '-', kNone, kNone,
        kNone, '1', '2', '3', '4', '5', '6', '7', '8', '9', kNone, kNone, kNone, '-', kNone, kNone,
        kNone, '1', '2', '3', '4', '5', '6', '7', '8', '9', kNone, kNone, kNone, '-', kNone, kNone,
        kNone, '1', '2', '3', '4', '5', '6', '7', '8', '9', kNone, kNone, kNone, '-', kNone, kNone};
    const __m512i dash = _mm512_set1_epi8('-');
    const __m512i byte_of_low_half = _mm512_load_si512(kByteOfLowHalf);
    const __m512i one = _mm512_set1_epi8(1);
    constexpr size_t kBatch = 16;
    uint64_t before = token_before;
    int64_t count = 0;
    size_t b = ShortTokenBlocks512(data, 0, std::min<size_t>(blocks, 1), before, count);
    while (b > 0 && blocks - b >= kBatch) {
      __m512i strays = _mm512_setzero_si512();
      __m512i largest_smaller = _mm512_setzero_si512();
      __m512i dashes = _mm512_setzero_si512();
      for (const char* block = data + b * kBlockBytes; block < data + (b + kBatch) * kBlockBytes;
           block += kBlockBytes) {
        _mm_prefetch(block + 1024, _MM_HINT_T0);
        const __m512i bytes = _mm512_loadu_si512(block);
        const __m512i bytes_before = _mm512_loadu_si512(block - 1);
        // strays | (table[bytes] ^ bytes)
        strays = _mm512_ternarylogic_epi64(strays, _mm512_shuffle_epi8(byte_of_low_half, bytes),
                                           bytes, 0xF6);
        largest_smaller = _mm512_max_epu8(largest_smaller, _mm512_min_epu8(bytes, bytes_before));
        dashes = _mm512_mask_add_epi8(dashes, _mm512_cmpeq_epi8_mask(bytes, dash), dashes, one);
      }
      if (_mm512_test_epi64_mask(strays, strays) != 0 ||
          _mm512_cmpgt_epu8_mask(largest_smaller, dash) != 0) {
        break;
      }
      alignas(64) int64_t sums[8];
      _mm512_store_si512(sums, _mm512_sad_epu8(dashes, _mm512_setzero_si512()));
      count += int64_t{kBatch * kBlockBytes} -
               std::accumulate(std::begin(sums), std::end(sums), int64_t{0});
      b += kBatch;
      before = data[b * kBlockBytes - 1] != '-';
    }
    if (b > 0) b = ShortTokenBlocks512(data, b, blocks, before, count);
    digits += count;
    token_before = before != 0;
    return b;
  }

 private:
  // ShortTokenPrefix's test of blocks from `from` on, one at a time, as the
  // AVX2 twin's, the masks straight from the compares.
  TARVIK_TARGET_AVX512BW static size_t ShortTokenBlocks512(const char* data, size_t from, size_t to,
                                                           uint64_t& before, int64_t& count) {
    const __m512i dash = _mm512_set1_epi8('-');
    const __m512i one = _mm512_set1_epi8('1'), eight = _mm512_set1_epi8(8);
    size_t b = from;
    for (; b < to; ++b) {
      const __m512i bytes = _mm512_loadu_si512(data + b * kBlockBytes);
      const uint64_t separators = _mm512_cmpeq_epi8_mask(bytes, dash);
      const uint64_t nonzero_digits = _mm512_cmple_epu8_mask(_mm512_sub_epi8(bytes, one), eight);
      if (!ShortTokens(separators, nonzero_digits, before)) break;
      count += std::popcount(nonzero_digits);
      before = nonzero_digits >> (kBlockBytes - 1);
    }
    return b;
  }

  // Whether every byte of `blocks` whole blocks at data is a digit: the
  // largest byte - "0", as an unsigned byte, is at most 9.
  TARVIK_TARGET_AVX512BW static bool DigitsOnly(const char* data, size_t blocks) {
    const __m512i zero = _mm512_set1_epi8('0');
    __m512i largest = _mm512_setzero_si512(), largest_odd = _mm512_setzero_si512();
    size_t b = 0;
    for (; b + 2 <= blocks; b += 2) {
      const char* block = data + b * kBlockBytes;
      _mm_prefetch(block + 1024, _MM_HINT_T0);
      _mm_prefetch(block + 1024 + kBlockBytes, _MM_HINT_T0);
      largest = _mm512_max_epu8(largest, _mm512_sub_epi8(_mm512_loadu_si512(block), zero));
      largest_odd = _mm512_max_epu8(largest_odd,
                                    _mm512_sub_epi8(_mm512_loadu_si512(block + kBlockBytes), zero));
    }
    if (b < blocks) {
      largest = _mm512_max_epu8(largest,
                                _mm512_sub_epi8(_mm512_loadu_si512(data + b * kBlockBytes), zero));
    }
    return _mm512_cmpgt_epu8_mask(_mm512_max_epu8(largest, largest_odd), _mm512_set1_epi8(9)) == 0;
  }
};

#endif  // TARVIK_CAN_BUILD_AVX2

// The one place that picks: returns use(twin) for the fastest twin this
// build holds and this processor runs, passed as an empty value whose type
// names it, so that the caller's loop is built once per twin and the choice
// is made once per call rather than once per block.
template <typename Use>
decltype(auto) WithFastestLoadBlocks(Use&& use) {
#if defined(TARVIK_CAN_BUILD_AVX2)
  if (ProcessorHasAvx512Bw()) return use(LoadBlocksAvx512{});
  if (ProcessorHasAvx2()) return use(LoadBlocksAvx2{});
#endif
#if defined(__SSE2__)
  return use(LoadBlocksSse2{});
#else
  return use(LoadBlocksPortable{});
#endif
}

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_LOAD_BLOCK_MASKS_H_
