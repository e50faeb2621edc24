// What the exact chains (exact_risk, system_chains, bet_chains) share: the
// chance they drop, how often they tell their progress, a balance beyond
// any session's, and the search by halves that finds where a monotone test
// over whole numbers turns true (the balance at which a session ends, the
// first cell a stake reaches).
#ifndef TARVIK_ANALYSIS_ODDS_CHAIN_SEARCH_H_
#define TARVIK_ANALYSIS_ODDS_CHAIN_SEARCH_H_

#include <cstdint>

namespace tarvik {

// Far from the start a chain's mass falls below the smallest normal double,
// where arithmetic on subnormal numbers runs up to a hundred times slower.
// Mass this small is dropped: all of it together, over every state and spin,
// moves a chance by less than 1e-280.
inline constexpr double kNegligible = 1e-295;

// How often a chain tells its progress, in spins.
inline constexpr int64_t kSpinsBetweenReports = 1024;

// A balance no session reaches: the ends of the searches for where a rule
// ends a session.
inline constexpr int64_t kFar = int64_t{1} << 61;

// The first b in [from, to] where holds(b) turns true, holds being false and
// then true along the range; to + 1 if never.
template <class Holds>
int64_t FirstWhere(int64_t from, int64_t to, Holds&& holds) {
  int64_t low = from, high = to + 1;
  while (low < high) {
    const int64_t middle = low + (high - low) / 2;
    if (holds(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_ODDS_CHAIN_SEARCH_H_
