// The fairness report's findings (analysis/fairness/fairness.h) in tarvik-report's
// English: the names of the groups and their cells, each test's name in the
// JSON, a sentence per finding and the verdict. The colours are named as the
// ledger names them (ColourName, analysis/session/ledger.h). Chances in the
// sentences have two significant digits (FormatChance). Nothing keeps the
// report after a call.
#ifndef TARVIK_CLI_FAIRNESS_WORDS_H_
#define TARVIK_CLI_FAIRNESS_WORDS_H_

#include <string>
#include <string_view>

#include "analysis/fairness/fairness.h"
#include "analysis/session/ledger.h"

namespace tarvik {

// A p-value after its "p": "= 0.0031", or "< 0.000001" below what is
// shown in digits (FormatChance).
std::string PValueIs(double p, int digits = 2);

// "colours", "dozens", "columns", "odd/even", "low/high".
std::string_view GroupName(ResultGroup group);
// A cell of a group by its place in it: "red", "1-12", "column 1", ...
std::string_view CellName(ResultGroup group, size_t cell);
// The test's name in the JSON: "pockets", "dozens", "longest_without_red",
// "sector_5", ...
std::string TestName(const FairnessReport& report, const Finding& finding);

// What a finding of evidence says, as a clause without its full stop
// ("pocket 17 comes up more often than ...").
std::string FindingText(const FairnessReport& report, const Finding& finding);

// Below this many spins no test has the 5 expected results in each of its
// cells that its p-value needs, not even the smallest (odd against even and
// low against high, two cells of the 36 non-zero pockets): 2 x 5 x 37 / 36
// rounded up.
inline constexpr int64_t kSpinsForAnyTest = 11;

// Whether the report has spins to test but too few for its verdict to be
// trusted.
inline bool TooFewToJudge(const FairnessReport& report) {
  return report.spins > 0 && report.spins < kSpinsForAnyTest;
}

// The verdict as sentences: the evidence, or that there is none (and when
// the spins are too few to tell a small bias), with the tests' level; or,
// with too few spins, that no verdict can be trusted yet, and why.
std::string VerdictText(const FairnessReport& report);

}  // namespace tarvik

#endif  // TARVIK_CLI_FAIRNESS_WORDS_H_
