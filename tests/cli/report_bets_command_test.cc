// tarvik-report --bet, --wheel and --zero-rule as a user runs them: the bets
// refused with their reason, ledgers worked out by hand, the summary's and
// the comparison's figures for bets, and the pockets a file may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/systems/betting_system.h"
#include "tests/cli/run_report.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::CommandRun;
using testing::TempDir;

CommandRun RunReport(const TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {"--luck", "0"});
  return testing::RunReport(dir.path(), args);
}

size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& a : args) joined += a + " ";
  return joined;
}

TEST(ReportBetsCommand, RefusesWhatCannotBePlayedWithItsReason) {
  TempDir dir;
  dir.WriteFile("a.txt", "20-05-17\n");
  const struct {
    std::vector<std::string> args;
    std::string err_has;
  } cases[] = {
      {{"--system", "flat", "--bet", "17-19"},
       "--bet 17-19 is not a bet: 17 and 19 are not side by side"},
      {{"--system", "flat", "--bet", "red*0"}, "--bet red*0 is not a bet"},
      {{"--system", "flat", "--bet", "00"}, "--bet 00 is not a bet"},
      {{"--system", "flat", "--bet", "tiers", "--wheel", "double"}, "single-zero wheel only"},
      {{"--bet", "red"}, "--bet needs a --system other than triangular"},
      {{"--system", "triangular", "--bet", "dozen1"}, "--bet needs a --system other than"},
      {{"--zero-rule", "la-partage"}, "--zero-rule needs a --system other than triangular"},
      {{"--system", "flat", "--zero-rule", "half"}, "--zero-rule"},
      {{"--system", "flat", "--bet", "red", "--side", "black"}, "--side excludes --bet"},
      {{"--fairness", "--bet", "red"}, "--bet excludes --fairness"},
      {{"--convert", "--zero-rule", "en-prison"}, "--zero-rule excludes --convert"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("a.txt");
    SCOPED_TRACE(Joined(args));
    const CommandRun run = testing::RunReport(dir.path(), args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.err), 2u) << "one line and the usage hint";
    EXPECT_EQ(run.out, "");
  }
}

