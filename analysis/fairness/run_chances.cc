#include "analysis/fairness/run_chances.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {

double ChanceOfColourRun(int64_t n, int64_t length) {
  if (length <= 0) return 1.0;
  if (length > n) return 0.0;
  constexpr double kSame = 18.0 / 37, kOther = 18.0 / 37, kZero = 1.0 / 37;
  // A run whose own chance a double cannot hold (a record of one colour)
  // has none; its table would cost memory and time with the record.
  if (std::pow(kSame, static_cast<double>(length)) == 0) return 0.0;
  // run[j]: the chance of no run of `length` so far, the current run being
  // j long (0 at the start and after a zero).
  std::vector<double> run(static_cast<size_t>(length), 0.0), next(run.size());
  run[0] = 1.0;
  double reached = 0;
  for (int64_t spin = 0; spin < n; ++spin) {
    double total = 0, coloured = 0;
    for (size_t j = 0; j < run.size(); ++j) total += run[j];
    coloured = total - run[0];
    // A colour after a zero or the start begins a run of 1; so does the
    // other colour after a run.
    const double into_one = (kSame + kOther) * run[0] + kOther * coloured;
    std::fill(next.begin(), next.end(), 0.0);
    next[0] = kZero * total;
    if (length == 1) {
      reached += into_one;
    } else {
      next[1] = into_one;
      for (size_t j = 1; j + 1 < run.size(); ++j) next[j + 1] += kSame * run[j];
      reached += kSame * run.back();
    }
    run.swap(next);
  }
  return std::min(1.0, reached);
}

double ChanceOfHitRun(int64_t n, double hit, int64_t length) {
  if (length <= 0) return 1.0;
  if (length > n || hit <= 0) return 0.0;
  // reached[t]: the chance that the first t trials hold the run. The first
  // run ends at trial t > length when the first t - length - 1 trials hold
  // none, trial t - length misses and the `length` after it hit.
  const double all_hit = std::pow(hit, static_cast<double>(length));
  // Every term below is a multiple of it: a run too long for a double to
  // hold its chance has none.
  if (all_hit == 0) return 0.0;
  const double first_at = (1.0 - hit) * all_hit;
  // Only the last length + 1 of them are ever read again, so a ring of that
  // many keeps memory flat however many trials there are: slot t % size
  // holds reached[t].
  const int64_t size = length + 1;
  std::vector<double> reached(static_cast<size_t>(size), 0.0);
  reached[static_cast<size_t>(length % size)] = all_hit;
  double last = all_hit;
  for (int64_t t = length + 1; t <= n; ++t) {
    // reached[t - length - 1] sits in the slot reached[t] takes.
    double& slot = reached[static_cast<size_t>(t % size)];
    last = last + (1.0 - slot) * first_at;
    slot = last;
  }
  return std::min(1.0, last);
}

}  // namespace tarvik
