// Byte masks of a 64-byte block, for the dash reader's fast paths, in twins
// with the same members: DashBlockPortable, the plain definition, and
// DashBlockSse2. `DashBlock`, at the end, is the one place that picks; the
// reader uses only that. Include this only where a twin is used: it brings
// in the SSE2 intrinsics.
//
// Members of each twin (static, each reading the 64 bytes at block only):
//   IsQuiet(block)   true when none of the bytes is at or below "-" in byte
//                    order (as unsigned bytes): the block then holds no
//                    separator and no line control byte, so only its last
//                    two bytes can matter. Digits and letters are quiet;
//                    blanks, "+", "$" are not.
//   Classify(block)  its DashMasks: bit k of each mask describes byte k.
//                    `separator` marks "-", `zero` marks "0", and
//                    `line_control` marks the bytes that end or alter a line
//                    (LF, CR and Ctrl-Z), which the reader handles one byte
//                    at a time.
//
// For example, a block beginning "32-0-5-17-\r\n" gives, byte 0 first:
//
//   bytes         3 2 - 0 - 5 - 1 7 - \r \n ...
//   separator     . . 1 . 1 . 1 . . 1 .  .
//   zero          . . . 1 . . . . . . .  .
//   line_control  . . . . . . . . . . 1  1
//
// that is separator = 0b1001010100 (bits 2, 4, 6, 9), zero = 0b1000 and
// line_control = 0b110000000000. ResultsScanner::ScanBlocksFast (in
// results_scanner.cc) shows how such masks become the token ends; a block
// with line_control set goes byte by byte instead.
#ifndef TARVIK_CORE_FORMAT_DASH_BLOCK_MASKS_H_
#define TARVIK_CORE_FORMAT_DASH_BLOCK_MASKS_H_

#include <cstddef>
#include <cstdint>

#include "core/format/block_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvik {

inline constexpr char kCtrlZ = 26;

struct DashMasks {
  uint64_t separator;
  uint64_t zero;
  uint64_t line_control;
};

struct DashBlockPortable {
  static bool IsQuiet(const char* block) {
    bool quiet = true;
    for (int k = 0; k < kBlockBytes; ++k) quiet &= static_cast<unsigned char>(block[k]) > '-';
    return quiet;
  }

  static DashMasks Classify(const char* block) {
    DashMasks masks{0, 0, 0};
    for (int k = 0; k < kBlockBytes; ++k) {
      const char c = block[k];
      const uint64_t bit = uint64_t{1} << k;
      if (c == '-') masks.separator |= bit;
      if (c == '0') masks.zero |= bit;
      if (c == '\n' || c == '\r' || c == kCtrlZ) masks.line_control |= bit;
    }
    return masks;
  }
};

#if defined(__SSE2__)

namespace dash_block_internal {

// One bit per byte of a comparison's result: bit k is set where byte k is
// all ones.
inline uint64_t Bits(__m128i comparison) {
  return static_cast<uint16_t>(_mm_movemask_epi8(comparison));
}

inline __m128i LoadPart(const char* block, int part) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + ptrdiff_t{16} * part));
}

}  // namespace dash_block_internal

struct DashBlockSse2 {
  // The block is loud when some byte is at or below "-". The four 16-byte
  // parts fold into their lane-wise unsigned minimum, low; SSE2 has no
  // unsigned comparison, so each lane is tested as min(low, "-") == low.
  // A lane whose smallest byte is "." (just above "-"): min(".", "-") = "-",
  // not ".", so no bit. A lane holding a "," (just below): min(",", "-") =
  // "," = low, a bit: loud. 0xFF is large as an unsigned byte: quiet, as in
  // the portable twin.
  static bool IsQuiet(const char* block) {
    using dash_block_internal::LoadPart;
    const __m128i low = _mm_min_epu8(_mm_min_epu8(LoadPart(block, 0), LoadPart(block, 1)),
                                     _mm_min_epu8(LoadPart(block, 2), LoadPart(block, 3)));
    const __m128i at_or_below_dash = _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8('-')), low);
    return _mm_movemask_epi8(at_or_below_dash) == 0;
  }

  // Sixteen bytes at a time, each compared with every byte that matters;
  // part p of the block fills bits 16p to 16p + 15 of each mask.
  static DashMasks Classify(const char* block) {
    using dash_block_internal::Bits;
    const __m128i dash = _mm_set1_epi8('-');
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i ctrl_z = _mm_set1_epi8(kCtrlZ);
    DashMasks masks{0, 0, 0};
    for (int part = 0; part < 4; ++part) {
      const __m128i bytes = dash_block_internal::LoadPart(block, part);
      const int shift = 16 * part;
      masks.separator |= Bits(_mm_cmpeq_epi8(bytes, dash)) << shift;
      masks.zero |= Bits(_mm_cmpeq_epi8(bytes, zero)) << shift;
      const __m128i control =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                       _mm_cmpeq_epi8(bytes, ctrl_z));
      masks.line_control |= Bits(control) << shift;
    }
    return masks;
  }
};

#endif  // __SSE2__

// The one place that picks: the twin the build's baseline runs.
#if defined(__SSE2__)
using DashBlock = DashBlockSse2;
#else
using DashBlock = DashBlockPortable;
#endif

}  // namespace tarvik

#endif  // TARVIK_CORE_FORMAT_DASH_BLOCK_MASKS_H_
