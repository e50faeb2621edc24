// The AVX2 twin of the session sampler: eight sessions at once, one per
// 32-bit lane. Every step mirrors SampleOneSession in session_sampler_inl.h;
// a test holds the two equal. Only this file's functions use AVX2, through
// target attributes rather than a file-wide -mavx2, so no inline function
// shared with the rest of the program is ever built for AVX2 alone.
#include <cstring>

#include "analysis/session_sampler.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#define TARVIK_AVX2 __attribute__((target("avx2")))

namespace tarvik {

namespace {

constexpr int kLanes = 8;

// Redraws, for each lane in `lanes`, until its word is accepted: the slow
// path of the multiply-and-reject draw, taken about once in 600 million draws.
void RedrawRefused(const PocketDraw& draw, uint32_t (&state)[4][kLanes],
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

TARVIK_AVX2 inline __m256i RotateLeft(__m256i x, int k) {
  return _mm256_or_si256(_mm256_slli_epi32(x, k), _mm256_srli_epi32(x, 32 - k));
}

TARVIK_AVX2 inline __m256i Splat(uint32_t value) {
  return _mm256_set1_epi32(static_cast<int32_t>(value));
}

}  // namespace

bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

TARVIK_AVX2 void SampleSessionsAvx2(const PocketDraw& draw, uint64_t seed, int64_t first,
                                    int64_t count, int64_t spins, SessionFigures* out) {
  // AVX2 compares only signed lanes; flipping the top bit of both sides turns
  // an unsigned comparison into a signed one.
  const __m256i bias = Splat(0x80000000u);
  const __m256i pockets = Splat(draw.pockets);
  const __m256i reject_below = Splat(draw.reject_below ^ 0x80000000u);
  const __m256i zero_below = Splat(draw.zero_below ^ 0x80000000u);
  const __m256i red_below = Splat(draw.red_below ^ 0x80000000u);
  const __m256i one = Splat(1);
  const __m256i all = Splat(0xFFFFFFFFu);

  for (int64_t group = 0; group < count; group += kLanes) {
    alignas(32) uint32_t state[4][kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
      const SessionRandom random(seed, first + group + lane);
      for (int k = 0; k < 4; ++k) state[k][lane] = random.s[k];
    }
    __m256i s0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[0]));
    __m256i s1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[1]));
    __m256i s2 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[2]));
    __m256i s3 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[3]));

    __m256i distance = one;  // |level|
    __m256i widest = one;    // largest distance bet at
    __m256i on_red = all;    // all ones while the bet is on red
    __m256i balance = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    __m256i drawdown = _mm256_setzero_si256();

    for (int64_t spin = 0; spin < spins; ++spin) {
      // xoshiro128++, one step in every lane.
      __m256i x = _mm256_add_epi32(RotateLeft(_mm256_add_epi32(s0, s3), 7), s0);
      const __m256i t = _mm256_slli_epi32(s1, 9);
      s2 = _mm256_xor_si256(s2, s0);
      s3 = _mm256_xor_si256(s3, s1);
      s1 = _mm256_xor_si256(s1, s2);
      s0 = _mm256_xor_si256(s0, s3);
      s2 = _mm256_xor_si256(s2, t);
      s3 = RotateLeft(s3, 11);

      const __m256i low = _mm256_mullo_epi32(x, pockets);
      const __m256i refused = _mm256_cmpgt_epi32(reject_below, _mm256_xor_si256(low, bias));
      if (!_mm256_testz_si256(refused, refused)) [[unlikely]] {
        alignas(32) uint32_t word[kLanes];
        _mm256_store_si256(reinterpret_cast<__m256i*>(word), x);
        _mm256_store_si256(reinterpret_cast<__m256i*>(state[0]), s0);
        _mm256_store_si256(reinterpret_cast<__m256i*>(state[1]), s1);
        _mm256_store_si256(reinterpret_cast<__m256i*>(state[2]), s2);
        _mm256_store_si256(reinterpret_cast<__m256i*>(state[3]), s3);
        RedrawRefused(draw, state, word,
                      static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(refused))));
        x = _mm256_load_si256(reinterpret_cast<const __m256i*>(word));
        s0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[0]));
        s1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[1]));
        s2 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[2]));
        s3 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[3]));
      }

      // Colour from the word: zeros, then reds, then blacks (see the header).
      const __m256i biased = _mm256_xor_si256(x, bias);
      const __m256i zero = _mm256_cmpgt_epi32(zero_below, biased);
      const __m256i not_black = _mm256_cmpgt_epi32(red_below, biased);
      const __m256i red = _mm256_andnot_si256(zero, not_black);
      const __m256i black = _mm256_xor_si256(not_black, all);
      const __m256i won = _mm256_blendv_epi8(black, red, on_red);

      widest = _mm256_max_epi32(widest, distance);
      const __m256i stake =
          _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(distance, distance), distance), 1);
      // paid is all ones where the stake goes (a loss or a zero): -stake there.
      const __m256i paid = _mm256_xor_si256(won, all);
      balance = _mm256_add_epi32(balance, _mm256_sub_epi32(_mm256_xor_si256(stake, paid), paid));
      high = _mm256_max_epi32(high, balance);
      drawdown = _mm256_max_epi32(drawdown, _mm256_sub_epi32(high, balance));

      // A loss moves one away from zero, a win one towards it; a win at 1
      // stays at 1 and changes sides.
      const __m256i lost = _mm256_xor_si256(paid, zero);
      const __m256i flip = _mm256_and_si256(won, _mm256_cmpeq_epi32(distance, one));
      distance = _mm256_max_epi32(_mm256_sub_epi32(_mm256_add_epi32(distance, won), lost), one);
      on_red = _mm256_xor_si256(on_red, flip);
    }

    alignas(32) int32_t final_balance[kLanes], fall[kLanes], bet_at[kLanes], last[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(final_balance), balance);
    _mm256_store_si256(reinterpret_cast<__m256i*>(fall), drawdown);
    _mm256_store_si256(reinterpret_cast<__m256i*>(bet_at), widest);
    _mm256_store_si256(reinterpret_cast<__m256i*>(last), distance);
    for (int lane = 0; lane < kLanes; ++lane) {
      SessionFigures& figures = out[group + lane];
      const int64_t largest = bet_at[lane] > last[lane] ? bet_at[lane] : last[lane];
      // Every balance and fall is at most the sum of the stakes placed, so
      // 32-bit lanes were exact when that bound stays below 2^31.
      if (spins > 0 && largest * (largest + 1) / 2 >= ((int64_t{1} << 31) + spins - 1) / spins) {
        SampleSessionsPortable(draw, seed, first + group + lane, 1, spins, &figures);
        continue;
      }
      figures.final_balance = final_balance[lane];
      figures.drawdown = fall[lane];
      figures.largest_level = largest;
      figures.largest_stake = spins > 0 ? int64_t{bet_at[lane]} * (bet_at[lane] + 1) / 2 : 0;
    }
  }
}

}  // namespace tarvik

#else  // no x86: the portable twin does all the work

#include <cstdlib>

namespace tarvik {

bool HaveAvx2() { return false; }

void SampleSessionsAvx2(const PocketDraw&, uint64_t, int64_t, int64_t, int64_t,
                        SessionFigures*) {
  std::abort();  // callers check HaveAvx2() first
}

}  // namespace tarvik

#endif
