// The fairness tests against tables, brute-force enumeration and
// simulation, and on generated fair and biased sessions.
#include "analysis/fairness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "analysis/pocket_extremes.h"
#include "analysis/run_chances.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

// Every sequence of n draws from `weights` (by index), with its chance.
void ForEachSequence(int n, const std::vector<double>& weights,
                     const std::function<void(const std::vector<int>&, double)>& visit) {
  std::vector<int> sequence(static_cast<size_t>(n), 0);
  for (;;) {
    double chance = 1;
    for (const int s : sequence) chance *= weights[static_cast<size_t>(s)];
    visit(sequence, chance);
    int i = 0;
    while (i < n && ++sequence[static_cast<size_t>(i)] == static_cast<int>(weights.size())) {
      sequence[static_cast<size_t>(i++)] = 0;
    }
    if (i == n) return;
  }
}

// A fair session's pocket counts: each given the ones before it is binomial.
std::array<int64_t, kWheelPockets> FairCounts(std::mt19937_64& random, int64_t spins) {
  std::array<int64_t, kWheelPockets> counts{};
  for (int i = 0; i + 1 < kWheelPockets; ++i) {
    counts[i] = std::binomial_distribution<int64_t>(spins, 1.0 / (kWheelPockets - i))(random);
    spins -= counts[i];
  }
  counts[kWheelPockets - 1] = spins;
  return counts;
}

FairnessTally TallyOf(std::span<const int32_t> results) {
  FairnessTally tally;
  tally.Add(results);
  return tally;
}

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
        EXPECT_NEAR(ChanceOfHitRun(n, 1 - colours[k], length), without[k][length], 1e-13)
            << n << " spins, run of " << length << " without colour " << k;
      }
    }
  }
}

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

TEST(Fairness, CorrectedExtremesAgreeWithSimulation) {
  constexpr int kSessions = 20000;
  const struct {
    int64_t spins, hottest, coldest;
  } cases[] = {{1000, 39, 16}, {200, 11, 1}, {10000, 310, 235}};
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
  for (int i = 0; i < 961; ++i) {
    const int other = i % 36;
    counts.push_back(other < 17 ? other : other + 1);
  }
  const std::vector<int32_t> keys = testing::RandomResults(5, counts.size(), 1 << 30);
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
  EXPECT_TRUE(report.findings.empty()) << report.verdict;
  EXPECT_NE(report.verdict.find("No sign of bias in 1000 spins."), std::string::npos);
  EXPECT_NE(report.verdict.find("more."), std::string::npos) << "too few spins to tell";
}

TEST(Fairness, TallyCountsRunsAndLeavesOutValuesOffTheWheel) {
  // 1 3 5 red, 37 and 99 left out, 0, 2 4 6 black, 7 red, 8 black.
  const std::vector<int32_t> results = {1, 3, 37, 5, 0, 99, 2, 4, 6, 7, 8};
  const FairnessTally tally = TallyOf(results);
  EXPECT_EQ(tally.spins(), 9);
  EXPECT_EQ(tally.left_out(), 2);
  EXPECT_EQ(tally.runs().longest_colour, 3);
  EXPECT_EQ(tally.runs().longest_colour_is_red, 1);
  EXPECT_EQ(tally.runs().longest_without[0], 4);  // 0 2 4 6
  EXPECT_EQ(tally.runs().longest_without[1], 4);  // 1 3 5 0
  EXPECT_EQ(tally.runs().longest_without[2], 5);  // 2 4 6 7 8
  EXPECT_EQ(tally.runs().red_black_runs, 4);      // RRR BBB R B
}

TEST(Fairness, MostFrequentArcFollowsTheWheelAroundZero) {
  // 35 3 26 0 32 are neighbours across the end of the wheel's order.
  std::vector<int32_t> results;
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
  constexpr int kSessions = 1000;
  // 5 % of them below 0.05, within four binomial standard deviations.
  const double limit = 4 * std::sqrt(kSessions * 0.05 * 0.95);
  std::map<std::string, int> below;
  int flagged = 0;
  for (int s = 0; s < kSessions; ++s) {
    const auto results = testing::RandomResults(1000 + s, 1000, 36);
    const FairnessReport r = AnalyseFairness(TallyOf(results), {uint64_t(s), 200});
    below["pockets"] += r.pockets_test.p < 0.05;
    below["hottest"] += r.hottest.p_corrected.value < 0.05;
    below["coldest"] += r.coldest.p_corrected.value < 0.05;
    for (const GroupTest& g : r.groups) below[g.name] += g.test.p < 0.05;
    below["runs_test"] += r.runs_test.p < 0.05;
    below["colour_run"] += r.longest_colour_run.p < 0.05;
    below["sector_7"] += r.sectors[1].p_corrected.value < 0.05;
    flagged += !r.findings.empty();
  }
  for (const auto& [test, count] : below) {
    EXPECT_NEAR(count, 0.05 * kSessions, limit) << test;
  }
  // The verdict's correction keeps its false alarms at 5 % at most.
  EXPECT_LE(flagged, 0.05 * kSessions + limit);
}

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
  const double limit = 4 * std::sqrt(0.8 * 0.2 / kSessions);
  int named = 0, screened = 0, judged = 0;
  for (int s = 0; s < kSessions; ++s) {
    const auto at_named = testing::BiasedResults(1000 + s, row.named, 17, 30);
    named += ChanceOneAtLeast(row.named, kWheelPockets,
                              std::count(at_named.begin(), at_named.end(), 17)) < 0.05;
    const FairnessReport screening =
        AnalyseFairness(TallyOf(testing::BiasedResults(1000 + s, row.screening, 17, 30)), {1, 0});
    screened += screening.hottest.pocket == 17 && screening.hottest.p_corrected.value < 0.05;
    const FairnessReport verdict =
        AnalyseFairness(TallyOf(testing::BiasedResults(1000 + s, row.verdict, 17, 30)), {1, 0});
    judged += std::any_of(verdict.findings.begin(), verdict.findings.end(),
                          [](const Finding& f) { return f.test == "hottest"; }) &&
              verdict.hottest.pocket == 17;
  }
  EXPECT_NEAR(named / double(kSessions), 0.8, limit) << row.named << " spins";
  EXPECT_NEAR(screened / double(kSessions), 0.8, limit) << row.screening << " spins";
  EXPECT_NEAR(judged / double(kSessions), 0.8, limit) << row.verdict << " spins";
}

TEST(Fairness, VerdictNamesABiasedPocket) {
  const FairnessReport report =
      AnalyseFairness(TallyOf(testing::BiasedResults(3, 60000, 17, 25)), {1, 500});
  ASSERT_FALSE(report.findings.empty());
  EXPECT_EQ(report.findings.front().test, "hottest");
  EXPECT_EQ(report.verdict.rfind("Pocket 17 comes up more often than a fair wheel would give "
                                 "(corrected p = ",
                                 0),
            0u)
      << report.verdict;
  EXPECT_NE(report.verdict.find("0.05 / 16"), std::string::npos);
}

}  // namespace
}  // namespace tarvik
