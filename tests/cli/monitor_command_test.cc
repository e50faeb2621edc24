// tarvik-report --monitor as a user runs it: what it refuses, the text and
// the JSON of a fair file, and a biased file's alarm, bet and stake.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/run_report.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::CommandRun;
using testing::TempDir;

TEST(MonitorCommand, OptionsItRefuses) {
  TempDir dir;
  dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
  const struct {
    std::vector<std::string> args;
    std::string err_has;
  } cases[] = {
      {{"--monitor", "--ledger", "example.txt"}, "--ledger"},
      {{"--monitor", "--fairness", "example.txt"}, "--fairness"},
      {{"--monitor", "--convert", "example.txt"}, "--convert"},
      {{"--alpha", "0.01", "example.txt"}, "--alpha requires --monitor"},
      {{"--monitor", "--alpha", "0", "example.txt"}, "between 0 and 1"},
      {{"--monitor", "--alpha", "1", "example.txt"}, "between 0 and 1"},
      {{"--monitor", "--alpha", "x", "example.txt"}, "between 0 and 1"},
  };
  for (const auto& c : cases) {
    const CommandRun run = testing::RunReport(dir.path(), c.args);
    // Status 2 with nothing on standard output marks each refusal as a usage error.
    EXPECT_EQ(run.status, 2) << c.err_has;
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(MonitorCommand, TextAndJsonOfAFairFile) {
  TempDir dir;
  std::vector<int32_t> results = testing::RandomResults(11, 3000, 36);
  // Only 3000 spins are counted, and the extra result shows up as "left_out": 1 and "(1 result off
  // the wheel left out)".
  results.push_back(40);  // off the wheel: left out
  dir.WriteFile("fair.txt", testing::ResultsText(results));
  const CommandRun text = testing::RunReport(dir.path(), {"--monitor", "--all", "fair.txt"});
  ASSERT_EQ(text.status, 0) << text.err;
  // 20 is 1/alpha at the default alpha of 0.05. The fair file's e-value staying below it gives no
  // alarm and a Kelly stake of "not yet".
  for (const char* has :
       {"fair.txt\n  Monitor   3000 spins against a fair single-zero wheel, watched after every "
        "spin (1 result off the wheel left out)\n  Verdict   No sign of bias: the e-value has "
        "stayed below 20",
        "  E-value   ", "  Best bet  ", "  Kelly     not yet", "  Pockets   ", " 0: ", "36: "}) {
    EXPECT_NE(text.out.find(has), std::string::npos) << has << "\n" << text.out;
  }

  const CommandRun json =
      testing::RunReport(dir.path(), {"--monitor", "--all", "--json", "fair.txt"});
  ASSERT_EQ(json.status, 0) << json.err;
  // Parsed keeping the members' order.
  const auto f = nlohmann::ordered_json::parse(json.out)[0];
  const auto& m = f["monitor"];
  // The two figures a script reads first, first.
  EXPECT_EQ(m.begin().key(), "e_value");
  EXPECT_EQ(std::next(m.begin()).key(), "alarm_spin");
  // With no alarm, alarm_spin is null rather than absent.
  EXPECT_TRUE(m["alarm_spin"].is_null());
  EXPECT_LT(m["e_value"].get<double>(), 20);
  EXPECT_EQ(m["spins"], 3000);
  EXPECT_EQ(m["left_out"], 1);
  // Pockets 0 to 36 on the default single-zero wheel.
  EXPECT_EQ(m["pockets"].size(), 37u);
  // At the default alpha, 12 groups plus 111 more. WheelsAndLevels shows the same 123 at alpha
  // 0.01 and only 12 on the double and fair wheels.
  EXPECT_EQ(m["groups"].size(), 12u + 111u);
  EXPECT_TRUE(m["best_bet"]["kelly"].is_null());
  // Each pocket's estimated chance must lie within its own interval.
  for (const auto& p : m["pockets"]) {
    EXPECT_LE(p["interval"][0].get<double>(), p["chance"].get<double>());
    EXPECT_GE(p["interval"][1].get<double>(), p["chance"].get<double>());
  }
}

TEST(MonitorCommand, WheelsAndLevels) {
  TempDir dir;
  dir.WriteFile("fair.txt", testing::ResultsText(testing::RandomResults(5, 500, 36)));
  const struct {
    std::vector<std::string> args;
    size_t pockets, groups;
    double alpha;
  } cases[] = {
      {{"--wheel", "double"}, 37, 12, 0.05},
      {{"--wheel", "fair"}, 36, 12, 0.05},
      {{"--alpha", "0.01"}, 37, 123, 0.01},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--monitor", "--json", "fair.txt"};
    // The case's options go before the fixed ones, so the file name stays last.
    args.insert(args.begin(), c.args.begin(), c.args.end());
    const CommandRun run = testing::RunReport(dir.path(), args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto m = nlohmann::json::parse(run.out)[0]["monitor"];
    EXPECT_EQ(m["pockets"].size(), c.pockets);
    EXPECT_EQ(m["groups"].size(), c.groups);
    // The alpha in the JSON is the one passed, or 0.05 by default.
    EXPECT_EQ(m["alpha"].get<double>(), c.alpha);
  }
}

TEST(MonitorCommand, ABiasedFileRaisesTheAlarmAndNamesItsBet) {
  TempDir dir;
  // These results are made to favour pocket 17, which the driver and best-bet checks below expect.
  dir.WriteFile("biased.txt", testing::ResultsText(testing::BiasedResults(2, 8000, 17, 12)));
  const CommandRun run =
      testing::RunReport(dir.path(), {"--monitor", "--all", "--json", "biased.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto m = nlohmann::json::parse(run.out)[0]["monitor"];
  // A number here means the e-value crossed 1/alpha at that spin.
  ASSERT_TRUE(m["alarm_spin"].is_number());
  EXPECT_GT(m["e_value"].get<double>(), 20);
  // Cells are named as strings, so pocket 17 is "17".
  EXPECT_EQ(m["driver"]["cell"], "17");
  EXPECT_EQ(m["best_bet"]["cell"], "17");
  // A positive lower end of the edge goes with a positive Kelly fraction, printed in the text as a
  // percentage of the bankroll.
  EXPECT_GT(m["best_bet"]["edge_low"].get<double>(), 0);
  EXPECT_GT(m["best_bet"]["kelly"].get<double>(), 0);
  const CommandRun text = testing::RunReport(dir.path(), {"--monitor", "--all", "biased.txt"});
  EXPECT_NE(text.out.find("  Verdict   Bias: the e-value reached 20 (1/alpha) at spin "),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Best bet  pocket 17: edge +"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("% of the bankroll on it"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace tarvik
