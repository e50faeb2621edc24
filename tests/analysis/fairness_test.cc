// The fairness tests against tables, brute-force enumeration and
// simulation, and on generated fair and biased sessions.
#include "analysis/fairness/fairness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "analysis/fairness/pocket_extremes.h"
#include "analysis/fairness/run_chances.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

// Every sequence of n draws from `weights` (by index), with its chance.
void ForEachSequence(int n, const std::vector<double>& weights,
                     const std::function<void(const std::vector<int>&, double)>& visit) {
  // Walks every sequence like an odometer whose first entry turns fastest. With three weights and
  // n = 2 the order is (0,0), (1,0), (2,0), (0,1) and so on, nine in all. With n = 0 the empty
  // sequence is visited once with chance 1, which the zero-draw cases below depend on.
  std::vector<int> sequence(static_cast<size_t>(n), 0);
  for (;;) {
    double chance = 1;
    for (const int s : sequence) chance *= weights[static_cast<size_t>(s)];
    visit(sequence, chance);
    int i = 0;
    // Steps entry i. When it passes the last weight it goes back to 0 and carries into the next
    // entry.
    while (i < n && ++sequence[static_cast<size_t>(i)] == static_cast<int>(weights.size())) {
      sequence[static_cast<size_t>(i++)] = 0;
    }
    // A carry past the last entry means every entry has wrapped back to 0, so all weights.size()
    // to the n sequences have been visited.
    if (i == n) return;
  }
}

// A fair session's pocket counts: each given the ones before it is binomial.
std::array<int64_t, kWheelPockets> FairCounts(std::mt19937_64& random, int64_t spins) {
  // Splits the spins one pocket at a time. Given the spins left, each remaining pocket is equally
  // likely, so pocket i takes a binomial share at 1 / (pockets left). For 3 pockets and 9 spins:
  // the first takes binomial(9, 1/3), say 4; the second binomial(5, 1/2), say 2; the last takes
  // the remaining 3. The counts therefore always sum to the spins.
  std::array<int64_t, kWheelPockets> counts{};
  for (int i = 0; i + 1 < kWheelPockets; ++i) {
    counts[i] = std::binomial_distribution<int64_t>(spins, 1.0 / (kWheelPockets - i))(random);
    spins -= counts[i];
  }
  counts[kWheelPockets - 1] = spins;
  return counts;
}

// Builds a fresh tally from a single span of results, so each report below sees only the results
// it is given.
FairnessTally TallyOf(std::span<const int32_t> results) {
  FairnessTally tally;
  tally.Add(results);
  return tally;
}

// The statistics are given to three decimals, as in printed tables, so the p-values are only
// matched to within 2e-4.
TEST(Fairness, ChiSquareMatchesTheTables) {
  const struct {
    double statistic;
    int degrees;
    double p;
  } cases[] = {
      {50.998, 36, 0.05}, {58.619, 36, 0.01}, {3.841, 1, 0.05}, {6.635, 1, 0.01},
      {5.991, 2, 0.05},   {9.210, 2, 0.01},   {7.815, 3, 0.05}, {23.269, 36, 0.95},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ChiSquareP(c.statistic, c.degrees), c.p, 2e-4)
        << c.statistic << " on " << c.degrees;
  }
}

// Entries 0, 1 and 2 are red, black and zero. Each enumerated sequence adds its chance to every
// length up to its longest run, so colour_run[length] is the chance of a run at least that long.
// Length 0 always sums to 1, and length n + 1 must stay 0.
TEST(Fairness, RunChancesMatchEnumeration) {
  // Red, black, zero.
  const std::vector<double> colours = {18.0 / 37, 18.0 / 37, 1.0 / 37};
  for (int n = 1; n <= 9; ++n) {
    std::vector<double> colour_run(n + 2, 0.0);
    std::vector<std::vector<double>> without(3, std::vector<double>(n + 2, 0.0));
    ForEachSequence(n, colours, [&](const std::vector<int>& seq, double chance) {
      int longest = 0, run = 0, last = -1;
      std::array<int, 3> longest_without{}, current{};
      for (const int c : seq) {
        // A zero ends any colour run, and the next colour starts again at 1. Red, red, zero, red
        // gives runs 1, 2, 0, 1, so the longest is 2.
        run = c == 2 ? 0 : (c == last ? run + 1 : 1);
        last = c;
        longest = std::max(longest, run);
        for (int k = 0; k < 3; ++k) {
          current[k] = k == c ? 0 : current[k] + 1;
          longest_without[k] = std::max(longest_without[k], current[k]);
        }
      }
      for (int length = 0; length <= longest; ++length) colour_run[length] += chance;
      for (int k = 0; k < 3; ++k) {
        for (int length = 0; length <= longest_without[k]; ++length) {
          without[k][length] += chance;
        }
      }
    });
    for (int length = 0; length <= n + 1; ++length) {
      EXPECT_NEAR(ChanceOfColourRun(n, length), colour_run[length], 1e-13)
          << n << " spins, run of " << length;
      for (int k = 0; k < 3; ++k) {
        // Not hitting entry k has chance 1 - colours[k] per spin, so ChanceOfHitRun with that
        // figure is compared with the longest stretch without k.
        EXPECT_NEAR(ChanceOfHitRun(n, 1 - colours[k], length), without[k][length], 1e-13)
            << n << " spins, run of " << length << " without colour " << k;
      }
    }
  }
}

