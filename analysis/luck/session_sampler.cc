// The parts of the sampler both twins share, the portable twin, and the
// choice between the twins.
#include "analysis/luck/session_sampler.h"
#include "core/processor_features.h"

namespace tarvik {

namespace {

// Advances the caller's state in place and returns a mixed word of it, so each call on the same
// state gives the next word.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// For a single zero, P = 37: reject_below is 2^32 mod 37 = 7, zero_below is the first word of rank
// 1 (116080198), and red_below is the first word of rank 19, the first black.
PocketDraw FairDraw(Wheel wheel) {
  const uint64_t pockets = PocketCount(wheel);
  const uint64_t range = uint64_t{1} << 32;
  // The first word of rank k is ceil(k * 2^32 / P).
  auto first_word_of_rank = [&](uint64_t rank) {
    return static_cast<uint32_t>((rank * range + pockets - 1) / pockets);
  };
  const uint64_t zeros = ZeroPockets(wheel);
  return {static_cast<uint32_t>(pockets), static_cast<uint32_t>(range % pockets),
          first_word_of_rank(zeros), first_word_of_rank(zeros + kRedPockets)};
}

// The seed is mixed once, then the session number is folded in and multiplied, so the two words
// that fill the state depend on both the seed and the session.
SessionRandom::SessionRandom(uint64_t seed, int64_t session) {
  uint64_t state = seed;
  const uint64_t salt = SplitMix64(state) ^ static_cast<uint64_t>(session);
  state = salt * 0xD1342543DE82EF95ull;
  const uint64_t a = SplitMix64(state), b = SplitMix64(state);
  s[0] = static_cast<uint32_t>(a);
  s[1] = static_cast<uint32_t>(a >> 32);
  s[2] = static_cast<uint32_t>(b);
  s[3] = static_cast<uint32_t>(b >> 32);
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;  // the one state xoshiro cannot leave
}

// Each session has its own generator, so splitting a range across calls leaves every figure
// unchanged.
void SampleSessionsPortable(const PocketDraw& draw, uint64_t seed, int64_t first, int64_t count,
                            int64_t spins, SessionFigures* out, BalanceMarks marks) {
  for (int64_t i = 0; i < count; ++i) {
    out[i] = SampleOneSession(
        draw, seed, first + i, spins, [](uint32_t) {}, marks.Of(i));
  }
}

// AVX2 takes the largest multiple of 8 sessions and the portable twin takes the rest. For example,
// a count of 13 gives 8 vectored and 5 portable; without AVX2, all are portable.
void SampleSessions(const PocketDraw& draw, uint64_t seed, int64_t first, int64_t count,
                    int64_t spins, SessionFigures* out, BalanceMarks marks) {
  int64_t vectored = 0;
  if (ProcessorHasAvx2()) {
    vectored = count / 8 * 8;
    if (vectored > 0) SampleSessionsAvx2(draw, seed, first, vectored, spins, out, marks);
  }
  SampleSessionsPortable(draw, seed, first + vectored, count - vectored, spins, out + vectored,
                         marks.Of(vectored));
}

}  // namespace tarvik
