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

// The verdict as sentences: the evidence, or that there is none (and when
// the spins are too few to tell a small bias), with the tests' level.
std::string VerdictText(const FairnessReport& report);

}  // namespace tarvik

#endif  // TARVIK_CLI_FAIRNESS_WORDS_H_
