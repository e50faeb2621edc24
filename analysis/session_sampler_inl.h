// The portable twin's session loop; included by session_sampler.h only.
#ifndef TARVIK_ANALYSIS_SESSION_SAMPLER_INL_H_
#define TARVIK_ANALYSIS_SESSION_SAMPLER_INL_H_

#include <algorithm>

namespace tarvik {

// Plays one session of the triangular progression and returns its figures; on_rank gets each
// accepted draw's PocketRank, in spin order.
template <class OnRank>
SessionFigures SampleOneSession(const PocketDraw& draw, uint64_t seed, int64_t session,
                                int64_t spins, OnRank&& on_rank) {
  SessionRandom random(seed, session);
  int64_t balance = 0, high = 0, drawdown = 0;
  int64_t distance = 1;  // |level|
  int64_t largest_bet_distance = 1;
  bool on_red = true;
  for (int64_t spin = 0; spin < spins; ++spin) {
    uint32_t x;
    do {
      x = random.Next();
    } while (x * draw.pockets < draw.reject_below);  // wraps: (x * P) mod 2^32
    on_rank(PocketRank(draw, x));

    largest_bet_distance = std::max(largest_bet_distance, distance);
    // The stake is the distance's triangular number: distance 3 stakes 6.
    const int64_t stake = distance * (distance + 1) / 2;
    const bool zero = x < draw.zero_below;
    const bool red = !zero && x < draw.red_below;
    const bool won = !zero && red == on_red;
    balance += won ? stake : -stake;
    high = std::max(high, balance);
    drawdown = std::max(drawdown, high - balance);
    // A win at distance 1 switches the side instead of going below 1; a zero loses the stake but
    // keeps the distance.
    if (won) {
      if (distance == 1) {
        on_red = !on_red;
      } else {
        --distance;
      }
    } else if (!zero) {
      ++distance;
    }
  }
  SessionFigures figures;
  figures.final_balance = balance;
  figures.drawdown = drawdown;
  // The last spin can raise distance past every distance bet at, so it counts toward largest_level
  // only.
  figures.largest_level = std::max(largest_bet_distance, distance);
  figures.largest_stake =
      spins > 0 ? largest_bet_distance * (largest_bet_distance + 1) / 2 : 0;
  return figures;
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SESSION_SAMPLER_INL_H_
