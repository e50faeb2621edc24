// The AVX2 twin of the session sampler: eight sessions at once, one per
// 32-bit lane. It draws as SampleOneSession in session_sampler_inl.h does and
// settles each spin with the same SettleLanes (core/spin_rule.h), over
// Lanes8; a test holds the two twins equal. Only this file's functions use
// AVX2, through target attributes rather than a file-wide -mavx2, so no
// inline function shared with the rest of the program is ever built for AVX2
// alone. SettleLanes has no target of its own: it is always inlined, so its
// Lanes8 operations run inside the AVX2 functions below.
#include <cstring>

#include "analysis/session_sampler.h"
#include "core/processor_features.h"

#if defined(TARVIK_CAN_BUILD_AVX2)
#include <immintrin.h>

namespace tarvik {

namespace {

constexpr int kLanes = 8;

// Redraws, for each lane in `lanes`, until its word is accepted: the slow
// path of the multiply-and-reject draw, taken about once in 600 million draws.
void RedrawRefused(const PocketDraw& draw, uint32_t (&state)[4][kLanes], uint32_t (&word)[kLanes],
                   unsigned lanes) {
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

TARVIK_TARGET_AVX2 inline __m256i RotateLeft(__m256i x, int k) {
  return _mm256_or_si256(_mm256_slli_epi32(x, k), _mm256_srli_epi32(x, 32 - k));
}

TARVIK_TARGET_AVX2 inline __m256i Splat(uint32_t value) {
  return _mm256_set1_epi32(static_cast<int32_t>(value));
}

// Eight 32-bit lanes as the spin rule's lanes type: each lane holds a number,
// or a truth as all ones or all zeros. Numbers are signed; the sums and
// differences wrap.
struct Lanes8 {
  using Number = Lanes8;
  using Mask = Lanes8;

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
  TARVIK_TARGET_AVX2 friend Lanes8 operator&(Lanes8 a, Lanes8 b) {
    return _mm256_and_si256(a.v, b.v);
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
  TARVIK_TARGET_AVX2 static Lanes8 MinusOneWhere(Lanes8 mask) { return mask; }  // all ones is -1

  __m256i v;
};

TARVIK_TARGET_AVX2 inline Lanes8 LoadLanes(const int32_t (&lanes)[kLanes]) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
}

// Eight sessions between spins: SessionWalk, lane by lane.
struct WalkLanes {
  Lanes8 balance;
  Lanes8 high;
  Lanes8 drawdown;
  Lanes8 distance;  // |level|
  Lanes8 on_red;    // all ones while the bet is on red
  Lanes8 largest_bet_distance;
};

TARVIK_TARGET_AVX2 inline WalkLanes StartingWalk() {
  const Lanes8 zero(0), one(1), all(-1);
  return {zero, zero, zero, one, all, one};
}

// SessionWalk::Play in every lane.
[[gnu::always_inline]] TARVIK_TARGET_AVX2 inline void PlaySpinLanes(WalkLanes& walk, Lanes8 red,
                                                                    Lanes8 black) {
  walk.largest_bet_distance = Lanes8::Max(walk.largest_bet_distance, walk.distance);
  const Lanes8 stake = StakeOfDistance(walk.distance);
  walk.balance =
      walk.balance + SettleLanes<Lanes8>(walk.distance, walk.on_red, stake, red, black).change;
  walk.high = Lanes8::Max(walk.high, walk.balance);
  walk.drawdown = Lanes8::Max(walk.drawdown, walk.high - walk.balance);
}

}  // namespace

TARVIK_TARGET_AVX2 void SampleSessionsAvx2(const PocketDraw& draw, uint64_t seed, int64_t first,
                                           int64_t count, int64_t spins, SessionFigures* out) {
  // AVX2 compares only signed lanes; flipping the top bit of both sides turns
  // an unsigned comparison into a signed one.
  const __m256i bias = Splat(0x80000000u);
  const __m256i pockets = Splat(draw.pockets);
  const __m256i reject_below = Splat(draw.reject_below ^ 0x80000000u);
  const __m256i zero_below = Splat(draw.zero_below ^ 0x80000000u);
  const __m256i red_below = Splat(draw.red_below ^ 0x80000000u);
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

    WalkLanes walk = StartingWalk();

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
      PlaySpinLanes(walk, red, black);
    }

