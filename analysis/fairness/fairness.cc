/*
 * Turns a FairnessTally into a FairnessReport. Add streams results into pocket counts and run
 * lengths, holding only the current run state between calls. AnalyseFairness then reads the tally
 * and fills the report: chi-square tests on the pockets and the groups, the hottest and coldest
 * pockets, the run chances, the red/black runs test, the simulated arc p-values and the power
 * table. JudgeFindings must come last. It reads every figure already in the report, judges each
 * p-value against 0.05 / 16, sorts the findings and sets the verdict.
 */
#include "analysis/fairness/fairness.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <tuple>

#include "analysis/fairness/pocket_extremes.h"
#include "analysis/fairness/run_chances.h"
#include "core/progression.h"

namespace tarvik {

namespace {

// Every test the verdict weighs: the pockets, the hottest, the coldest, five
// groups, four longest runs, the runs test and three arcs.
constexpr int kVerdictTests = 16;
// The power SpinsForPower searches for: a biased pocket must be caught at least 80 % of the time.
constexpr double kPower = 0.8;
// The biased pocket chances in the power table, as 1 / one_in. JudgeFindings takes spins_to_tell
// from the row for 30.
constexpr std::array<int, 3> kBiasOneIn = {35, 33, 30};

// Maps a result to 0 for red, 1 for black and 2 for zero. Groups uses this to index its colour
// counts, and the tally uses it for its runs.
int ColourIndex(int32_t result) {
  switch (ClassifyResult(result)) {
    case ResultColour::Red:
      return 0;
    case ResultColour::Black:
      return 1;
    case ResultColour::Zero:
      break;
  }
  return 2;
}

// Degrees of freedom are cells minus one. A cell expecting nothing, as with no spins or no
// non-zero results, returns early with p left at its default of 1.
ChiSquareTest ChiSquare(std::span<const GroupCell> cells) {
  ChiSquareTest test;
  test.degrees = static_cast<int>(cells.size()) - 1;
  for (const GroupCell& cell : cells) {
    if (cell.expected <= 0) return test;  // nothing to test
    const double gap = static_cast<double>(cell.count) - cell.expected;
    test.statistic += gap * gap / cell.expected;
  }
  test.p = ChiSquareP(test.statistic, test.degrees);
  return test;
}

GroupTest Group(ResultGroup kind, bool zeros_left_out, std::vector<GroupCell> cells) {
  GroupTest group{kind, zeros_left_out, std::move(cells), {}};
  group.test = ChiSquare(group.cells);
  return group;
}

// Dozens use (r - 1) / 12, so 13 falls in dozen 1. Columns use (r - 1) % 3, so 1, 2 and 3 fall in
// columns 0, 1 and 2. Parity index 0 is odd and 1 is even. Halves index 1 holds 19 to 36.
std::vector<GroupTest> Groups(const std::array<int64_t, kWheelPockets>& pockets, int64_t spins) {
  std::array<int64_t, 3> colours{}, dozens{}, columns{};
  std::array<int64_t, 2> parity{}, halves{};
  for (int r = 0; r < kWheelPockets; ++r) {
    colours[static_cast<size_t>(ColourIndex(r))] += pockets[r];
    if (r == 0) continue;
    dozens[static_cast<size_t>((r - 1) / 12)] += pockets[r];
    columns[static_cast<size_t>((r - 1) % 3)] += pockets[r];
    parity[static_cast<size_t>(r % 2 == 0)] += pockets[r];
    halves[static_cast<size_t>(r > 18)] += pockets[r];
  }
  const double n = static_cast<double>(spins);
  // Every group except the colours is tested only among the non-zero results, so its shares are
  // divided from this count.
  const double non_zero = static_cast<double>(spins - pockets[0]);
  std::vector<GroupTest> groups;
  // Red and black each expect 18 / 37 of all spins, and zero expects 1 / 37.
  groups.push_back(
      Group(ResultGroup::kColours, false,
            {{colours[0], n * 18 / 37}, {colours[1], n * 18 / 37}, {colours[2], n / 37}}));
  groups.push_back(
      Group(ResultGroup::kDozens, true,
            {{dozens[0], non_zero / 3}, {dozens[1], non_zero / 3}, {dozens[2], non_zero / 3}}));
  groups.push_back(
      Group(ResultGroup::kColumns, true,
            {{columns[0], non_zero / 3}, {columns[1], non_zero / 3}, {columns[2], non_zero / 3}}));
  groups.push_back(
      Group(ResultGroup::kOddEven, true, {{parity[0], non_zero / 2}, {parity[1], non_zero / 2}}));
  groups.push_back(
      Group(ResultGroup::kLowHigh, true, {{halves[0], non_zero / 2}, {halves[1], non_zero / 2}}));
  return groups;
}

// Wald-Wolfowitz runs test on the red/black sequence, starting from z = 0 and p = 1. With only one
// colour present, p stays 1. With one red and one black, the variance is 2 * (2 - 2) / 4 = 0, so
// the variance guard also leaves p at 1.
RunsTest RedBlackRunsTest(int64_t reds, int64_t blacks, int64_t runs) {
  RunsTest test{reds, blacks, runs, 0, 0, 1};
  const double r = static_cast<double>(reds), b = static_cast<double>(blacks), total = r + b;
  // One colour alone is one run, as expected: the formula gives 1 there too.
  if (total > 0) test.expected = 2 * r * b / total + 1;
  if (reds == 0 || blacks == 0) return test;
  const double variance = 2 * r * b * (2 * r * b - total) / (total * total * (total - 1));
  if (variance <= 0) return test;
  test.z = (static_cast<double>(runs) - test.expected) / std::sqrt(variance);
  // Two-sided normal p-value: erfc(|z| / sqrt 2) equals 2 (1 - Phi(|z|)).
  test.p = std::erfc(std::abs(test.z) / std::sqrt(2.0));
  return test;
}

// The hit rate, with Clopper-Pearson bounds at 0.025 on each side, which together give the 95 %
// interval.
PValue Simulated(int64_t hits, int64_t simulations) {
  using Binomial = boost::math::binomial_distribution<double>;
  PValue p;
  p.simulated = true;
  p.simulations = simulations;
  const double trials = static_cast<double>(simulations), successes = static_cast<double>(hits);
  p.value = successes / trials;
  p.low = Binomial::find_lower_bound_on_p(trials, successes, 0.025);
  p.high = Binomial::find_upper_bound_on_p(trials, successes, 0.025);
  return p;
}

// The largest sum over `size` neighbouring cells of a ring, and the first
// cell of the first arc that has it.
std::pair<int64_t, int> MostFrequentArc(const std::array<int64_t, kWheelPockets>& ring, int size) {
  // Sliding window around the ring. Each step adds the cell that enters, at (i + size - 1) mod 37,
  // and drops cell i - 1. For size 5 at i = 1 it adds ring[5] and drops ring[0]. The strict >
  // keeps the first arc among equal sums.
  int64_t sum = 0;
  for (int k = 0; k < size; ++k) sum += ring[static_cast<size_t>(k)];
  int64_t best = sum;
  int first = 0;
  for (int i = 1; i < kWheelPockets; ++i) {
    sum += ring[static_cast<size_t>((i + size - 1) % kWheelPockets)] -
           ring[static_cast<size_t>(i - 1)];
    if (sum > best) best = sum, first = i;
  }
  return {best, first};
}

std::vector<SectorArc> Sectors(const std::array<int64_t, kWheelPockets>& pockets, int64_t spins,
                               const FairnessOptions& options) {
  std::array<int64_t, kWheelPockets> ring{};
  // Reorders the pocket counts into wheel order, so that neighbouring pockets on the wheel are
  // neighbouring cells.
  for (int i = 0; i < kWheelPockets; ++i) ring[i] = pockets[static_cast<size_t>(kWheelOrder[i])];
  std::vector<SectorArc> arcs;
  for (const int size : kSectorArcs) {
    SectorArc arc;
    arc.size = size;
    std::tie(arc.count, arc.first) = MostFrequentArc(ring, size);
    for (int k = 0; k < size; ++k) arc.pockets.push_back(kWheelOrder[(arc.first + k) % 37]);
    arc.expected = static_cast<double>(spins) * size / kWheelPockets;
    arcs.push_back(std::move(arc));
  }
  // With no spins or no simulations, p_corrected keeps its defaults: value 1, not simulated.
  if (spins == 0 || options.sector_simulations <= 0) return arcs;
  // Fair sessions of the same length, as pocket counts: each pocket's count
  // given the ones before it is binomial, so a session costs 36 draws
  // whatever its length.
  std::mt19937_64 random(options.seed);
  std::array<int64_t, kSectorArcs.size()> hits{};
  std::array<int64_t, kWheelPockets> fair{};
  for (int64_t s = 0; s < options.sector_simulations; ++s) {
    int64_t left = spins;
    for (int i = 0; i + 1 < kWheelPockets; ++i) {
      // Pocket i takes Binomial(left, 1 / (37 - i)) of the spins still unassigned. The first
      // pocket draws Binomial(n, 1/37), the next draws Binomial(left, 1/36), and the last takes
      // the remainder.
      fair[i] = std::binomial_distribution<int64_t>(left, 1.0 / (kWheelPockets - i))(random);
      left -= fair[i];
    }
    fair[kWheelPockets - 1] = left;
    for (size_t a = 0; a < arcs.size(); ++a) {
      // A fair session counts as a hit when its best arc of this size is at least the observed
      // count, so ties count against the observed arc.
      hits[a] += MostFrequentArc(fair, arcs[a].size).first >= arcs[a].count;
    }
  }
  for (size_t a = 0; a < arcs.size(); ++a) {
    arcs[a].p_corrected = Simulated(hits[a], options.sector_simulations);
  }
  return arcs;
}

// Starts from pocket 0. The strict comparison keeps the lowest-numbered pocket among equal counts.
// The corrected p is exact, so its interval collapses to the value itself.
ExtremePocket Extreme(const std::array<int64_t, kWheelPockets>& pockets, int64_t spins,
                      bool hottest) {
  ExtremePocket extreme;
  extreme.count = pockets[0];
  for (int r = 1; r < kWheelPockets; ++r) {
    if (hottest ? pockets[r] > extreme.count : pockets[r] < extreme.count) {
      extreme = {r, pockets[r], 1, {}};
    }
  }
  if (hottest) {
    extreme.p_alone = ChanceOneAtLeast(spins, kWheelPockets, extreme.count);
    extreme.p_corrected.value = ChanceMostAtLeast(spins, kWheelPockets, extreme.count);
  } else {
    extreme.p_alone = ChanceOneAtMost(spins, kWheelPockets, extreme.count);
    extreme.p_corrected.value = ChanceLeastAtMost(spins, kWheelPockets, extreme.count);
  }
  extreme.p_corrected.low = extreme.p_corrected.high = extreme.p_corrected.value;
  return extreme;
}

// P(X >= c) for X ~ Binomial(n, p), computed as the regularised incomplete beta I_p(c, n - c + 1).
// It returns 1 for c <= 0 and 0 for c > n.
double BinomialTail(int64_t n, double p, int64_t c) {
  if (c <= 0) return 1.0;
  if (c > n) return 0.0;
  return boost::math::ibeta(static_cast<double>(c), static_cast<double>(n - c + 1), p);
}

// The smallest count c with P(X >= c) <= level for X ~ Binomial(n, p).
int64_t CriticalCount(int64_t n, double p, double level) {
  // A normal-approximation guess, clamped to [0, n + 1], is then corrected with exact tails:
  // stepping down while the count below still meets the level, then up while the tail exceeds it.
  // At n + 1 the tail is 0, which stops the upward walk.
  const double z = boost::math::quantile(boost::math::normal_distribution<double>(), 1 - level);
  const double guess =
      static_cast<double>(n) * p + z * std::sqrt(static_cast<double>(n) * p * (1 - p));
  int64_t c = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(guess)), 0, n + 1);
  while (c > 0 && BinomialTail(n, p, c - 1) <= level) --c;
  while (BinomialTail(n, p, c) > level) ++c;
  return c;
}

