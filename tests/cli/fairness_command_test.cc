// tarvik-report --fairness as a user runs it: the text, the JSON, what it
// leaves out, what it refuses, and a biased file flagged at the spins the
// power table asks for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/fairness/fairness.h"
#include "tests/cli/run_report.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::CommandRun;
using testing::TempDir;

// Each refused combination must exit with status 2, print nothing on standard output, and name the
// reason on standard error; the double-zero wheel is refused because only a single-zero wheel is
// judged.
TEST(FairnessCommand, OptionsItRefuses) {
  TempDir dir;
  dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
  const struct {
    std::vector<std::string> args;
    std::string err_has;
  } cases[] = {
      {{"--fairness", "--ledger", "example.txt"}, "--ledger excludes --fairness"},
      {{"--fairness", "--convert", "example.txt"}, "--convert excludes --fairness"},
      {{"--fairness", "--wheel", "double", "example.txt"}, "single-zero"},
  };
  for (const auto& c : cases) {
    const CommandRun run = testing::RunReport(dir.path(), c.args);
    EXPECT_EQ(run.status, 2) << c.err_has;
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(FairnessCommand, TextAndJsonOfAFairFile) {
  TempDir dir;
  std::vector<int32_t> results = testing::RandomResults(11, 2000, 36);
  // 40 and 99 are off the 37-pocket wheel, so the report counts 2000 spins and 2 results left out.
  results.push_back(40);  // off the wheel: left out
  results.push_back(99);
  dir.WriteFile("fair.txt", testing::ResultsText(results));
  const CommandRun text = testing::RunReport(dir.path(), {"--fairness", "fair.txt"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.err, "");
  // 2000 spins over 37 pockets expect 54.05 each, and the chi-square below has 37 − 1 = 36 degrees
  // of freedom.
  for (const char* has :
       {"fair.txt\n  Fairness  2000 spins against a fair single-zero wheel (2 results off the "
        "wheel left out)\n  Verdict   No sign of bias in 2000 spins. Each of the 16 tests",
        "  Pockets   expected 54.05 each; chi-square ", "  Hottest   ", "  Coldest   ",
        "  Groups    red ", "  Runs      longest of one colour ", "runs test of red and black",
        "  Sectors   most frequent arc of 5 (", "  Power     ", "1/30"}) {
    EXPECT_NE(text.out.find(has), std::string::npos) << has << "\n" << text.out;
  }

  const CommandRun json = testing::RunReport(dir.path(), {"--fairness", "--json", "fair.txt"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto all = nlohmann::json::parse(json.out);
  ASSERT_EQ(all.size(), 1u);
  const auto& f = all[0];
  EXPECT_EQ(f["spins"], 2000);
  EXPECT_EQ(f["left_out"], 2);
  EXPECT_EQ(f["pockets"]["counts"].size(), 37u);
  EXPECT_EQ(f["pockets"]["degrees"], 36);
  // The hottest pocket's corrected p is marked exact; the sectors' is not, and carries instead a
  // 95% interval of two bounds.
  EXPECT_TRUE(f["hottest"]["p_corrected"]["exact"]);
  EXPECT_FALSE(f["sectors"][0]["p_corrected"]["exact"]);
  EXPECT_EQ(f["sectors"][0]["p_corrected"]["interval95"].size(), 2u);
  EXPECT_EQ(f["groups"].size(), 5u);
  EXPECT_EQ(f["runs"]["longest_without"].size(), 3u);
  EXPECT_EQ(f["power"]["rows"].size(), 3u);
  EXPECT_EQ(f["verdict"]["findings"].size(), 0u);
  // Every p-value a fraction from 0 to 1.
  for (const double p :
       {f["pockets"]["p"].get<double>(), f["hottest"]["p_alone"].get<double>(),
        f["hottest"]["p_corrected"]["p"].get<double>(),
        f["coldest"]["p_corrected"]["p"].get<double>(), f["runs"]["runs_test"]["p"].get<double>(),
        f["runs"]["longest_colour"]["p"].get<double>(),
        f["sectors"][2]["p_corrected"]["p"].get<double>()}) {
    EXPECT_GE(p, 0.0);
    EXPECT_LE(p, 1.0);
  }
}

TEST(FairnessCommand, FlagsAPocketAt1In30AtTheSpinsThePowerTableAsks) {
  // The file has exactly as many spins as the third row of the power table for 16 tests gives for
  // a verdict; at that length pocket 17 must be the hottest, and it must be the first finding.
  const int64_t spins = SpinsToSeeBias(16)[2].verdict;
  TempDir dir;
  dir.WriteFile("biased.txt", testing::ResultsText(
                                  testing::BiasedResults(2, static_cast<size_t>(spins), 17, 30)));
  const CommandRun run =
      testing::RunReport(dir.path(), {"--fairness", "--all", "--json", "biased.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A single file is given, so the report is the first and only element of the JSON array.
  const auto f = nlohmann::json::parse(run.out)[0];
  EXPECT_EQ(f["spins"], spins);
  EXPECT_EQ(f["hottest"]["pocket"], 17);
  EXPECT_EQ(f["verdict"]["findings"][0]["test"], "hottest");
  // rfind with position 0 only tests whether the verdict's text begins with this sentence.
  EXPECT_EQ(f["verdict"]["text"].get<std::string>().rfind("Pocket 17 comes up more often", 0), 0u)
      << f["verdict"]["text"];
}

}  // namespace
}  // namespace tarvik
