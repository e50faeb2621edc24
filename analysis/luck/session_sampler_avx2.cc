// The AVX2 twin of the session sampler: eight sessions at once, one per
// 32-bit lane. It draws as SampleOneSession in session_sampler_inl.h does and
// settles each spin with the same SettleLanes (core/spin_rule.h), over
// Lanes8 (analysis/luck/pocket_lanes_avx2.h, which also draws the pockets); a
// test holds the two twins equal. Only this file's functions use
// AVX2, through target attributes rather than a file-wide -mavx2, so no
// inline function shared with the rest of the program is ever built for AVX2
// alone. SettleLanes has no target of its own: it is always inlined, so its
// Lanes8 operations run inside the AVX2 functions below.
#include "analysis/luck/session_sampler.h"
#include "core/processor_features.h"

#if defined(TARVIK_CAN_BUILD_AVX2)
#include <algorithm>
#include <vector>

#include "analysis/luck/pocket_lanes_avx2.h"

namespace tarvik {

namespace {

using avx2::kLanes;
using avx2::Lanes8;
using avx2::LoadLanes;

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

// The next `count` spins of every lane.
[[gnu::always_inline]] TARVIK_TARGET_AVX2 inline void PlaySpins(avx2::PocketLanes& pockets,
                                                                WalkLanes& walk, int64_t count) {
  for (int64_t spin = 0; spin < count; ++spin) {
    Lanes8 red(0), black(0);
    pockets.Next(red, black);
    PlaySpinLanes(walk, red, black);
  }
}

// SampleSessionsAvx2, kKeep: with marks. Without, the compiler sees one
// spin loop and keeps every lane in a register; the loops between marks
// cost the plain run a third more through spilled lanes.
template <bool kKeep>
[[gnu::noinline]] TARVIK_TARGET_AVX2 void SampleGroups(const PocketDraw& draw, uint64_t seed,
                                                       int64_t first, int64_t count, int64_t spins,
                                                       SessionFigures* out, BalanceMarks marks) {
  const size_t kept = kKeep ? marks.Count() : 0;
  // The eight lanes' balances at each mark, until the group's lanes are known exact.
  std::vector<int32_t> kept_lanes(kept * kLanes);
  for (int64_t group = 0; group < count; group += kLanes) {
    avx2::PocketLanes pockets(draw, seed, first + group);
    WalkLanes walk = StartingWalk();
    // Up to each mark in turn, then to the end: with no marks, one loop.
    int64_t played = 0;
    for (size_t m = 0; m < kept; ++m) {
      const int64_t mark = std::min(marks.spins[m], spins);
      PlaySpins(pockets, walk, mark - played);
      played = mark;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(&kept_lanes[m * kLanes]), walk.balance.v);
    }
    PlaySpins(pockets, walk, spins - played);

    alignas(32) int32_t final_balance[kLanes], fall[kLanes], bet_at[kLanes], last[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(final_balance), walk.balance.v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(fall), walk.drawdown.v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(bet_at), walk.largest_bet_distance.v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(last), walk.distance.v);
    for (int lane = 0; lane < kLanes; ++lane) {
      SessionFigures& figures = out[group + lane];
      const BalanceMarks lane_marks = marks.Of(group + lane);
      const int64_t largest = bet_at[lane] > last[lane] ? bet_at[lane] : last[lane];
      // Every balance and fall is at most the sum of the stakes placed, so
      // 32-bit lanes were exact when that bound stays below 2^31.
      if (spins > 0 && StakeOfDistance(largest) >= ((int64_t{1} << 31) + spins - 1) / spins) {
        SampleSessionsPortable(draw, seed, first + group + lane, 1, spins, &figures, lane_marks);
        continue;
      }
      figures.final_balance = final_balance[lane];
      figures.drawdown = fall[lane];
      figures.largest_level = largest;
      figures.largest_stake = spins > 0 ? StakeOfDistance(int64_t{bet_at[lane]}) : 0;
      for (size_t m = 0; m < kept; ++m) lane_marks.balances[m] = kept_lanes[m * kLanes + lane];
    }
  }
}

}  // namespace

TARVIK_TARGET_AVX2 void SampleSessionsAvx2(const PocketDraw& draw, uint64_t seed, int64_t first,
                                           int64_t count, int64_t spins, SessionFigures* out,
                                           BalanceMarks marks) {
  if (marks.Count() > 0) return SampleGroups<true>(draw, seed, first, count, spins, out, marks);
  SampleGroups<false>(draw, seed, first, count, spins, out, marks);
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

void SampleSessionsAvx2(const PocketDraw&, uint64_t, int64_t, int64_t, int64_t, SessionFigures*,
                        BalanceMarks) {
  std::abort();  // callers check ProcessorHasAvx2() first
}

void PlaySpinAvx2(SessionWalk (&)[8], const ResultColour (&)[8]) { std::abort(); }

}  // namespace tarvik

#endif
