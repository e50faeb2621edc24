#include "analysis/fairness/run_chances.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {

double ChanceOfColourRun(int64_t n, int64_t length) {
  if (length <= 0) return 1.0;
  if (length > n) return 0.0;
  constexpr double kSame = 18.0 / 37, kOther = 18.0 / 37, kZero = 1.0 / 37;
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
  const double first_at = (1.0 - hit) * all_hit;
  std::vector<double> reached(static_cast<size_t>(n + 1), 0.0);
  reached[static_cast<size_t>(length)] = all_hit;
  for (int64_t t = length + 1; t <= n; ++t) {
    reached[t] = reached[t - 1] + (1.0 - reached[t - length - 1]) * first_at;
  }
  return std::min(1.0, reached[static_cast<size_t>(n)]);
}

}  // namespace tarvik