// Draws are spread evenly over `cells`. With n = 0 the only sequence leaves every count at 0, so
// within[0][b] is 1 for every b.
TEST(Fairness, CellCountChancesMatchEnumeration) {
  for (const int cells : {2, 3, 4, 5}) {
    for (int n = 0; n <= 7; ++n) {
      // counts_within[low][high]: the chance that every count is in range.
      std::vector<std::vector<double>> within(n + 2, std::vector<double>(n + 2, 0.0));
      ForEachSequence(n, std::vector<double>(cells, 1.0 / cells),
                      [&](const std::vector<int>& seq, double chance) {
                        std::vector<int> counts(cells, 0);
                        for (const int s : seq) ++counts[s];
                        const int low = *std::min_element(counts.begin(), counts.end());
                        const int high = *std::max_element(counts.begin(), counts.end());
                        // A sequence whose least count is low and most count is high lies within
                        // every range [a, b] with a <= low and b >= high. Adding it there makes
                        // within[a][b] the chance that no count falls below a or rises above b.
                        for (int a = 0; a <= low; ++a) {
                          for (int b = high; b <= n + 1; ++b) within[a][b] += chance;
                        }
                      });
      for (int low = 0; low <= n + 1; ++low) {
        for (int high = low; high <= n + 1; ++high) {
          EXPECT_NEAR(ChanceAllCellsWithin(n, cells, low, high), within[low][high], 1e-11)
              << cells << " cells, " << n << " draws, " << low << " to " << high;
        }
      }
    }
  }
}

// Each simulated session is a fair set of pocket counts. The share of sessions whose most and
// least counts pass the bounds is compared with the exact chances, allowing 4 standard errors. For
// a chance of 0.5 that allowance is 4 * sqrt(0.25 / 20000), about 0.014.
TEST(Fairness, CorrectedExtremesAgreeWithSimulation) {
  constexpr int kSessions = 20000;
  const struct {
    int64_t spins, hottest, coldest;
  } cases[] = {{1000, 39, 16}, {200, 11, 1}, {10000, 310, 235}};
  // A fixed seed makes the simulated sessions the same on every run.
  std::mt19937_64 random(7);
  for (const auto& c : cases) {
    int hot = 0, cold = 0;
    for (int s = 0; s < kSessions; ++s) {
      const auto counts = FairCounts(random, c.spins);
      hot += *std::max_element(counts.begin(), counts.end()) >= c.hottest;
      cold += *std::min_element(counts.begin(), counts.end()) <= c.coldest;
    }
    const double hot_p = ChanceMostAtLeast(c.spins, kWheelPockets, c.hottest);
    const double cold_p = ChanceLeastAtMost(c.spins, kWheelPockets, c.coldest);
    EXPECT_NEAR(hot / double(kSessions), hot_p, 4 * std::sqrt(hot_p * (1 - hot_p) / kSessions))
        << c.spins << " spins, hottest " << c.hottest;
    EXPECT_NEAR(cold / double(kSessions), cold_p, 4 * std::sqrt(cold_p * (1 - cold_p) / kSessions))
        << c.spins << " spins, coldest " << c.coldest;
  }
}

