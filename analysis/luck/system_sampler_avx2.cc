// The AVX2 twin of the system sampler: eight sessions of one counter system
// at once, one per 32-bit lane, with no table rule, on the even chance or
// on bets that win or lose (WinOrLose, analysis/luck/bet_sessions.h). It draws the pockets as
// the progression's AVX2 twin does (avx2::PocketLanes) and plays each spin
// with the system's rule from analysis/systems/counter_rule.h over Lanes8, the rule
// BettingSystem plays in 64 bits; a test holds the twins equal. As in
// session_sampler_avx2.cc, only this file's functions use AVX2, through
// target attributes, and the rules, always inlined, run inside them.
#include <algorithm>
#include <vector>

#include "analysis/luck/bet_sessions.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/systems/counter_rule.h"
#include "core/processor_features.h"

#if defined(TARVIK_CAN_BUILD_AVX2)
#include "analysis/luck/pocket_lanes_avx2.h"

namespace tarvik {

namespace {

using avx2::kLanes;
using avx2::Lanes8;

// Eight sessions between spins, as the portable twin keeps one.
struct SystemLanes {
  Lanes8 counter;
  Lanes8 balance;
  Lanes8 high;      // the running high, the start's 0 included
  Lanes8 drawdown;  // the largest fall from it so far
  Lanes8 largest_stake;
  Lanes8 turnover;  // the stakes placed, summed (wraps once past 2^32)
  Lanes8 overflow;  // its top bit set once the sum has reached 2^31
};

// One spin of Rule in every lane; won: all ones where the bet was won.
//
// Why the top bit of `overflow` is enough: every stake here is at most 2^30
// (Lanes8::kCeilingBits). While the sum is below 2^31 adding a stake leaves
// it below 2^31 + 2^30 < 2^32, so the sum does not wrap, and its top bit is
// set exactly when it has reached 2^31; or-ed into `overflow` it stays set.
// A lane whose bit stayed clear had a balance, high and fall within the sum
// of its stakes, below 2^31: its 32-bit figures are exact. For example, with
// sum 2^31 - 3 (0x7FFFFFFD) a stake of 5 makes 0x80000002: the top bit is
// set, and the session is replayed in 64 bits.
//
// On bets that win or lose (WinOrLose), a spin moves the balance by the
// stake x the win's or the loss's net, and the money staked is the stake x
// the chips: each at most the stake x M, M the largest of the three. The
// sum then starts at 2^31 - ceil(2^31 / M) rather than 0, so that its top
// bit is set once the stakes x M could have reached 2^31; the even chance
// is M = 1.
template <class Rule, bool kBets>
[[gnu::always_inline]] TARVIK_TARGET_AVX2 inline void PlaySpinLanes(SystemLanes& lanes, Lanes8 won,
                                                                    Lanes8 won_net,
                                                                    Lanes8 lost_net) {
  const Lanes8 stake = Rule::template Stake<Lanes8>(lanes.counter);
  lanes.largest_stake = Lanes8::Max(lanes.largest_stake, stake);
  lanes.turnover = lanes.turnover + stake;
  lanes.overflow = lanes.overflow | lanes.turnover;
  if constexpr (kBets) {
    lanes.balance =
        lanes.balance + Lanes8::Select(won, stake * won_net, Lanes8(0) - stake * lost_net);
  } else {
    lanes.balance = lanes.balance + Lanes8::Select(won, stake, Lanes8(0) - stake);
  }
  lanes.counter = Rule::template After<Lanes8>(lanes.counter, won);
  lanes.high = Lanes8::Max(lanes.high, lanes.balance);
  lanes.drawdown = Lanes8::Max(lanes.drawdown, lanes.high - lanes.balance);
}

// What a group's spins are played on: the even chance on one side, or bets
// that win or lose, the ranks they win on as two 32-bit halves.
struct LaneBets {
  Lanes8 bets_red;  // all ones where the even chance is red
  Lanes8 ranks_low, ranks_high;
  Lanes8 won_net, lost_net;
};

// The next `count` spins of every lane.
template <class Rule, bool kBets>
[[gnu::always_inline]] TARVIK_TARGET_AVX2 inline void PlaySpins(avx2::PocketLanes& pockets,
                                                                SystemLanes& lanes,
                                                                const LaneBets& bets,
                                                                int64_t count) {
  for (int64_t spin = 0; spin < count; ++spin) {
    if constexpr (kBets) {
      // Bit `rank` of the ranks won: a shift by 32 or more (and by the
      // negative rank - 32, read unsigned) gives 0.
      const Lanes8 rank = pockets.NextRank();
      const Lanes8 bit = Lanes8(_mm256_srlv_epi32(bets.ranks_low.v, rank.v)) |
                         Lanes8(_mm256_srlv_epi32(bets.ranks_high.v, (rank - Lanes8(32)).v));
      const Lanes8 won = (bit & Lanes8(1)) == Lanes8(1);
      PlaySpinLanes<Rule, true>(lanes, won, bets.won_net, bets.lost_net);
    } else {
      Lanes8 red(0), black(0);
      pockets.Next(red, black);
      PlaySpinLanes<Rule, false>(lanes, Lanes8::Select(bets.bets_red, red, black), Lanes8(1),
                                 Lanes8(1));
    }
  }
}

// kKeep: with marks. Without, the compiler sees one spin loop and keeps
// every lane in a register; the loops between marks cost the plain run a
// quarter more through spilled lanes.
template <class Rule, bool kKeep, bool kBets>
[[gnu::noinline]] TARVIK_TARGET_AVX2 void PlayGroups(const SystemPlay& play, const PocketDraw& draw,
                                                     uint64_t seed, int64_t first, int64_t count,
                                                     int64_t spins, SessionFigures* out,
                                                     BalanceMarks marks) {
  WinOrLose odds;
  if constexpr (kBets) odds = *WinOrLoseOf(*play.bets, draw);
  const LaneBets bets{Lanes8(play.side == BetSide::Red ? -1 : 0),
                      Lanes8(static_cast<int32_t>(static_cast<uint32_t>(odds.ranks_won))),
                      Lanes8(static_cast<int32_t>(static_cast<uint32_t>(odds.ranks_won >> 32))),
                      Lanes8(static_cast<int32_t>(odds.won)),
                      Lanes8(static_cast<int32_t>(odds.lost))};
  // See PlaySpinLanes: the sum's start, 0 for the even chance.
  const int64_t most = std::max({odds.won, odds.lost, odds.chips, int64_t{1}});
  const int64_t bound = int64_t{1} << 31;
  const auto sum_start = static_cast<int32_t>(bound - (bound + most - 1) / most);
  const size_t kept = kKeep ? marks.Count() : 0;
  // The eight lanes' balances at each mark, until the group's lanes are known exact.
  std::vector<int32_t> kept_lanes(kept * kLanes);
  for (int64_t group = 0; group < count; group += kLanes) {
    avx2::PocketLanes pockets(draw, seed, first + group);
    const Lanes8 zero(0);
    SystemLanes lanes{Lanes8(static_cast<int32_t>(Rule::kFirst)),
                      zero,
                      zero,
                      zero,
                      zero,
                      Lanes8(sum_start),
                      zero};
    // Up to each mark in turn, then to the end: with no marks, one loop.
    int64_t played = 0;
    for (size_t m = 0; m < kept; ++m) {
      const int64_t mark = std::min(marks.spins[m], spins);
      PlaySpins<Rule, kBets>(pockets, lanes, bets, mark - played);
      played = mark;
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(&kept_lanes[m * kLanes]), lanes.balance.v);
    }
    PlaySpins<Rule, kBets>(pockets, lanes, bets, spins - played);

    // The level after the last spin is the stake of the last counter; every
    // level before it was a stake placed.
    alignas(32) int32_t balance[kLanes], drawdown[kLanes], largest_stake[kLanes],
        last_level[kLanes], overflow[kLanes];
    avx2::StoreLanes(lanes.balance, balance);
    avx2::StoreLanes(lanes.drawdown, drawdown);
    avx2::StoreLanes(lanes.largest_stake, largest_stake);
    avx2::StoreLanes(Rule::template Stake<Lanes8>(lanes.counter), last_level);
    avx2::StoreLanes(lanes.overflow, overflow);
    for (int lane = 0; lane < kLanes; ++lane) {
      const BalanceMarks lane_marks = marks.Of(group + lane);
      const int64_t largest_level = std::max(largest_stake[lane], last_level[lane]);
      // Below the ceiling no counter stopped early, so the stakes were the
      // 64-bit ones; see PlaySpinLanes for the sum, which bounds every
      // balance on the way too.
      if (overflow[lane] < 0 || largest_level >= int64_t{1} << Lanes8::kCeilingBits) {
        SampleSystemSessionsPortable(play, draw, seed, first + group + lane, 1, spins,
                                     &out[group + lane], lane_marks);
        continue;
      }
      out[group + lane] = {balance[lane], drawdown[lane], largest_level,
                           largest_stake[lane] * odds.chips};
      for (size_t m = 0; m < kept; ++m) lane_marks.balances[m] = kept_lanes[m * kLanes + lane];
    }
  }
}

template <class Rule>
TARVIK_TARGET_AVX2 void PlayGroups(const SystemPlay& play, const PocketDraw& draw, uint64_t seed,
                                   int64_t first, int64_t count, int64_t spins, SessionFigures* out,
                                   BalanceMarks marks) {
  if (play.bets) {
    if (marks.Count() > 0) {
      return PlayGroups<Rule, true, true>(play, draw, seed, first, count, spins, out, marks);
    }
    return PlayGroups<Rule, false, true>(play, draw, seed, first, count, spins, out, marks);
  }
  if (marks.Count() > 0) {
    return PlayGroups<Rule, true, false>(play, draw, seed, first, count, spins, out, marks);
  }
  PlayGroups<Rule, false, false>(play, draw, seed, first, count, spins, out, marks);
}

}  // namespace

