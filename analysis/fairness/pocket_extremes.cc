#include "analysis/fairness/pocket_extremes.h"

#include <algorithm>
#include <bit>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>
#include <optional>
#include <vector>

namespace tarvik {

namespace {

// Entries below this share of a distribution's peak are dropped: what they
// could add to the final chance is far below double precision.
constexpr double kNegligible = 1e-20;

// Below this the union bound cells * P(one cell) is exact to double
// precision (its error is at most cells^2 / 2 * P(one cell)^2), while
// 1 - P(all within) would have lost the digits.
constexpr double kUnionBoundBelow = 1e-7;

// A distribution over sums: weight[i] is that of the sum first + i.
struct Weights {
  int64_t first = 0;
  std::vector<double> weight;
};

void Trim(Weights& w) {
  if (w.weight.empty()) return;
  const double peak = *std::max_element(w.weight.begin(), w.weight.end());
  const double floor = peak * kNegligible;
  size_t begin = 0, end = w.weight.size();
  while (begin < end && w.weight[begin] < floor) ++begin;
  while (end > begin && w.weight[end - 1] < floor) --end;
  w.weight.erase(w.weight.begin() + static_cast<std::ptrdiff_t>(end), w.weight.end());
  w.weight.erase(w.weight.begin(), w.weight.begin() + static_cast<std::ptrdiff_t>(begin));
  w.first += static_cast<int64_t>(begin);
}

// The distribution of the sum of one draw from each, sums past cap dropped.
Weights Convolve(const Weights& a, const Weights& b, int64_t cap) {
  Weights out;
  out.first = a.first + b.first;
  if (a.weight.empty() || b.weight.empty() || out.first > cap) return out;
  const size_t size = static_cast<size_t>(std::min<int64_t>(
      static_cast<int64_t>(a.weight.size() + b.weight.size() - 1), cap - out.first + 1));
  out.weight.assign(size, 0.0);
  for (size_t i = 0; i < a.weight.size() && i < size; ++i) {
    const double ai = a.weight[i];
    const size_t count = std::min(b.weight.size(), size - i);
    double* target = out.weight.data() + i;
    const double* source = b.weight.data();
    for (size_t j = 0; j < count; ++j) target[j] += ai * source[j];
  }
  Trim(out);
  return out;
}

// The weight of sum `at` in the sum of one draw from each.
double WeightOfSum(const Weights& a, const Weights& b, int64_t at) {
  double total = 0;
  for (size_t i = 0; i < a.weight.size(); ++i) {
    const int64_t j = at - a.first - static_cast<int64_t>(i) - b.first;
    if (j >= 0 && j < static_cast<int64_t>(b.weight.size())) total += a.weight[i] * b.weight[j];
  }
  return total;
}

}  // namespace

double ChanceAllCellsWithin(int64_t n, int cells, int64_t low, int64_t high) {
  low = std::max<int64_t>(low, 0);
  if (high < 0 || high > n) high = n;
  if (low > high) return 0.0;
  if (n == 0) return low == 0 ? 1.0 : 0.0;
  if (cells == 1) return 1.0;  // low <= n <= high is then the question
  if (static_cast<double>(low) * cells > static_cast<double>(n) ||
      static_cast<double>(high) * cells < static_cast<double>(n)) {
    return 0.0;
  }
  // The truncated Poisson kernel, normalised to mass 1 (its mass kept in log).
  const double lambda = static_cast<double>(n) / cells;
  const double log_lambda = std::log(lambda);
  auto log_poisson = [&](int64_t j) {
    return -lambda + static_cast<double>(j) * log_lambda - std::lgamma(static_cast<double>(j) + 1);
  };
  // Only the stretch around the mode carries weight; start at the nearest
  // allowed count to the mode and walk out until the weight is negligible.
  const int64_t mode = std::clamp<int64_t>(static_cast<int64_t>(lambda), low, high);
  const double log_peak = log_poisson(mode);
  const double log_floor = log_peak + std::log(kNegligible);
  int64_t from = mode, to = mode;
  while (from > low && log_poisson(from - 1) >= log_floor) --from;
  while (to < high && log_poisson(to + 1) >= log_floor) ++to;
  Weights kernel;
  kernel.first = from;
  double mass = 0;
  for (int64_t j = from; j <= to; ++j) {
    kernel.weight.push_back(std::exp(log_poisson(j) - log_peak));
    mass += kernel.weight.back();
  }
  for (double& w : kernel.weight) w /= mass;
  const double log_mass = std::log(mass) + log_peak;

  // kernel^cells at n: cells = half + rest, with half the largest power of
  // two at most cells / 2; kernel^half by squaring, kernel^rest from the
  // squares (smallest first, as the narrow ones are cheap), and their
  // product at n alone.
  int half = 1;
  while (half * 4 <= cells) half *= 2;
  const int rest = cells - half;
  std::vector<Weights> squares{std::move(kernel)};  // kernel^(2^i)
  while ((1 << squares.size()) <= std::max(half, rest)) {
    squares.push_back(Convolve(squares.back(), squares.back(), n));
  }
  std::optional<Weights> rest_power;
  for (size_t i = 0; i < squares.size(); ++i) {
    if (!(rest >> i & 1)) continue;
    rest_power = rest_power ? Convolve(*rest_power, squares[i], n) : squares[i];
  }
  const Weights& half_power = squares[static_cast<size_t>(std::countr_zero(unsigned(half)))];
  const double at_n = WeightOfSum(half_power, *rest_power, n);
  if (at_n <= 0) return 0.0;
  const double log_poisson_n = -static_cast<double>(n) +
                               static_cast<double>(n) * std::log(static_cast<double>(n)) -
                               std::lgamma(static_cast<double>(n) + 1);
  return std::min(1.0, std::exp(cells * log_mass + std::log(at_n) - log_poisson_n));
}

double ChanceOneAtLeast(int64_t n, int cells, int64_t m) {
  if (m <= 0) return 1.0;
  if (m > n) return 0.0;
  return boost::math::ibeta(static_cast<double>(m), static_cast<double>(n - m + 1), 1.0 / cells);
}

double ChanceOneAtMost(int64_t n, int cells, int64_t m) {
  if (m < 0) return 0.0;
  if (m >= n) return 1.0;
  return boost::math::ibetac(static_cast<double>(m + 1), static_cast<double>(n - m), 1.0 / cells);
}

double ChanceMostAtLeast(int64_t n, int cells, int64_t m) {
  if (m <= 0) return 1.0;
  const double one = ChanceOneAtLeast(n, cells, m);
  if (one * cells < kUnionBoundBelow) return one * cells;
  return std::clamp(1.0 - ChanceAllCellsWithin(n, cells, 0, m - 1), one, 1.0);
}

double ChanceLeastAtMost(int64_t n, int cells, int64_t m) {
  const double one = ChanceOneAtMost(n, cells, m);
  if (one * cells < kUnionBoundBelow) return one * cells;
  return std::clamp(1.0 - ChanceAllCellsWithin(n, cells, m + 1, -1), one, 1.0);
}

}  // namespace tarvik