// Sidak level, 1 - (1 - level)^(1 / tests), computed through log1p and expm1 to keep precision at
// small levels. For 0.05 over 37 tests it gives about 0.00139.
double SidakLevel(double level, int tests) { return -std::expm1(std::log1p(-level) / tests); }

// A finding is evidence only when its p is strictly below the per-test level.
void Judge(FairnessReport& r, FairnessTest test, size_t index, double p, Stray stray) {
  r.findings.push_back(
      {test, index, p, p < r.level_per_test ? Evidence::kOfBias : Evidence::kNone, stray});
}

void JudgeFindings(FairnessReport& r) {
  r.tests = kVerdictTests;
  // The per-test level is 0.05 / 16 = 0.003125. Sixteen findings are pushed: pockets, hottest,
  // coldest, 5 groups, the colour run, 3 runs without a colour, the runs test and 3 arcs.
  r.level_per_test = kFairnessLevel / kVerdictTests;
  Judge(r, FairnessTest::kPockets, 0, r.pockets_test.p, Stray::kUneven);
  Judge(r, FairnessTest::kHottest, 0, r.hottest.p_corrected.value, Stray::kMore);
  Judge(r, FairnessTest::kColdest, 0, r.coldest.p_corrected.value, Stray::kLess);
  for (size_t g = 0; g < r.groups.size(); ++g) {
    Judge(r, FairnessTest::kGroup, g, r.groups[g].test.p, Stray::kUneven);
  }
  Judge(r, FairnessTest::kLongestColourRun, 0, r.longest_colour_run.p, Stray::kLonger);
  for (size_t k = 0; k < r.longest_without.size(); ++k) {
    Judge(r, FairnessTest::kLongestWithout, k, r.longest_without[k].p, Stray::kLonger);
  }
  Judge(r, FairnessTest::kRunsTest, 0, r.runs_test.p,
        r.runs_test.z < 0 ? Stray::kLess : Stray::kMore);
  for (size_t a = 0; a < r.sectors.size(); ++a) {
    // A simulated p-value counts only when all of its interval is below.
    Judge(r, FairnessTest::kSector, a, r.sectors[a].p_corrected.high, Stray::kMore);
  }

  // The evidence first, the strongest first; the rest keep their order.
  std::stable_sort(r.findings.begin(), r.findings.end(), [](const Finding& a, const Finding& b) {
    // Evidence sorts ahead of no evidence, and among evidence the lower p comes first. Two
    // findings without evidence compare equal, so stable_sort keeps them in the order they were
    // pushed.
    if (a.evidence != b.evidence) return a.evidence == Evidence::kOfBias;
    return a.evidence == Evidence::kOfBias && a.p < b.p;
  });
  for (const PowerRow& row : r.power) {
    if (row.one_in == 30) r.spins_to_tell = row.verdict;
  }
  r.spins_short = std::max<int64_t>(0, r.spins_to_tell - r.spins);
  // Findings are never empty here. After the sort, the front has evidence if any finding does.
  if (r.spins == 0) {
    r.verdict = Verdict::kNothingToTest;
  } else if (r.findings.front().evidence == Evidence::kNone) {  // the evidence is first
    r.verdict = Verdict::kNoSignOfBias;
  } else {
    r.verdict = Verdict::kBias;
  }
}

}  // namespace