    alignas(32) int32_t final_balance[kLanes], fall[kLanes], bet_at[kLanes], last[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(final_balance), walk.balance.v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(fall), walk.drawdown.v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(bet_at), walk.largest_bet_distance.v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(last), walk.distance.v);
    for (int lane = 0; lane < kLanes; ++lane) {
      SessionFigures& figures = out[group + lane];
      const int64_t largest = bet_at[lane] > last[lane] ? bet_at[lane] : last[lane];
      // Every balance and fall is at most the sum of the stakes placed, so
      // 32-bit lanes were exact when that bound stays below 2^31.
      if (spins > 0 && StakeOfDistance(largest) >= ((int64_t{1} << 31) + spins - 1) / spins) {
        SampleSessionsPortable(draw, seed, first + group + lane, 1, spins, &figures);
        continue;
      }
      figures.final_balance = final_balance[lane];
      figures.drawdown = fall[lane];
      figures.largest_level = largest;
      figures.largest_stake = spins > 0 ? StakeOfDistance(int64_t{bet_at[lane]}) : 0;
    }
  }
}

TARVIK_TARGET_AVX2 void PlaySpinAvx2(SessionWalk (&walks)[8], const ResultColour (&colours)[8]) {
  alignas(32) int32_t fields[8][kLanes];  // the walks' six figures, then red and black
  for (int lane = 0; lane < kLanes; ++lane) {
    const SessionWalk& w = walks[lane];
    fields[0][lane] = static_cast<int32_t>(w.balance);
    fields[1][lane] = static_cast<int32_t>(w.high);
    fields[2][lane] = static_cast<int32_t>(w.drawdown);
    fields[3][lane] = static_cast<int32_t>(w.distance);
    fields[4][lane] = w.on_red ? -1 : 0;
    fields[5][lane] = static_cast<int32_t>(w.largest_bet_distance);
    fields[6][lane] = colours[lane] == ResultColour::Red ? -1 : 0;
    fields[7][lane] = colours[lane] == ResultColour::Black ? -1 : 0;
  }
  WalkLanes walk{LoadLanes(fields[0]), LoadLanes(fields[1]), LoadLanes(fields[2]),
                 LoadLanes(fields[3]), LoadLanes(fields[4]), LoadLanes(fields[5])};
  PlaySpinLanes(walk, LoadLanes(fields[6]), LoadLanes(fields[7]));
  const Lanes8* after[6] = {&walk.balance,  &walk.high,   &walk.drawdown,
                            &walk.distance, &walk.on_red, &walk.largest_bet_distance};
  for (int field = 0; field < 6; ++field) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(fields[field]), after[field]->v);
  }
  for (int lane = 0; lane < kLanes; ++lane) {
    SessionWalk& w = walks[lane];
    w.balance = fields[0][lane];
    w.high = fields[1][lane];
    w.drawdown = fields[2][lane];
    w.distance = fields[3][lane];
    w.on_red = fields[4][lane] != 0;
    w.largest_bet_distance = fields[5][lane];
  }
}

}  // namespace tarvik

#else  // no AVX2 twin here: the portable twin does all the work

#include <cstdlib>

namespace tarvik {

void SampleSessionsAvx2(const PocketDraw&, uint64_t, int64_t, int64_t, int64_t, SessionFigures*) {
  std::abort();  // callers check ProcessorHasAvx2() first
}

void PlaySpinAvx2(SessionWalk (&)[8], const ResultColour (&)[8]) { std::abort(); }

}  // namespace tarvik

#endif
