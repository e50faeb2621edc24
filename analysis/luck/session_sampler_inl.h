// The portable twin's step and session loop; included by session_sampler.h
// only.
#ifndef TARVIK_ANALYSIS_LUCK_SESSION_SAMPLER_INL_H_
#define TARVIK_ANALYSIS_LUCK_SESSION_SAMPLER_INL_H_

#include <algorithm>

namespace tarvik {

// The largest distance is taken before settling, so it counts only distances a stake was placed
// at.
inline void SessionWalk::Play(bool red, bool black) {
  largest_bet_distance = std::max(largest_bet_distance, distance);
  const int64_t stake = StakeOfDistance(distance);
  balance += SettleLanes<ScalarLane>(distance, on_red, stake, red, black).change;
  high = std::max(high, balance);
  // The high is raised first, so a spin that sets a new high gives a fall of 0.
  drawdown = std::max(drawdown, high - balance);
}

template <class OnRank>
SessionFigures SampleOneSession(const PocketDraw& draw, uint64_t seed, int64_t session,
                                int64_t spins, OnRank&& on_rank, BalanceMarks marks) {
  SessionRandom random(seed, session);
  SessionWalk walk;
  const size_t kept = marks.Count();
  int64_t spin = 0;
  // Up to each mark in turn, then to the end.
  for (size_t m = 0; m <= kept; ++m) {
    // A mark beyond the session's length is held at `spins`, so it gets the final balance.
    const int64_t end = m < kept ? std::min(marks.spins[m], spins) : spins;
    for (; spin < end; ++spin) {
      uint32_t x;
      do {
        x = random.Next();
      } while (x * draw.pockets < draw.reject_below);  // wraps: (x * P) mod 2^32
      on_rank(PocketRank(draw, x));
      const bool zero = x < draw.zero_below;
      const bool red = !zero && x < draw.red_below;
      // A zero is neither red nor black.
      walk.Play(red, !zero && !red);
    }
    if (m < kept) marks.balances[m] = walk.balance;
  }
  SessionFigures figures;
  figures.final_balance = walk.balance;
  figures.drawdown = walk.drawdown;
  // The distance left after the last spin was never staked, so it counts only here.
  figures.largest_level = std::max(walk.largest_bet_distance, walk.distance);
  // With zero spins no stake was placed, so largest_stake is 0.
  figures.largest_stake = spins > 0 ? StakeOfDistance(walk.largest_bet_distance) : 0;
  return figures;
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_LUCK_SESSION_SAMPLER_INL_H_
