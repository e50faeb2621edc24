/*
 * Turns a FairnessReport's numbers into the report's English and JSON names. Fixed tables give
 * group and cell names by the enum's value. TestName and FindingText switch on a finding's test
 * and use its index into the report's groups, runs without a colour or sectors. VerdictText puts
 * the findings of bias into sentences, and PValueIs joins each p-value to its sentence.
 */
#include "cli/fairness_words.h"

#include <array>

namespace tarvik {

namespace {

// A group's name and up to three cell names; odd/even and low/high fill two, which leaves the
// third an empty view.
struct GroupWords {
  std::string_view name;
  std::array<std::string_view, 3> cells;
};

// By ResultGroup.
constexpr std::array<GroupWords, 5> kGroups = {{
    {"colours", {"red", "black", "zero"}},
    {"dozens", {"1-12", "13-24", "25-36"}},
    {"columns", {"column 1", "column 2", "column 3"}},
    {"odd/even", {"odd", "even"}},
    {"low/high", {"low 1-18", "high 19-36"}},
}};

// Upper-cases only an ASCII lower-case first letter by moving it 32 places, the gap between 'a'
// and 'A'; an empty text or any other first byte comes back unchanged.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// Joins the group's cell names with " / ", e.g. "1-12 / 13-24 / 25-36" for the dozens; the count
// comes from the test's cells, not from the table.
std::string GroupCells(const GroupTest& group) {
  std::string names;
  for (size_t c = 0; c < group.cells.size(); ++c) {
    names += (names.empty() ? "" : " / ") + std::string(CellName(group.group, c));
  }
  return names;
}

std::string LongerRun(const std::string& run, int64_t spins, double p) {
  return "a run of " + run + " is longer than a fair wheel gives in " + std::to_string(spins) +
         " spins (p " + PValueIs(p) + ")";
}

}  // namespace

// FormatChance gives either a bound that already starts with "<" or a plain number, which needs "=
// " so that both read after "p ".
std::string PValueIs(double p, int digits) {
  const std::string text = FormatChance(p, digits);
  return text.starts_with("<") ? text : "= " + text;
}

std::string_view GroupName(ResultGroup group) { return kGroups[static_cast<size_t>(group)].name; }

std::string_view CellName(ResultGroup group, size_t cell) {
  return kGroups[static_cast<size_t>(group)].cells[cell];
}

std::string TestName(const FairnessReport& r, const Finding& f) {
  switch (f.test) {
    case FairnessTest::kPockets:
      return "pockets";
    case FairnessTest::kHottest:
      return "hottest";
    case FairnessTest::kColdest:
      return "coldest";
    case FairnessTest::kGroup:
      return std::string(GroupName(r.groups[f.index].group));
    case FairnessTest::kLongestColourRun:
      return "longest_colour_run";
    case FairnessTest::kLongestWithout:
      return "longest_without_" + std::string(ColourName(r.longest_without[f.index].colour));
    case FairnessTest::kRunsTest:
      return "runs_test";
    case FairnessTest::kSector:
      // The arc's size names it, so an arc of 5 pockets gives "sector_5".
      return "sector_" + std::to_string(r.sectors[f.index].size);
  }
  return {};
}

std::string FindingText(const FairnessReport& r, const Finding& f) {
  const std::string more_or_less = f.stray == Stray::kLess ? "less" : "more";
  switch (f.test) {
    case FairnessTest::kPockets:
      return "the pockets' counts are further from even than a fair wheel gives (chi-square p " +
             PValueIs(r.pockets_test.p) + ")";
    case FairnessTest::kHottest:
    case FairnessTest::kColdest: {
      // Hottest and coldest share one sentence, differing only in the pocket they read and the
      // stray's word.
      const ExtremePocket& e = f.test == FairnessTest::kHottest ? r.hottest : r.coldest;
      return "pocket " + std::to_string(e.pocket) + " comes up " + more_or_less +
             " often than a fair wheel would give (corrected p " + PValueIs(e.p_corrected.value) +
             ")";
    }
    case FairnessTest::kGroup: {
      const GroupTest& g = r.groups[f.index];
      return GroupCells(g) + " are out of balance (chi-square p " + PValueIs(g.test.p) + ")";
    }
    case FairnessTest::kLongestColourRun: {
      const RunFinding& run = r.longest_colour_run;
      return LongerRun(std::to_string(run.length) + " " + std::string(ColourName(run.colour)),
                       r.spins, run.p);
    }
    case FairnessTest::kLongestWithout: {
      const RunFinding& run = r.longest_without[f.index];
      return LongerRun(
          std::to_string(run.length) + " spins without " + std::string(ColourName(run.colour)),
          r.spins, run.p);
    }
    case FairnessTest::kRunsTest:
      return "red and black change places " + more_or_less +
             " often than on a fair wheel (runs test p " + PValueIs(r.runs_test.p) + ")";
    case FairnessTest::kSector: {
      const SectorArc& arc = r.sectors[f.index];
      return "the arc of " + std::to_string(arc.size) + " pockets from " +
             std::to_string(arc.pockets.front()) + " to " + std::to_string(arc.pockets.back()) +
             " comes up more often than a fair wheel would give (corrected p " +
             PValueIs(arc.p_corrected.value) + ", simulated)";
    }
  }
  return {};
}

std::string VerdictText(const FairnessReport& r) {
  // The sentence names r.tests and r.level_per_test as they stand; it computes neither.
  const std::string correction =
      " Each of the " + std::to_string(r.tests) + " tests is taken at 0.05 / " +
      std::to_string(r.tests) + " = " + FormatChance(r.level_per_test) +
      ", so that a fair wheel sets off any of them at most 5 % of the time.";
  // Checked before the verdict, so from 1 to 10 spins even a verdict of bias gives only this
  // warning; 0 spins goes on to the switch.
  if (TooFewToJudge(r)) {
    return std::to_string(r.spins) + (r.spins == 1 ? " spin is" : " spins are") +
           " too few for a verdict that can be trusted: each test's p-value needs 5 expected "
           "results in every cell, and even the smallest test, odd against even, needs " +
           std::to_string(kSpinsForAnyTest) + " spins. The figures below are not judged.";
  }
  switch (r.verdict) {
    case Verdict::kNothingToTest:
      return "No results from 0 to 36 to test.";
    case Verdict::kNoSignOfBias: {
      std::string text = "No sign of bias in " + std::to_string(r.spins) + " spins." + correction;
      // spins_short and spins_to_tell come from the report; the extra sentence appears only while
      // spins_short is positive.
      if (r.spins_short > 0) {
        text +=
            " That is too few to tell a small bias: seeing one pocket at 1/30 instead of "
            "1/37 takes about " +
            std::to_string(r.spins_to_tell) + " spins, " + std::to_string(r.spins_short) + " more.";
      }
      return text;
    }
    case Verdict::kBias:
      break;
  }
  std::string text;
  // Only a verdict of bias gets here: each finding of evidence of bias becomes a capitalised
  // sentence ended by a full stop, joined by single spaces, and the correction, which starts with
  // its own blank, follows.
  for (const Finding& finding : r.findings) {
    if (finding.evidence != Evidence::kOfBias) continue;
    if (!text.empty()) text += ' ';
    text += Capitalised(FindingText(r, finding));
    text += '.';
  }
  return text + correction;
}

}  // namespace tarvik
