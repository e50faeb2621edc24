// tarvik-report's English for the fairness findings: each kind of finding,
// its test's name in the JSON, and the verdict each way it can go, worded
// from figures set by hand so that every word and digit is pinned.
#include "cli/fairness_words.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/results_text.h"

namespace tarvik {
namespace {

// The sentence every verdict but "nothing to test" ends with; 0.05 / 16 = 0.003125, which the text
// prints as 0.0031.
constexpr const char* kCorrection =
    " Each of the 16 tests is taken at 0.05 / 16 = 0.0031, so that a fair wheel sets off any of "
    "them at most 5 % of the time.";

// A report of 4321 spins with every list filled and no finding of evidence.
FairnessReport Report() {
  FairnessTally tally;
  // 4321 results, the count that each run sentence's "in 4321 spins" and the verdict's "No sign of
  // bias in 4321 spins" echo.
  tally.Add(testing::RandomResults(1, 4321, 36));
  FairnessReport r = AnalyseFairness(tally, {1, 0});
  // With every finding cleared to no evidence, the only finding a verdict can report is the one a
  // case inserts.
  for (Finding& finding : r.findings) finding.evidence = Evidence::kNone;
  // The verdict is set by hand, so no case depends on what the random results happen to show.
  r.verdict = Verdict::kNoSignOfBias;
  return r;
}

TEST(FairnessWords, EachFindingAndItsTestsName) {
  // Each case gives a finding, a setter for the report figures its sentence reads, the test's JSON
  // name and the sentence expected.
  const struct {
    Finding finding;
    // The sentence prints the report's own figures, not the finding's p. Both are therefore set,
    // and they can differ, as the sector case shows.
    std::function<void(FairnessReport&)> figures;
    const char* name;
    const char* text;
  } cases[] = {
      {{FairnessTest::kPockets, 0, 1.234e-7, Evidence::kOfBias, Stray::kUneven},
       [](FairnessReport& r) { r.pockets_test.p = 1.234e-7; },
       "pockets",
       "the pockets' counts are further from even than a fair wheel gives (chi-square p < "
       "0.000001)"},
      {{FairnessTest::kHottest, 0, 0.00042, Evidence::kOfBias, Stray::kMore},
       [](FairnessReport& r) { r.hottest.pocket = 17, r.hottest.p_corrected.value = 0.00042; },
       "hottest",
       "pocket 17 comes up more often than a fair wheel would give (corrected p = 0.00042)"},
      {{FairnessTest::kColdest, 0, 3.31e-9, Evidence::kOfBias, Stray::kLess},
       [](FairnessReport& r) { r.coldest.pocket = 5, r.coldest.p_corrected.value = 3.31e-9; },
       "coldest",
       "pocket 5 comes up less often than a fair wheel would give (corrected p < 0.000001)"},
      {{FairnessTest::kGroup, 0, 0.002, Evidence::kOfBias, Stray::kUneven},
       [](FairnessReport& r) { r.groups[0].test.p = 0.002; },
       "colours",
       "red / black / zero are out of balance (chi-square p = 0.002)"},
      {{FairnessTest::kGroup, 1, 1.2e-25, Evidence::kOfBias, Stray::kUneven},
       [](FairnessReport& r) { r.groups[1].test.p = 1.2e-25; },
       "dozens",
       "1-12 / 13-24 / 25-36 are out of balance (chi-square p < 0.000001)"},
      {{FairnessTest::kGroup, 2, 0.0011, Evidence::kOfBias, Stray::kUneven},
       [](FairnessReport& r) { r.groups[2].test.p = 0.0011; },
       "columns",
       "column 1 / column 2 / column 3 are out of balance (chi-square p = 0.0011)"},
      {{FairnessTest::kGroup, 3, 2.9e-9, Evidence::kOfBias, Stray::kUneven},
       [](FairnessReport& r) { r.groups[3].test.p = 2.9e-9; },
       "odd/even",
       "odd / even are out of balance (chi-square p < 0.000001)"},
      {{FairnessTest::kGroup, 4, 2.4e-8, Evidence::kOfBias, Stray::kUneven},
       [](FairnessReport& r) { r.groups[4].test.p = 2.4e-8; },
       "low/high",
       "low 1-18 / high 19-36 are out of balance (chi-square p < 0.000001)"},
      {{FairnessTest::kLongestColourRun, 0, 5.4e-6, Evidence::kOfBias, Stray::kLonger},
       [](FairnessReport& r) {
         // Colour, length and p. A p of 5.4e-6 is above the 0.000001 floor, so it is written out
         // as 0.0000054, while 1.234e-7 for the pockets prints as "< 0.000001".
         r.longest_colour_run = {ResultColour::Black, 27, 5.4e-6};
       },
       "longest_colour_run",
       "a run of 27 black is longer than a fair wheel gives in 4321 spins (p = 0.0000054)"},
      {{FairnessTest::kLongestColourRun, 0, 1.1e-5, Evidence::kOfBias, Stray::kLonger},
       [](FairnessReport& r) {
         // 1.1e-5 prints as 0.000011. A p of exactly 0, in the longest-without-zero case, prints
         // as "p = 0" rather than under the floor.
         r.longest_colour_run = {ResultColour::Red, 26, 1.1e-5};
       },
       "longest_colour_run",
       "a run of 26 red is longer than a fair wheel gives in 4321 spins (p = 0.000011)"},
      {{FairnessTest::kLongestWithout, 0, 0.003, Evidence::kOfBias, Stray::kLonger},
       [](FairnessReport& r) { r.longest_without[0].length = 203, r.longest_without[0].p = 0.003; },
       "longest_without_red",
       "a run of 203 spins without red is longer than a fair wheel gives in 4321 spins (p = "
       "0.003)"},
      {{FairnessTest::kLongestWithout, 1, 1e-12, Evidence::kOfBias, Stray::kLonger},
       [](FairnessReport& r) { r.longest_without[1].length = 202, r.longest_without[1].p = 1e-12; },
       "longest_without_black",
       "a run of 202 spins without black is longer than a fair wheel gives in 4321 spins (p < "
       "0.000001)"},
      {{FairnessTest::kLongestWithout, 2, 0, Evidence::kOfBias, Stray::kLonger},
       [](FairnessReport& r) { r.longest_without[2].length = 4321, r.longest_without[2].p = 0; },
       "longest_without_zero",
       "a run of 4321 spins without zero is longer than a fair wheel gives in 4321 spins (p = 0)"},
      {{FairnessTest::kRunsTest, 0, 1.1e-67, Evidence::kOfBias, Stray::kLess},
       [](FairnessReport& r) { r.runs_test.p = 1.1e-67, r.runs_test.z = -17.4; },
       "runs_test",
       "red and black change places less often than on a fair wheel (runs test p < 0.000001)"},
      {{FairnessTest::kRunsTest, 0, 2.5e-88, Evidence::kOfBias, Stray::kMore},
       [](FairnessReport& r) { r.runs_test.p = 2.5e-88, r.runs_test.z = 19.9; },
       "runs_test",
       "red and black change places more often than on a fair wheel (runs test p < 0.000001)"},
      // The sentence gives the simulated p-value, the verdict judges by its
      // interval's top (the finding's p).
      {{FairnessTest::kSector, 1, 0.0009, Evidence::kOfBias, Stray::kMore},
       [](FairnessReport& r) {
         // The sentence names only the first and last pockets, 15 and 17, and the count 7, which
         // also makes the name "sector_7".
         r.sectors[1].pockets = {15, 19, 4, 21, 2, 25, 17};
         r.sectors[1].p_corrected = {0.0005, true, 0.0001, 0.0009, 10000};
       },
       "sector_7",
       "the arc of 7 pockets from 15 to 17 comes up more often than a fair wheel would give "
       "(corrected p = 0.0005, simulated)"},
  };
  // Each case starts from a fresh report, so figures set by one case cannot reach the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FairnessReport r = Report();
    c.figures(r);
    // The finding's index picks within its kind: 0 to 4 are colours, dozens, columns, odd/even and
    // low/high among the groups, and 0 to 2 are red, black and zero for the longest run without.
    EXPECT_EQ(TestName(r, c.finding), c.name);
    EXPECT_EQ(FindingText(r, c.finding), c.text);
    // Alone in the verdict: a sentence of its own before the tests' level.
    r.findings.insert(r.findings.begin(), c.finding);
    // Put first in the list, the case's finding is the one finding of evidence, so the verdict is
    // that sentence alone followed by the correction.
    r.verdict = Verdict::kBias;
    std::string sentence = c.text;
    // The cast to unsigned char keeps toupper defined for any byte value of the first letter.
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    EXPECT_EQ(VerdictText(r), sentence + "." + kCorrection);
  }
}

TEST(FairnessWords, TheVerdictEachWayItGoes) {
  FairnessReport two = Report();
  // A corrected p of 1e-5 is printed as "0.00001", not in exponent form.
  two.hottest.pocket = 17, two.hottest.p_corrected.value = 1e-5;
  // The pockets test has no finding of evidence in the report until the list below inserts one.
  two.pockets_test.p = 0.0004;
  // In the findings' order, the findings of no evidence left out.
  two.findings.insert(two.findings.begin(),
                      {{FairnessTest::kHottest, 0, 1e-5, Evidence::kOfBias, Stray::kMore},
                       {FairnessTest::kRunsTest, 0, 0.5, Evidence::kNone, Stray::kMore},
                       {FairnessTest::kPockets, 0, 0.0004, Evidence::kOfBias, Stray::kUneven}});
  // The runs-test finding of no evidence sits between the two others, so its omission and the kept
  // order (hottest, then pockets) are both checked.
  two.verdict = Verdict::kBias;
  FairnessReport enough = Report();
  // Needing 4000 spins, fewer than the 4321 taken, with none short, adds no sentence about too few
  // spins.
  enough.spins_to_tell = 4000, enough.spins_short = 0;
  FairnessReport few = Report();
  // 15491 needed less the 4321 taken is 11170, the "11170 more" of the expected text.
  few.spins_to_tell = 15491, few.spins_short = 11170;
  FairnessReport nothing = Report();
  // This verdict ignores the report's figures and carries no correction sentence.
  nothing.verdict = Verdict::kNothingToTest;
  const struct {
    const char* what;
    // A reference to the reports above, which outlive the loop.
    const FairnessReport& report;
    std::string text;
  } cases[] = {
      {"nothing to test", nothing, "No results from 0 to 36 to test."},
      {"no sign, spins enough", enough,
       "No sign of bias in 4321 spins." + std::string(kCorrection)},
      {"no sign, too few spins", few,
       "No sign of bias in 4321 spins." + std::string(kCorrection) +
           " That is too few to tell a small bias: seeing one pocket at 1/30 instead of 1/37 "
           "takes about 15491 spins, 11170 more."},
      {"two findings", two,
       "Pocket 17 comes up more often than a fair wheel would give (corrected p = 0.00001). The "
       "pockets' counts are further from even than a fair wheel gives (chi-square p = 0.0004)." +
           std::string(kCorrection)},
  };
  for (const auto& c : cases) EXPECT_EQ(VerdictText(c.report), c.text) << c.what;
}

}  // namespace
}  // namespace tarvik