// Martingale on the split 17-20 and the first dozen, a chip on each per
// unit of stake. Over 20, 5, 17, 13, 0, 19 the nets per unit are +17 - 1,
// +2 - 1, +17 - 1, then -2 three times (13 and 19 are in neither, 0 loses
// both): the stake stays 2 while it wins and then doubles, 2, 4, 8.
TEST(ReportBetsCommand, LedgerOfASplitAndADozenByHand) {
  TempDir dir;
  dir.WriteFile("a.txt", "20-05-17-13-0-19\n");
  const CommandRun run = RunReport(
      dir, {"--ledger", "--system", "martingale", "--bet", "17-20", "--bet", "dozen1", "a.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "system,spin,result,colour,bets,stake,outcome,balance,level,end\n"
            "martingale,1,20,black,17-20 dozen1,2,won,16,1,\n"
            "martingale,2,5,red,17-20 dozen1,2,won,17,1,\n"
            "martingale,3,17,black,17-20 dozen1,2,won,33,1,\n"
            "martingale,4,13,black,17-20 dozen1,2,lost,31,2,\n"
            "martingale,5,0,zero,17-20 dozen1,4,lost,27,4,\n"
            "martingale,6,19,red,17-20 dozen1,8,lost,19,8,results used up\n");

  // The same session's summary and JSON: the expected loss is the
  // turnover, 20, times 1/37.
  const std::vector<std::string> args = {"--system", "martingale", "--bet", "17-20",
                                         "--bet",    "dozen1",     "a.txt"};
  const CommandRun text = RunReport(dir, args);
  ASSERT_EQ(text.status, 0) << text.err;
  for (const std::string line : {
           "  System    martingale on 17-20 dozen1; no table rule\n",
           "  Spins     6: 3 won, 3 lost, 0 neither\n",
           "  Expected  loss 0.54 on a single-zero wheel (turnover x 1/37); the session's "
           "result 19\n",
       }) {
    EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
  }
  std::vector<std::string> json_args = args;
  json_args.insert(json_args.begin(), "--json");
  const nlohmann::json file = nlohmann::json::parse(RunReport(dir, json_args).out)[0];
  EXPECT_EQ(file["bets"], "17-20 dozen1");
  EXPECT_EQ(file["zero_rule"], "none");
  EXPECT_FALSE(file.contains("side"));
  EXPECT_EQ(file["stake"]["turnover"], 20);
  EXPECT_NEAR(file["expected_loss"].get<double>(), 20.0 / 37, 1e-12);
  EXPECT_NEAR(file["house_edge"].get<double>(), 1.0 / 37, 1e-15);
}

// The zero rules on flat's even chance, a zero at a time. La partage gives
// half of a stake of 2 back; en prison holds a stake of 1, which 5 (red)
// frees without a win and a second zero loses, and the spin that settles a
// prisoner places nothing.
TEST(ReportBetsCommand, ZeroRulesOnTheEvenChanceByHand) {
  TempDir dir;
  dir.WriteFile("a.txt", "0-05-0-0-20\n");
  const struct {
    std::vector<std::string> args;
    std::string ledger;
  } cases[] = {
      {{"--zero-rule", "la-partage", "--unit", "2"},
       "flat,1,0,zero,red,2,lost,-1,1,\n"
       "flat,2,5,red,red,2,won,1,1,\n"
       "flat,3,0,zero,red,2,lost,0,1,\n"
       "flat,4,0,zero,red,2,lost,-1,1,\n"
       "flat,5,20,black,red,2,lost,-3,1,results used up\n"},
      {{"--zero-rule", "en-prison", "--bet", "red"},
       "flat,1,0,zero,red,1,prison,-1,1,\n"
       "flat,2,5,red,red,0,neither,0,1,\n"
       "flat,3,0,zero,red,1,prison,-1,1,\n"
       "flat,4,0,zero,red,0,lost,-1,1,\n"
       "flat,5,20,black,red,1,lost,-2,1,results used up\n"},
      // Other bets lose on a zero whatever the rule; the dozen is settled
      // at once while red waits.
      {{"--zero-rule", "en-prison", "--bet", "red", "--bet", "dozen1"},
       "flat,1,0,zero,red dozen1,2,prison,-2,1,\n"
       "flat,2,5,red,red dozen1,0,lost,-1,1,\n"
       "flat,3,0,zero,red dozen1,2,prison,-3,1,\n"
       "flat,4,0,zero,red dozen1,0,lost,-3,1,\n"
       "flat,5,20,black,red dozen1,2,lost,-5,1,results used up\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--ledger", "--system", "flat"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("a.txt");
    SCOPED_TRACE(Joined(args));
    const CommandRun run = RunReport(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "system,spin,result,colour,bets,stake,outcome,balance,level,end\n" + c.ledger);
  }
}

// The house edge of the expected loss follows the bets, the wheel and the
// zero rule.
TEST(ReportBetsCommand, ExpectedLossTakesTheEdgeOfTheBets) {
  TempDir dir;
  dir.WriteFile("a.txt", "20-05-17-13-19\n");  // no zero, for the fair wheel
  const struct {
    std::vector<std::string> args;
    std::string wheel, edge;
  } cases[] = {
      {{"--bet", "tiers"}, "single-zero", "1/37"},
      {{"--bet", "red"}, "single-zero", "1/37"},
      {{"--zero-rule", "la-partage"}, "single-zero", "1/74"},
      {{"--zero-rule", "en-prison"}, "single-zero", "19/1369"},
      {{"--bet", "dozen2", "--wheel", "double"}, "double-zero", "2/38"},
      {{"--bet", "0-00-1-2-3", "--wheel", "double"}, "double-zero", "3/38"},
      {{"--bet", "column3", "--wheel", "triple"}, "triple-zero", "3/39"},
      {{"--bet", "17", "--wheel", "fair"}, "wheel without a zero", "0"},
      {{"--wheel", "triple"}, "triple-zero", "3/39"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--system", "flat"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("a.txt");
    SCOPED_TRACE(Joined(args));
    const CommandRun run = RunReport(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string wheel = c.wheel.starts_with("wheel") ? c.wheel : c.wheel + " wheel";
    EXPECT_NE(run.out.find(" on a " + wheel + " (turnover x " + c.edge + "); "), std::string::npos)
        << run.out;
  }
}

TEST(ReportBetsCommand, CompareAndLedgerPlayEverySystemButTriangularOnTheBets) {
  TempDir dir;
  dir.WriteFile("a.txt", "20-05-17-13-0-19\n");
  const CommandRun text = RunReport(dir, {"--compare", "--bet", "tiers", "a.txt"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with(
      "a.txt: 6 results; every system but triangular bets tiers; no table rule\n"))
      << text.out;
  EXPECT_EQ(Lines(text.out), 1 + 1 + 7 + 1u) << text.out;
  EXPECT_EQ(text.out.find("\n  triangular "), std::string::npos);
  EXPECT_NE(text.out.find("  system      spins  won  lost  neither  turnover"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("(expected loss: turnover x 1/37 on a single-zero wheel"),
            std::string::npos);

  const CommandRun json = RunReport(dir, {"--compare", "--json", "--bet", "tiers", "a.txt"});
  const nlohmann::json file = nlohmann::json::parse(json.out)[0];
  EXPECT_EQ(file["bets"], "tiers");
  ASSERT_EQ(file["systems"].size(), kAllSystems.size() - 1);
  for (const nlohmann::json& system : file["systems"]) {
    // Tiers places 6 chips a unit of stake.
    EXPECT_EQ(system["stake"]["turnover"].get<int64_t>() % 6, 0) << system["system"];
    EXPECT_NEAR(system["expected_loss"].get<double>(),
                system["stake"]["turnover"].get<double>() / 37, 1e-9);
  }

  const CommandRun ledger = RunReport(dir, {"--ledger", "--compare", "--bet", "tiers", "a.txt"});
  ASSERT_EQ(ledger.status, 0);
  EXPECT_EQ(Lines(ledger.out), 1 + 7 * 6u);
  // Flat on tiers: 20 and 19 are in none of its splits, 5, 17 and 13 are.
  EXPECT_NE(ledger.out.find("\nflat,1,20,black,tiers,6,lost,-6,1,\n"
                            "flat,2,5,red,tiers,6,won,6,1,\n"),
            std::string::npos)
      << ledger.out;
}

// Luck, the chance of the limit and the odds of each end, for bets: the
// chains follow the spin's nets on the bets exactly, and luck plays random
// sessions on them.
TEST(ReportBetsCommand, ChancesOfBetsAreExactAndLuckPlaysThem) {
  TempDir dir;
  dir.WriteFile("a.txt", "20-05-17-13-0-19\n");
  const std::vector<std::string> odds_args = {"--luck",        "300",    "--system",   "martingale",
                                              "--bet",         "dozen1", "--bankroll", "20",
                                              "--take-profit", "10",     "a.txt"};
  const CommandRun text = testing::RunReport(dir.path(), odds_args);
  ASSERT_EQ(text.status, 0) << text.err;
  for (const std::string line : {
           "  Odds      of a session of 6 spins under these rules on a fair single-zero wheel, "
           "exact\n",
           "  Luck      against 300 random sessions of 6 spins on a fair single-zero wheel",
       }) {
    EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
  }
  std::vector<std::string> json_args = odds_args;
  json_args.insert(json_args.begin(), "--json");
  const nlohmann::json file =
      nlohmann::json::parse(testing::RunReport(dir.path(), json_args).out)[0];
  EXPECT_EQ(file["odds"]["method"], "exact");
  EXPECT_EQ(file["luck"]["sessions"], 300);
  double total = 0;
  for (const auto& [end, chance] : file["odds"]["ends"].items())
    total += chance["value"].get<double>();
  EXPECT_NEAR(total, 1.0, 1e-12);
  // Martingale on a dozen from a stake of 1: its first spin loses, or it
  // wins 2; 3 losses from the start take the bankroll of 20 past 1 + 2 + 4.
  EXPECT_GT(file["odds"]["ends"]["ruined"]["value"].get<double>(), 0.0);

  // A stake of 4 comes after two losses in a row, so within 6 spins it is
  // placed unless spins 1 to 5 hold no two losses in a row; a dozen loses
  // with chance 25/37 on a single-zero wheel. By the spins' last outcome:
  double after_win = 1, after_loss = 0;  // no two losses in a row so far
  for (int spin = 1; spin <= 5; ++spin) {
    const double total_so_far = after_win + after_loss;
    after_loss = after_win * 25.0 / 37.0;
    after_win = total_so_far * 12.0 / 37.0;
  }
  const double expected = 1 - (after_win + after_loss);
  const nlohmann::json risk =
      nlohmann::json::parse(RunReport(dir, {"--json", "--system", "martingale", "--bet", "dozen1",
                                            "--table-limit", "4", "a.txt"})
                                .out)[0]["risk"];
  EXPECT_EQ(risk["method"], "exact");
  EXPECT_NEAR(risk["chance"].get<double>(), expected, 1e-12) << risk;
}

// Bets are settled by the pocket that came: a number the window's rules read
// that no pocket of the wheel has stops the file with its spin.
TEST(ReportBetsCommand, AResultThatIsNoPocketStopsTheFile) {
  TempDir dir;
  dir.WriteFile("a.txt", "20-05-37-13\n");
  const CommandRun run =
      RunReport(dir, {"--system", "flat", "--bet", "red", "--wheel", "double", "a.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("a.txt: result 37 of spin 3 is not a pocket of the double-zero wheel"),
            std::string::npos)
      << run.err;
  // The results reach the replay checked, a block at a time: a short
  // file's ledger stops before its first row.
  const CommandRun ledger =
      RunReport(dir, {"--ledger", "--system", "flat", "--bet", "red", "a.txt"});
  EXPECT_EQ(ledger.status, 1);
  EXPECT_EQ(ledger.out, "system,spin,result,colour,bets,stake,outcome,balance,level,end\n");
  EXPECT_NE(ledger.err.find("a.txt: result 37 of spin 3 is not a pocket of the single-zero wheel"),
            std::string::npos)
      << ledger.err;
  // Without --bet the window's way stays: 37 is played as it plays it.
  EXPECT_EQ(RunReport(dir, {"--system", "flat", "a.txt"}).status, 0);
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

// The plain format reads 00 and 000 as the pockets of a wheel that has
// them, once bets can tell them from 0; a zero the wheel has not stops the
// file at its place.
TEST(ReportBetsCommand, PlainFormatReadsTheZerosOfTheWheel) {
  TempDir dir;
  dir.WriteFile("a.txt", "00, 5, 000, 0\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out_has, err_has;
  } cases[] = {
      {{"--ledger", "--bet", "0-00-000", "--wheel", "triple"},
       0,
       "flat,1,00,zero,0-00-000,1,won,11,1,\n"
       "flat,2,5,red,0-00-000,1,lost,10,1,\n"
       "flat,3,000,zero,0-00-000,1,won,21,1,\n"
       "flat,4,0,zero,0-00-000,1,won,32,1,results used up\n",
       ""},
      {{"--bet", "red", "--wheel", "double"},
       1,
       "",
       "a.txt: line 1, column 8: 000 is not a pocket of a double-zero wheel"},
      {{"--bet", "red"},
       1,
       "",
       "a.txt: line 1, column 8: 000 is not a pocket of a single-zero wheel"},
      // Without bets every zero is 0, as the even chance loses on each alike.
      {{"--ledger", "--wheel", "triple"}, 0, "flat,3,0,zero,red,1,zero,-1,1,\n", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--format", "plain", "--system", "flat"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("a.txt");
    SCOPED_TRACE(Joined(args));
    const CommandRun run = RunReport(dir, args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.out.find(c.out_has), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
  }
  // On a single-zero wheel 00 stays 0.
  dir.WriteFile("b.txt", "00, 5\n");
  const CommandRun single =
      RunReport(dir, {"--ledger", "--format", "plain", "--system", "flat", "--bet", "0", "b.txt"});
  ASSERT_EQ(single.status, 0) << single.err;
  EXPECT_NE(single.out.find("\nflat,1,0,zero,0,1,won,35,1,\n"), std::string::npos) << single.out;
}

}  // namespace
}  // namespace tarvik