TEST(Fairness, HottestOf1000SpinsWith39Hits) {
  // 39 hits for pocket 17, and the other 961 spread as evenly as they go,
  // in an order drawn at random.
  std::vector<int32_t> counts(39, 17);
  // Maps 0..35 onto every pocket except 17: values below 17 stay, the rest move up one. 961 = 36 *
  // 26 + 25, so 25 pockets get 27 hits and 11 get 26.
  for (int i = 0; i < 961; ++i) {
    const int other = i % 36;
    counts.push_back(other < 17 ? other : other + 1);
  }
  const std::vector<int32_t> keys = testing::RandomResults(5, counts.size(), 1 << 30);
  // Sorting the indices by random keys shuffles the spins, so their order carries no pattern.
  std::vector<size_t> order(counts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<int32_t> results;
  for (const size_t i : order) results.push_back(counts[i]);
  const FairnessReport report = AnalyseFairness(TallyOf(results), {1, 0});
  EXPECT_EQ(report.hottest.pocket, 17);
  EXPECT_EQ(report.hottest.count, 39);
  EXPECT_NEAR(report.hottest.p_alone, 0.0164, 5e-4);            // looks significant
  EXPECT_NEAR(report.hottest.p_corrected.value, 0.4775, 5e-4);  // is not
  EXPECT_FALSE(report.hottest.p_corrected.simulated);
  EXPECT_EQ(report.verdict, Verdict::kNoSignOfBias);
  for (const Finding& f : report.findings) EXPECT_EQ(f.evidence, Evidence::kNone) << f.p;
  // Too few spins to tell a small bias.
  EXPECT_GT(report.spins_to_tell, 1000);
  // The shortfall is the spins still needed beyond the 1000 played.
  EXPECT_EQ(report.spins_short, report.spins_to_tell - 1000);
}

// Values off the wheel neither count as spins nor break a run. 1 3 37 5 is still a red run of 3,
// while a zero does end one.
TEST(Fairness, TallyCountsRunsAndLeavesOutValuesOffTheWheel) {
  // 1 3 5 red, 37 and 99 left out, 0, 2 4 6 black, 7 red, 8 black.
  const std::vector<int32_t> results = {1, 3, 37, 5, 0, 99, 2, 4, 6, 7, 8};
  const FairnessTally tally = TallyOf(results);
  EXPECT_EQ(tally.spins(), 9);
  EXPECT_EQ(tally.left_out(), 2);
  EXPECT_EQ(tally.runs().longest_colour, 3);
  EXPECT_EQ(tally.runs().longest_colour_is_red, 1);
  // Index 0 is without red, 1 without black and 2 without zero, the same order as the colours
  // above.
  EXPECT_EQ(tally.runs().longest_without[0], 4);  // 0 2 4 6
  EXPECT_EQ(tally.runs().longest_without[1], 4);  // 1 3 5 0
  EXPECT_EQ(tally.runs().longest_without[2], 5);  // 2 4 6 7 8
  EXPECT_EQ(tally.runs().red_black_runs, 4);      // RRR BBB R B
}

TEST(Fairness, MostFrequentArcFollowsTheWheelAroundZero) {
  // 35 3 26 0 32 are neighbours across the end of the wheel's order.
  std::vector<int32_t> results;
  // Ten hits on each of the five arc pockets, plus one each from the sweep below, give 5 * 11 =
  // 55.
  for (const int hot : {35, 3, 26, 0, 32}) results.insert(results.end(), 10, hot);
  for (int r = 0; r <= 36; ++r) results.push_back(r);
  const FairnessReport report = AnalyseFairness(TallyOf(results), {1, 2000});
  ASSERT_EQ(report.sectors.size(), 3u);
  EXPECT_EQ(report.sectors[0].pockets, (std::vector<int>{35, 3, 26, 0, 32}));
  EXPECT_EQ(report.sectors[0].count, 55);
  EXPECT_TRUE(report.sectors[0].p_corrected.simulated);
  EXPECT_LT(report.sectors[0].p_corrected.high, 0.01);
  EXPECT_LE(report.sectors[0].p_corrected.low, report.sectors[0].p_corrected.value);
}

TEST(Fairness, FairSessionsGiveEvenlySpreadPValues) {
  // Of 1000 fair sessions, about 50 should fall below 0.05 on each test. The allowance is 4 *
  // sqrt(1000 * 0.05 * 0.95), about 27.6.
  constexpr int kSessions = 1000;
  // 5 % of them below 0.05, within four binomial standard deviations.
  const double limit = 4 * std::sqrt(kSessions * 0.05 * 0.95);
  std::map<std::string, int> below;
  int flagged = 0;
  for (int s = 0; s < kSessions; ++s) {
    const auto results = testing::RandomResults(1000 + s, 1000, 36);
    // Each session uses its own index as the seed and runs 200 simulations.
    const FairnessReport r = AnalyseFairness(TallyOf(results), {uint64_t(s), 200});
    below["pockets"] += r.pockets_test.p < 0.05;
    below["hottest"] += r.hottest.p_corrected.value < 0.05;
    below["coldest"] += r.coldest.p_corrected.value < 0.05;
    for (const GroupTest& g : r.groups) {
      below["group " + std::to_string(static_cast<int>(g.group))] += g.test.p < 0.05;
    }
    below["runs_test"] += r.runs_test.p < 0.05;
    below["colour_run"] += r.longest_colour_run.p < 0.05;
    below["sector_7"] += r.sectors[1].p_corrected.value < 0.05;
    // A bias verdict is counted separately. It is bound by the same figure, at most about 77 of
    // the 1000 sessions.
    flagged += r.verdict == Verdict::kBias;
  }
  for (const auto& [test, count] : below) {
    EXPECT_NEAR(count, 0.05 * kSessions, limit) << test;
  }
  // The verdict's correction keeps its false alarms at 5 % at most.
  EXPECT_LE(flagged, 0.05 * kSessions + limit);
}

// Each row's spin counts rise from naming a pocket, to screening, to the full verdict, and a
// larger bias needs fewer spins. Row 2, at 1 in 30, is then checked by simulation: 300 biased
// sessions at each count should each succeed about 80 % of the time.
TEST(Fairness, PowerTableSpinsSeeAPocketAt1In30FourTimesInFive) {
  const std::vector<PowerRow> table = SpinsToSeeBias(16);
  ASSERT_EQ(table.size(), 3u);
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_LT(table[i].named, table[i].screening);
    EXPECT_LT(table[i].screening, table[i].verdict);
    if (i > 0) {
      EXPECT_LT(table[i].named, table[i - 1].named) << "a larger bias takes fewer";
    }
  }
  const PowerRow& row = table[2];
  ASSERT_EQ(row.one_in, 30);
  constexpr int kSessions = 300;
  // 4 * sqrt(0.8 * 0.2 / 300), about 0.092 either side of 0.8.
  const double limit = 4 * std::sqrt(0.8 * 0.2 / kSessions);
  int named = 0, screened = 0, judged = 0;
  for (int s = 0; s < kSessions; ++s) {
    const auto at_named = testing::BiasedResults(1000 + s, row.named, 17, 30);
    // Naming: pocket 17's own count, judged alone, gives a chance below 0.05.
    named += ChanceOneAtLeast(row.named, kWheelPockets,
                              std::count(at_named.begin(), at_named.end(), 17)) < 0.05;
    const FairnessReport screening =
        AnalyseFairness(TallyOf(testing::BiasedResults(1000 + s, row.screening, 17, 30)), {1, 0});
    // Screening: 17 must come out as the hottest pocket and pass the corrected test.
    screened += screening.hottest.pocket == 17 && screening.hottest.p_corrected.value < 0.05;
    const FairnessReport verdict =
        AnalyseFairness(TallyOf(testing::BiasedResults(1000 + s, row.verdict, 17, 30)), {1, 0});
    // Verdict: a hottest-pocket finding must reach evidence of bias, and the hottest pocket must
    // be 17.
    judged +=
        std::any_of(verdict.findings.begin(), verdict.findings.end(),
                    [](const Finding& f) {
                      return f.test == FairnessTest::kHottest && f.evidence == Evidence::kOfBias;
                    }) &&
        verdict.hottest.pocket == 17;
  }
  EXPECT_NEAR(named / double(kSessions), 0.8, limit) << row.named << " spins";
  EXPECT_NEAR(screened / double(kSessions), 0.8, limit) << row.screening << " spins";
  EXPECT_NEAR(judged / double(kSessions), 0.8, limit) << row.verdict << " spins";
}

