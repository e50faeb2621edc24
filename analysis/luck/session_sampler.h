// Random sessions on a fair wheel, played with the progression from the reset
// state, reduced to the four figures that luck compares.
//
// Session number i of a given seed always draws the same pockets, whatever
// else is sampled with it, so the output does not depend on how sessions are
// split between threads or SIMD lanes. Each session has its own generator
// (xoshiro128++, seeded through SplitMix64 from the seed and i), and each
// spin draws one 32-bit word x and maps it to a pocket without modulo bias
// (Lemire's multiply-and-reject): with P pockets, the word is refused while
// (x * P) mod 2^32 < 2^32 mod P, and otherwise names the pocket of rank
// floor(x * P / 2^32). Ranks run over the zeros first, then the 18 reds, then
// the 18 blacks, so a pocket's colour is read off x by two comparisons:
//
//   single zero, P = 37:   x < 116080198   -> rank 0       zero (refused: (37x) mod 2^32 < 7)
//                          x < 2205523747  -> ranks 1-18   red
//                          otherwise       -> ranks 19-36  black
//
// The fair wheel has no zero (P = 36): its zero_below is 0, so no word is a zero.
//
// Two twins do the work, both settling each spin with the one spin rule
// (SettleLanes in core/spin_rule.h): a portable one, one session at a time
// with 64-bit arithmetic, and an AVX2 one, eight sessions a vector with
// 32-bit lanes. A
// lane's session whose figures could have left 32 bits (spins times its
// largest stake reaches 2^31) is played again by the portable twin, so both
// give exactly the same figures.
#ifndef TARVIK_ANALYSIS_LUCK_SESSION_SAMPLER_H_
#define TARVIK_ANALYSIS_LUCK_SESSION_SAMPLER_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "analysis/systems/wheel.h"
#include "core/spin_rule.h"

namespace tarvik {

struct SessionFigures {
  int64_t final_balance = 0;
  int64_t drawdown = 0;       // largest fall from a running high
  int64_t largest_level = 1;  // largest |level|, the reset level included
  int64_t largest_stake = 0;  // 0 for a session of no spins

  friend bool operator==(const SessionFigures&, const SessionFigures&) = default;
};

// One session between spins: its running figures, and its level as the
// distance from zero and the side. Both twins keep these; the AVX2 twin in
// 32 bits.
struct SessionWalk {
  int64_t balance = 0;
  int64_t high = 0;      // the running high of the balance, the start's 0 included
  int64_t drawdown = 0;  // the largest fall from it so far
  int64_t distance = 1;  // |level|
  bool on_red = true;    // the side: red, else black
  int64_t largest_bet_distance = 1;

  // Plays one spin whose colour is red, black, or neither (a zero).
  void Play(bool red, bool black);

  friend bool operator==(const SessionWalk&, const SessionWalk&) = default;
};

// How one 32-bit word becomes a colour; see the file comment.
struct PocketDraw {
  uint32_t pockets;
  uint32_t reject_below;  // refuse x when (x * pockets) mod 2^32 is below this
  uint32_t zero_below;    // x below this: a zero
  uint32_t red_below;     // else below this: red; else black
};

PocketDraw FairDraw(Wheel wheel);

// The pocket rank of an accepted word: 0 .. pockets - 1.
inline uint32_t PocketRank(const PocketDraw& draw, uint32_t x) {
  return static_cast<uint32_t>((static_cast<uint64_t>(x) * draw.pockets) >> 32);
}

// The generator of session `session` for `seed`. Next() is inline: every
// sampled spin calls it, and out of line the call cost a sixth of a
// system's sampling.
struct SessionRandom {
  SessionRandom(uint64_t seed, int64_t session);
  uint32_t Next();
  uint32_t s[4];
};

// The session's next word: one step of xoshiro128++.
inline uint32_t SessionRandom::Next() {
  auto rotate_left = [](uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
  const uint32_t result = rotate_left(s[0] + s[3], 7) + s[0];
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotate_left(s[3], 11);
  return result;
}

// Where a sampler also keeps the balances of a batch of sessions after some
// spins (ascending, from 1, none beyond the sessions' length): session
// first + i's balance after spins[m] goes to balances[i * spins.size() + m].
// With no balances, none are kept. The samplers play up to each mark and
// store, so keeping them costs a store per mark, not a test per spin.
struct BalanceMarks {
  std::span<const int64_t> spins;
  int64_t* balances = nullptr;

  // How many balances each session keeps: 0 when none are.
  size_t Count() const { return balances != nullptr ? spins.size() : 0; }
  // The marks of the batch's i-th session alone.
  BalanceMarks Of(int64_t i) const {
    return balances != nullptr ? BalanceMarks{spins, balances + static_cast<size_t>(i) * Count()}
                               : BalanceMarks{};
  }
};

// Fills out[0 .. count-1] with the figures of sessions first .. first+count-1,
// each `spins` long, and keeps their balances at `marks`. Picks the fastest
// twin this processor runs; the figures are the same with marks or without.
void SampleSessions(const PocketDraw& draw, uint64_t seed, int64_t first, int64_t count,
                    int64_t spins, SessionFigures* out, BalanceMarks marks = {});

// The twins, for tests and benchmarks. SampleSessionsAvx2 needs count to be a
// multiple of 8, and a processor with AVX2 (ProcessorHasAvx2(), core/processor_features.h).
void SampleSessionsPortable(const PocketDraw& draw, uint64_t seed, int64_t first, int64_t count,
                            int64_t spins, SessionFigures* out, BalanceMarks marks = {});
void SampleSessionsAvx2(const PocketDraw& draw, uint64_t seed, int64_t first, int64_t count,
                        int64_t spins, SessionFigures* out, BalanceMarks marks = {});

// The AVX2 twin's step alone, for tests: plays one spin of colours[i] into
// walks[i] for eight walks at once, as SessionWalk::Play does for one. Every
// figure must fit in 32 bits, before and after. Needs ProcessorHasAvx2().
void PlaySpinAvx2(SessionWalk (&walks)[8], const ResultColour (&colours)[8]);

// Plays one session with the portable twin and also hands each drawn pocket
// rank to on_rank, for tests that replay it another way; keeps its balances
// at `marks` (BalanceMarks::Of this session).
template <class OnRank>
SessionFigures SampleOneSession(const PocketDraw& draw, uint64_t seed, int64_t session,
                                int64_t spins, OnRank&& on_rank, BalanceMarks marks = {});

}  // namespace tarvik

#include "analysis/luck/session_sampler_inl.h"

#endif  // TARVIK_ANALYSIS_LUCK_SESSION_SAMPLER_H_