// Out-of-range values are counted in left_out and skipped without touching any run, as though
// absent.
void FairnessTally::Add(std::span<const int32_t> results) {
  for (const int32_t r : results) {
    if (r < 0 || r >= kWheelPockets) {
      ++left_out_;
      continue;
    }
    ++spins_;
    ++pockets_[static_cast<size_t>(r)];
    const int colour = ColourIndex(r);
    // A zero ends the current colour run but leaves last_red_black_ unchanged. So red, zero, red
    // counts as a single run in the red/black sequence.
    if (colour == 2) {
      colour_run_ = 0;
    } else {
      // The run continues only when the previous spin was the same colour; after a zero,
      // last_colour_ is 2, so the run restarts at 1.
      colour_run_ = colour == last_colour_ ? colour_run_ + 1 : 1;
      // The strict > keeps the colour of the first run to reach the longest length.
      if (colour_run_ > runs_.longest_colour) {
        runs_.longest_colour = colour_run_;
        runs_.longest_colour_is_red = colour == 0;
      }
      // last_red_black_ starts at -1, so the first red or black result opens run 1.
      if (colour != last_red_black_) ++runs_.red_black_runs;
      last_red_black_ = colour;
    }
    last_colour_ = colour;
    // without_[k] is the current run of spins without colour k. It resets to 0 on that colour and
    // grows by one on any other.
    for (size_t k = 0; k < 3; ++k) {
      without_[k] = static_cast<int>(k) == colour ? 0 : without_[k] + 1;
      runs_.longest_without[k] = std::max(runs_.longest_without[k], without_[k]);
    }
  }
}