TEST(Fairness, VerdictNamesABiasedPocket) {
  const FairnessReport report =
      AnalyseFairness(TallyOf(testing::BiasedResults(3, 60000, 17, 25)), {1, 500});
  // With 16 tests, each is judged at 0.05 / 16 = 0.003125. The strongest finding's p is the
  // hottest pocket's corrected p itself.
  EXPECT_EQ(report.verdict, Verdict::kBias);
  EXPECT_EQ(report.tests, 16);
  EXPECT_DOUBLE_EQ(report.level_per_test, 0.05 / 16);
  ASSERT_FALSE(report.findings.empty());
  const Finding& strongest = report.findings.front();
  EXPECT_EQ(strongest.test, FairnessTest::kHottest);
  EXPECT_EQ(strongest.evidence, Evidence::kOfBias);
  EXPECT_EQ(strongest.stray, Stray::kMore);
  EXPECT_EQ(strongest.p, report.hottest.p_corrected.value);
  EXPECT_EQ(report.hottest.pocket, 17);
}

// Every test is judged once, by its own p-value, and the findings of
// evidence come first, the strongest first.
void ExpectFindingsOfEveryTest(const FairnessReport& r) {
  // There must be one finding per test. The (test, index) pairs must be unique, and there are 16
  // of them.
  ASSERT_EQ(r.findings.size(), static_cast<size_t>(r.tests));
  std::set<std::pair<FairnessTest, size_t>> seen;
  for (size_t i = 0; i < r.findings.size(); ++i) {
    const Finding& f = r.findings[i];
    EXPECT_TRUE(seen.insert({f.test, f.index}).second) << "a test judged twice";
    double p = -1;
    switch (f.test) {
      case FairnessTest::kPockets:
        p = r.pockets_test.p;
        break;
      case FairnessTest::kHottest:
        p = r.hottest.p_corrected.value;
        break;
      case FairnessTest::kColdest:
        p = r.coldest.p_corrected.value;
        break;
      case FairnessTest::kGroup:
        p = r.groups.at(f.index).test.p;
        break;
      case FairnessTest::kLongestColourRun:
        p = r.longest_colour_run.p;
        break;
      case FairnessTest::kLongestWithout:
        p = r.longest_without.at(f.index).p;
        break;
      case FairnessTest::kRunsTest:
        p = r.runs_test.p;
        EXPECT_EQ(f.stray, r.runs_test.z < 0 ? Stray::kLess : Stray::kMore);
        break;
      case FairnessTest::kSector:
        p = r.sectors.at(f.index).p_corrected.high;  // all of its interval below
        break;
    }
    EXPECT_EQ(f.p, p);
    // A finding is evidence exactly when its p is below the level per test, 0.003125 with 16
    // tests.
    EXPECT_EQ(f.evidence == Evidence::kOfBias, f.p < r.level_per_test) << f.p;
    if (i == 0) continue;
    const Finding& before = r.findings[i - 1];
    // Only the evidence findings are checked for order. A finding of evidence must follow another
    // and have a p no smaller than it, so the findings without evidence can only come after them.
    if (f.evidence == Evidence::kOfBias) {
      EXPECT_EQ(before.evidence, Evidence::kOfBias) << "evidence first";
      EXPECT_LE(before.p, f.p) << "the strongest first";
    }
  }
  EXPECT_EQ(seen.size(), 16u);
  const bool any = r.findings.front().evidence == Evidence::kOfBias;
  // The verdict follows from the findings alone: nothing to test with no spins, bias when the
  // first finding is evidence, and otherwise no sign of bias.
  EXPECT_EQ(r.verdict, r.spins == 0 ? Verdict::kNothingToTest
                       : any        ? Verdict::kBias
                                    : Verdict::kNoSignOfBias);
  // The shortfall stops at 0 once the spins played reach the spins needed to tell.
  EXPECT_EQ(r.spins_short, std::max<int64_t>(0, r.spins_to_tell - r.spins));
}