TARVIK_TARGET_AVX2 void SampleSystemSessionsAvx2(const SystemPlay& play, const PocketDraw& draw,
                                                 uint64_t seed, int64_t first, int64_t count,
                                                 int64_t spins, SessionFigures* out,
                                                 BalanceMarks marks) {
  switch (play.kind) {
    case SystemKind::kFlat:
      return PlayGroups<FlatRule>(play, draw, seed, first, count, spins, out, marks);
    case SystemKind::kMartingale:
      return PlayGroups<MartingaleRule>(play, draw, seed, first, count, spins, out, marks);
    case SystemKind::kParoli:
      return PlayGroups<ParoliRule>(play, draw, seed, first, count, spins, out, marks);
    case SystemKind::kDalembert:
      return PlayGroups<DalembertRule>(play, draw, seed, first, count, spins, out, marks);
    case SystemKind::kFibonacci:
      return PlayGroups<FibonacciRule>(play, draw, seed, first, count, spins, out, marks);
    default:  // not AvxTwinPlays(play): the portable twin's
      return SampleSystemSessionsPortable(play, draw, seed, first, count, spins, out, marks);
  }
}

}  // namespace tarvik

#else  // no AVX2 twin here: the portable twin does all the work

#include <cstdlib>

namespace tarvik {

void SampleSystemSessionsAvx2(const SystemPlay&, const PocketDraw&, uint64_t, int64_t, int64_t,
                              int64_t, SessionFigures*, BalanceMarks) {
  std::abort();  // callers check ProcessorHasAvx2() first
}

}  // namespace tarvik

#endif