double ChiSquareP(double statistic, int degrees) {
  if (degrees <= 0) return 1.0;
  if (statistic <= 0) return 1.0;
  return boost::math::gamma_q(degrees / 2.0, statistic / 2.0);
}

std::string FormatChance(double p, int digits) {
  // No exponent: a player reads these. Below a millionth, the digits say
  // nothing a bound does not.
  if (p > 0 && p < kSmallestChanceShown) return "< 0.000001";
  char text[48];
  // %g writes an exponent only below 1e-4, so chances of 0 or at least 1e-4 print directly.
  if (p == 0 || p >= 1e-4) {
    std::snprintf(text, sizeof text, "%.*g", digits, p);
    return text;
  }
  // As %g would give it without an exponent: `digits` significant digits,
  // trailing zeros dropped.
  char scientific[32];
  // The exponent of the leading digit sets the fixed precision. For 3.2e-5 with 2 digits, the
  // exponent is -5, giving %.6f and "0.000032". For 3.0e-5 the result is "0.000030", trimmed to
  // "0.00003".
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, p);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  std::snprintf(text, sizeof text, "%.*f", digits - 1 - exponent, p);
  std::string fixed = text;
  while (fixed.back() == '0') fixed.pop_back();
  if (fixed.back() == '.') fixed.pop_back();
  return fixed;
}

