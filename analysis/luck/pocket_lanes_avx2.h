// What the samplers' AVX2 twins share: eight 32-bit lanes as a lanes type
// for the rules (core/spin_rule.h, analysis/systems/counter_rule.h), and the draw of
// eight sessions' pockets at once, as SampleOneSession draws one
// (analysis/luck/session_sampler_inl.h). Included only by files built with AVX2
// functions (session_sampler_avx2.cc, system_sampler_avx2.cc), and only
// where TARVIK_CAN_BUILD_AVX2 is defined; everything here is inline and
// marked with the AVX2 target, so it runs only inside those files' AVX2
// functions, after ProcessorHasAvx2() said yes.
#ifndef TARVIK_ANALYSIS_LUCK_POCKET_LANES_AVX2_H_
#define TARVIK_ANALYSIS_LUCK_POCKET_LANES_AVX2_H_

#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "analysis/luck/session_sampler.h"
#include "core/processor_features.h"

namespace tarvik::avx2 {

inline constexpr int kLanes = 8;

TARVIK_TARGET_AVX2 inline __m256i RotateLeft(__m256i x, int k) {
  return _mm256_or_si256(_mm256_slli_epi32(x, k), _mm256_srli_epi32(x, 32 - k));
}

TARVIK_TARGET_AVX2 inline __m256i Splat(uint32_t value) {
  return _mm256_set1_epi32(static_cast<int32_t>(value));
}

// Eight 32-bit lanes as the rules' lanes type: each lane holds a number,
// or a truth as all ones or all zeros. Numbers are signed; the sums and
// differences wrap. Stakes stop at 2^30 (kCeilingBits), so that a stake
// added to a sum below 2^31 stays below 2^32.
struct Lanes8 {
  using Number = Lanes8;
  using Mask = Lanes8;
  using Element = int32_t;
  static constexpr int kCeilingBits = 30;

  TARVIK_TARGET_AVX2 Lanes8(__m256i lanes) : v(lanes) {}
  TARVIK_TARGET_AVX2 Lanes8(int32_t value) : v(_mm256_set1_epi32(value)) {}  // in every lane

  TARVIK_TARGET_AVX2 friend Lanes8 operator+(Lanes8 a, Lanes8 b) {
    return _mm256_add_epi32(a.v, b.v);
  }
  TARVIK_TARGET_AVX2 friend Lanes8 operator-(Lanes8 a, Lanes8 b) {
    return _mm256_sub_epi32(a.v, b.v);
  }
  TARVIK_TARGET_AVX2 friend Lanes8 operator*(Lanes8 a, Lanes8 b) {
    return _mm256_mullo_epi32(a.v, b.v);
  }
  // Shifts in zeros: for the non-negative numbers it halves.
  TARVIK_TARGET_AVX2 friend Lanes8 operator>>(Lanes8 a, int bits) {
    return _mm256_srli_epi32(a.v, bits);
  }
  // Each lane by its own count (below 32).
  TARVIK_TARGET_AVX2 friend Lanes8 operator<<(Lanes8 a, Lanes8 bits) {
    return _mm256_sllv_epi32(a.v, bits.v);
  }
  TARVIK_TARGET_AVX2 friend Lanes8 operator&(Lanes8 a, Lanes8 b) {
    return _mm256_and_si256(a.v, b.v);
  }
  TARVIK_TARGET_AVX2 friend Lanes8 operator|(Lanes8 a, Lanes8 b) {
    return _mm256_or_si256(a.v, b.v);
  }
  TARVIK_TARGET_AVX2 friend Lanes8 operator^(Lanes8 a, Lanes8 b) {
    return _mm256_xor_si256(a.v, b.v);
  }
  TARVIK_TARGET_AVX2 friend Lanes8 operator==(Lanes8 a, Lanes8 b) {
    return _mm256_cmpeq_epi32(a.v, b.v);
  }

  TARVIK_TARGET_AVX2 static Lanes8 Select(Lanes8 mask, Lanes8 a, Lanes8 b) {
    return _mm256_blendv_epi8(b.v, a.v, mask.v);
  }
  TARVIK_TARGET_AVX2 static Lanes8 Max(Lanes8 a, Lanes8 b) { return _mm256_max_epi32(a.v, b.v); }
  TARVIK_TARGET_AVX2 static Lanes8 Min(Lanes8 a, Lanes8 b) { return _mm256_min_epi32(a.v, b.v); }
  TARVIK_TARGET_AVX2 static Lanes8 MinusOneWhere(Lanes8 mask) { return mask; }  // all ones is -1
  template <size_t N>
  TARVIK_TARGET_AVX2 static Lanes8 Lookup(const std::array<int32_t, N>& table, Lanes8 index) {
    return _mm256_i32gather_epi32(table.data(), index.v, sizeof(int32_t));
  }

  __m256i v;
};

TARVIK_TARGET_AVX2 inline Lanes8 LoadLanes(const int32_t (&lanes)[kLanes]) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
}

TARVIK_TARGET_AVX2 inline void StoreLanes(Lanes8 lanes, int32_t (&into)[kLanes]) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(into), lanes.v);
}