// Results of `count` spins each drawn from `pockets`, by turns.
std::vector<int32_t> Cycling(const std::vector<int32_t>& pockets, size_t count) {
  // Pockets {1, 3} with count 5 give 1 3 1 3 1.
  std::vector<int32_t> results;
  for (size_t i = 0; i < count; ++i) results.push_back(pockets[i % pockets.size()]);
  return results;
}

// The helper copies the planted stretch over the fair results starting at spin 1000. The 3000 fair
// spins leave room for the 200 spins planted below.
TEST(Fairness, FindingsSayWhichTestFindsWhatAndWhichWay) {
  // Fair results with a stretch of `planted` put in at 1000.
  const auto with = [](std::vector<int32_t> planted, uint32_t seed) {
    std::vector<int32_t> results = testing::RandomResults(seed, 3000, 36);
    std::copy(planted.begin(), planted.end(), results.begin() + 1000);
    return results;
  };
  std::vector<int32_t> never_5;
  // Values at or above 5 move up one, so 5 never appears.
  for (const int32_t r : testing::RandomResults(8, 4000, 35)) never_5.push_back(r < 5 ? r : r + 1);
  std::vector<int32_t> no_zero;
  // Every value moves up one, so no result is 0.
  for (const int32_t r : testing::RandomResults(9, 3000, 35)) no_zero.push_back(r + 1);
  std::vector<int32_t> first_dozen = testing::RandomResults(10, 4000, 36);
  // Every eighth spin becomes 1 to 12 in turn, adding hits to the first dozen.
  for (size_t i = 0; i < first_dozen.size(); i += 8) first_dozen[i] = 1 + (i / 8) % 12;
  const std::vector<int32_t> reds = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                     19, 21, 23, 25, 27, 30, 32, 34, 36};
  const std::vector<int32_t> blacks = {2,  4,  6,  8,  10, 11, 13, 15, 17,
                                       20, 22, 24, 26, 28, 29, 31, 33, 35};
  std::vector<int32_t> by_turns, in_blocks;
  // By turns, the colour changes on every spin, giving more red-black runs than chance. In fours,
  // it changes every four spins, giving fewer runs.
  for (size_t i = 0; i < 400; ++i) by_turns.push_back((i % 2 ? blacks : reds)[i % 18]);
  for (size_t i = 0; i < 1200; ++i) in_blocks.push_back((i / 4 % 2 ? blacks : reds)[i % 18]);
  // Every tenth spin on the arc of 5 from 3 to 15, across the wheel's zero.
  std::vector<int32_t> arc_of_5 = testing::RandomResults(12, 6000, 36);
  // Every tenth spin cycles through the wheel-order positions 35, 36, 0, 1, 2, which wrap across
  // the end of kWheelOrder.
  for (size_t i = 0; i < arc_of_5.size(); i += 10) {
    arc_of_5[i] = kWheelOrder[(35 + i / 10 % 5) % 37];
  }

  const struct {
    const char* what;
    std::vector<int32_t> results;
    FairnessTest test;
    size_t index;
    Stray stray;
  } cases[] = {
      {"pocket 17 at 1 in 12", testing::BiasedResults(5, 3000, 17, 12), FairnessTest::kHottest, 0,
       Stray::kMore},
      {"pocket 5 never", never_5, FairnessTest::kColdest, 0, Stray::kLess},
      {"pocket 17 at 1 in 12, the pockets", testing::BiasedResults(5, 3000, 17, 12),
       FairnessTest::kPockets, 0, Stray::kUneven},
      {"more of the first dozen", first_dozen, FairnessTest::kGroup, 1, Stray::kUneven},
      {"no zero", no_zero, FairnessTest::kLongestWithout, 2, Stray::kLonger},
      {"200 spins without red", with(Cycling(blacks, 200), 13), FairnessTest::kLongestWithout, 0,
       Stray::kLonger},
      {"a run of 26 reds", with(Cycling(reds, 26), 14), FairnessTest::kLongestColourRun, 0,
       Stray::kLonger},
      {"red and black by turns", by_turns, FairnessTest::kRunsTest, 0, Stray::kMore},
      {"red and black in fours", in_blocks, FairnessTest::kRunsTest, 0, Stray::kLess},
      {"the arc of 5 from 3 to 15", arc_of_5, FairnessTest::kSector, 0, Stray::kMore},
  };
  // Each case must pass the general checks on its findings, and the named test must give evidence
  // of bias in the stated direction.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Enough simulations for an interval below the level per test.
    const FairnessReport r = AnalyseFairness(TallyOf(c.results), {1, 2000});
    ExpectFindingsOfEveryTest(r);
    // The index tells groups and colours apart. For the longest-without test, 0 is red and 2 is
    // zero, as in the tally.
    const auto found = std::find_if(r.findings.begin(), r.findings.end(), [&](const Finding& f) {
      return f.test == c.test && f.index == c.index;
    });
    ASSERT_NE(found, r.findings.end());
    EXPECT_EQ(found->evidence, Evidence::kOfBias) << found->p;
    EXPECT_EQ(found->stray, c.stray);
    EXPECT_EQ(r.verdict, Verdict::kBias);
  }
  // Nothing to test, and a fair record's findings, none of them evidence.
  for (const auto& results : {std::vector<int32_t>{}, std::vector<int32_t>{37, 99},
                              testing::RandomResults(15, 20000, 36)}) {
    // An empty record, and one holding only off-wheel values, both have no spins. Together with a
    // long fair record, none of them may give a bias verdict.
    const FairnessReport r = AnalyseFairness(TallyOf(results), {1, 200});
    ExpectFindingsOfEveryTest(r);
    EXPECT_NE(r.verdict, Verdict::kBias);
  }
}

}  // namespace
}  // namespace tarvik