int64_t SpinsForPower(int one_in, double level) {
  const double fair = 1.0 / kWheelPockets, biased = 1.0 / one_in;
  // Power at n spins is the chance that a pocket at the biased rate reaches the critical count of
  // a fair pocket at the given level.
  auto power = [&](int64_t n) { return BinomialTail(n, biased, CriticalCount(n, fair, level)); };
  int64_t high = 64;
  while (power(high) < kPower) high *= 2;
  int64_t low = high / 2;  // power(low) < kPower, or low is below every answer
  while (high - low > 1) {
    const int64_t middle = low + (high - low) / 2;
    (power(middle) >= kPower ? high : low) = middle;
  }
  return high;
}

std::vector<PowerRow> SpinsToSeeBias(int tests) {
  std::vector<PowerRow> rows;
  rows.reserve(kBiasOneIn.size());
  for (const int one_in : kBiasOneIn) {
    // The three columns test at: the level for one named pocket; Sidak across 37 pockets; Sidak
    // across 37 at level / tests.
    rows.push_back({one_in, SpinsForPower(one_in, kFairnessLevel),
                    SpinsForPower(one_in, SidakLevel(kFairnessLevel, kWheelPockets)),
                    SpinsForPower(one_in, SidakLevel(kFairnessLevel / tests, kWheelPockets))});
  }
  return rows;
}

FairnessReport AnalyseFairness(const FairnessTally& tally, const FairnessOptions& options) {
  FairnessReport r;
  r.spins = tally.spins();
  r.left_out = tally.left_out();
  r.pockets = tally.pockets();
  r.expected = static_cast<double>(r.spins) / kWheelPockets;
  std::vector<GroupCell> pockets;
  pockets.reserve(kWheelPockets);
  for (int p = 0; p < kWheelPockets; ++p) pockets.push_back({r.pockets[p], r.expected});
  r.pockets_test = ChiSquare(pockets);
  r.hottest = Extreme(r.pockets, r.spins, true);
  r.coldest = Extreme(r.pockets, r.spins, false);
  r.groups = Groups(r.pockets, r.spins);

  const FairnessTally::Runs& runs = tally.runs();
  r.longest_colour_run = {runs.longest_colour_is_red ? ResultColour::Red : ResultColour::Black,
                          runs.longest_colour, ChanceOfColourRun(r.spins, runs.longest_colour)};
  constexpr std::array<ResultColour, 3> kColours = {ResultColour::Red, ResultColour::Black,
                                                    ResultColour::Zero};
  // The chance of a spin without the colour: 19/37 without red (18 black plus the zero), 19/37
  // without black, and 36/37 without zero.
  constexpr std::array<double, 3> kWithout = {19.0 / 37, 19.0 / 37, 36.0 / 37};
  for (size_t k = 0; k < 3; ++k) {
    const int64_t length = runs.longest_without[k];
    r.longest_without.push_back(
        {kColours[k], length, ChanceOfHitRun(r.spins, kWithout[k], length)});
  }
  // The red and black counts come from the colour group, so Groups must run before this line.
  r.runs_test =
      RedBlackRunsTest(r.groups[0].cells[0].count, r.groups[0].cells[1].count, runs.red_black_runs);
  r.sectors = Sectors(r.pockets, r.spins, options);
  // Built from constants only, so it is computed once on the first call and copied into every
  // report after.
  static const std::vector<PowerRow> power = SpinsToSeeBias(kVerdictTests);
  r.power = power;
  JudgeFindings(r);
  return r;
}

}  // namespace tarvik