// Redraws, for each lane in `lanes`, until its word is accepted: the slow
// path of the multiply-and-reject draw, taken about once in 600 million draws.
inline void RedrawRefused(const PocketDraw& draw, uint32_t (&state)[4][kLanes],
                          uint32_t (&word)[kLanes], unsigned lanes) {
  for (int lane = 0; lane < kLanes; ++lane) {
    if (!(lanes >> lane & 1)) continue;
    SessionRandom random(0, 0);
    for (int k = 0; k < 4; ++k) random.s[k] = state[k][lane];
    uint32_t x;
    do {
      x = random.Next();
    } while (x * draw.pockets < draw.reject_below);
    word[lane] = x;
    for (int k = 0; k < 4; ++k) state[k][lane] = random.s[k];
  }
}

// The generators of sessions first .. first + 7 of a seed, and the colour of
// each one's next pocket. A local of one AVX2 function: its members stay in
// registers.
class PocketLanes {
 public:
  TARVIK_TARGET_AVX2 PocketLanes(const PocketDraw& draw, uint64_t seed, int64_t first)
      : draw_(draw),
        bias_(Splat(0x80000000u)),
        pockets_(Splat(draw.pockets)),
        reject_below_(Splat(draw.reject_below ^ 0x80000000u)),
        zero_below_(Splat(draw.zero_below ^ 0x80000000u)),
        red_below_(Splat(draw.red_below ^ 0x80000000u)),
        all_(Splat(0xFFFFFFFFu)) {
    alignas(32) uint32_t state[4][kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      const SessionRandom random(seed, first + lane);
      for (int k = 0; k < 4; ++k) state[k][lane] = random.s[k];
    }
    s0_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[0]));
    s1_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[1]));
    s2_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[2]));
    s3_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[3]));
  }

  // Draws each lane's next pocket: red and black hold all ones in the lanes
  // whose pocket is that colour (neither: a zero).
  [[gnu::always_inline]] TARVIK_TARGET_AVX2 void Next(Lanes8& red, Lanes8& black) {
    const __m256i x = NextWord();
    // Colour from the word: zeros, then reds, then blacks (session_sampler.h).
    const __m256i biased = _mm256_xor_si256(x, bias_);
    const __m256i zero = _mm256_cmpgt_epi32(zero_below_, biased);
    const __m256i not_black = _mm256_cmpgt_epi32(red_below_, biased);
    red = _mm256_andnot_si256(zero, not_black);
    black = _mm256_xor_si256(not_black, all_);
  }

  // Draws each lane's next pocket rank (PocketRank): the high half of
  // word x pockets, taken from the even and the odd lanes' 64-bit products.
  [[gnu::always_inline]] TARVIK_TARGET_AVX2 Lanes8 NextRank() {
    const __m256i x = NextWord();
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(x, pockets_), 32);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(x, 32), pockets_);
    return _mm256_blend_epi32(even, odd, 0b10101010);
  }

 private:
  // Each lane's next accepted word.
  [[gnu::always_inline]] TARVIK_TARGET_AVX2 __m256i NextWord() {
    // xoshiro128++, one step in every lane.
    __m256i x = _mm256_add_epi32(RotateLeft(_mm256_add_epi32(s0_, s3_), 7), s0_);
    const __m256i t = _mm256_slli_epi32(s1_, 9);
    s2_ = _mm256_xor_si256(s2_, s0_);
    s3_ = _mm256_xor_si256(s3_, s1_);
    s1_ = _mm256_xor_si256(s1_, s2_);
    s0_ = _mm256_xor_si256(s0_, s3_);
    s2_ = _mm256_xor_si256(s2_, t);
    s3_ = RotateLeft(s3_, 11);

    // AVX2 compares only signed lanes; flipping the top bit of both sides
    // turns an unsigned comparison into a signed one.
    const __m256i low = _mm256_mullo_epi32(x, pockets_);
    const __m256i refused = _mm256_cmpgt_epi32(reject_below_, _mm256_xor_si256(low, bias_));
    if (!_mm256_testz_si256(refused, refused)) [[unlikely]] {
      alignas(32) uint32_t word[kLanes];
      alignas(32) uint32_t state[4][kLanes];
      _mm256_store_si256(reinterpret_cast<__m256i*>(word), x);
      _mm256_store_si256(reinterpret_cast<__m256i*>(state[0]), s0_);
      _mm256_store_si256(reinterpret_cast<__m256i*>(state[1]), s1_);
      _mm256_store_si256(reinterpret_cast<__m256i*>(state[2]), s2_);
      _mm256_store_si256(reinterpret_cast<__m256i*>(state[3]), s3_);
      RedrawRefused(draw_, state, word,
                    static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(refused))));
      x = _mm256_load_si256(reinterpret_cast<const __m256i*>(word));
      s0_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[0]));
      s1_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[1]));
      s2_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[2]));
      s3_ = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[3]));
    }
    return x;
  }

  const PocketDraw& draw_;
  __m256i bias_, pockets_, reject_below_, zero_below_, red_below_, all_;
  __m256i s0_, s1_, s2_, s3_;
};

}  // namespace tarvik::avx2

#endif  // TARVIK_ANALYSIS_LUCK_POCKET_LANES_AVX2_H_
