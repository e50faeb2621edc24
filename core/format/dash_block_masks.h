// Byte masks of a 64-byte block, for the reader's fast paths.
//
// A block is quiet when none of its bytes is at or below "-" in byte order:
// it then holds no separator and no line control byte, so only its last two
// bytes can matter. Digits and letters are quiet; blanks, "+", "$" are not.
//
// Bit k of each mask describes byte k of the block. `separator` marks "-",
// `zero` marks "0", and `line_control` marks the bytes that end or alter a
// line (LF, CR and Ctrl-Z), which the reader handles one byte at a time.
// ClassifyBlock uses SSE2 where the target has it; ClassifyBlockPortable is
// the plain definition and gives the same masks on every target.
//
// For example, a block beginning "32-0-5-17-\r\n" gives, byte 0 first:
//
//   bytes         3 2 - 0 - 5 - 1 7 - \r \n ...
//   separator     . . 1 . 1 . 1 . . 1 .  .
//   zero          . . . 1 . . . . . . .  .
//   line_control  . . . . . . . . . . 1  1
//
// that is separator = 0b1001010100 (bits 2, 4, 6, 9), zero = 0b1000 and
// line_control = 0b110000000000. ResultsScanner::ScanBlockFast (in
// results_scanner.cc) shows how such masks become the token ends; a block
// with line_control set goes byte by byte instead.
#ifndef TARVIK_CORE_FORMAT_DASH_BLOCK_MASKS_H_
#define TARVIK_CORE_FORMAT_DASH_BLOCK_MASKS_H_

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvik {

inline constexpr int kBlockBytes = 64;
inline constexpr char kCtrlZ = 26;

struct BlockMasks {
  uint64_t separator;
  uint64_t zero;
  uint64_t line_control;
};

inline bool BlockIsQuietPortable(const char* block) {
  bool quiet = true;
  for (int k = 0; k < kBlockBytes; ++k) quiet &= static_cast<unsigned char>(block[k]) > '-';
  return quiet;
}

inline BlockMasks ClassifyBlockPortable(const char* block) {
  BlockMasks masks{0, 0, 0};
  for (int k = 0; k < kBlockBytes; ++k) {
    const char c = block[k];
    const uint64_t bit = uint64_t{1} << k;
    if (c == '-') masks.separator |= bit;
    if (c == '0') masks.zero |= bit;
    if (c == '\n' || c == '\r' || c == kCtrlZ) masks.line_control |= bit;
  }
  return masks;
}

#if defined(__SSE2__)
inline bool BlockIsQuiet(const char* block) {
  const auto load = [block](int part) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
  };
  // The smallest byte of the block, lane by lane, compared once with "-".
  const __m128i low = _mm_min_epu8(_mm_min_epu8(load(0), load(1)), _mm_min_epu8(load(2), load(3)));
  const __m128i at_or_below_dash = _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8('-')), low);
  return _mm_movemask_epi8(at_or_below_dash) == 0;
}

inline BlockMasks ClassifyBlock(const char* block) {
  const __m128i dash = _mm_set1_epi8('-');
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i ctrl_z = _mm_set1_epi8(kCtrlZ);
  BlockMasks masks{0, 0, 0};
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const int shift = 16 * part;
    const auto bits = [](__m128i m) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(m)));
    };
    masks.separator |= bits(_mm_cmpeq_epi8(bytes, dash)) << shift;
    masks.zero |= bits(_mm_cmpeq_epi8(bytes, zero)) << shift;
    const __m128i control =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_cmpeq_epi8(bytes, ctrl_z));
    masks.line_control |= bits(control) << shift;
  }
  return masks;
}
#else
inline bool BlockIsQuiet(const char* block) { return BlockIsQuietPortable(block); }
inline BlockMasks ClassifyBlock(const char* block) { return ClassifyBlockPortable(block); }
#endif

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_DASH_BLOCK_MASKS_H_
