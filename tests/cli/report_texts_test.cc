// What a player reads of tarvik-report: chances without exponents and with
// as many digits in every table, the options it refuses and why, values off
// the wheel, figures past 64 bits, and the fairness verdict on few spins.
#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_report.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::CommandRun;
using testing::TempDir;

CommandRun RunReport(const TempDir& dir, const std::vector<std::string>& args) {
  return testing::RunReport(dir.path(), args);
}

std::string Joined(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) joined += arg + " ";
  return joined;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A number written with an exponent, as "2.15582e-11" or "1e+05".
const std::regex kExponent(R"([0-9]\.?[0-9]*e[-+]?[0-9])");

// The significant digits of a figure written in decimals.
int SignificantDigits(const std::string& figure) {
  std::string digits;
  for (const char c : figure) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
}

TEST(ReportTexts, UnknownOptionsAndHelpSpeakPlainly) {
  TempDir dir;
  const CommandRun bogus = RunReport(dir, {"--bogus", "example.txt"});
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.err.substr(0, bogus.err.find('\n')), "tarvik-report: unknown option --bogus");

  const CommandRun help = RunReport(dir, {"--help"});
  ASSERT_EQ(help.status, 0);
  for (const std::string& line : LinesOf(help.out)) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  // Wrapped, not cut: every option and its words are still there.
  for (const char* word : {"--estimate-sessions", "--fairness", "labouchere,oscar}",
                           "2000 for each", "CR LF line ends", "Writes nothing to disk."}) {
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  }
}

// Options that would change nothing of what is printed are refused with a
// message, not ignored; a unit the replay cannot place is refused too.
TEST(ReportTexts, OptionsThatWouldDoNothingOrCannotBePlayedAreRefused) {
  TempDir dir;
  dir.WriteFile("example.txt", "15-04-0-32-19-01-03-02-04\n");
  dir.WriteFile("one.txt", "15\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err_has;
    std::string file = "example.txt";
  } cases[] = {
      {{"--fairness", "--compare"}, 2, "--fairness"},
      {{"--fairness", "--system", "flat"}, 2, "--fairness"},
      {{"--fairness", "--bankroll", "100"}, 2, "--fairness"},
      {{"--fairness", "--table-limit", "100"}, 2, "--fairness"},
      {{"--convert", "--system", "flat"}, 2, "--convert"},
      {{"--convert", "--luck", "5"}, 2, "--convert"},
      {{"--convert", "--table-limit", "5"}, 2, "--convert"},
      {{"--convert", "--seed", "5"}, 2, "--convert"},
      // What they do read still goes.
      {{"--fairness", "--seed", "5", "--all"}, 0, ""},
      {{"--convert", "--all"}, 0, ""},
      // 2^60 is past every first stake; labouchere's is 5 units.
      {{"--unit", "1152921504606846976"}, 2, "--unit 1152921504606846976 is too large to play"},
      // The largest units place the first stake; later ones may pass 2^60.
      {{"--unit", "1152921504606846975", "--luck", "0"}, 0, "", "one.txt"},
      {{"--system", "labouchere", "--unit", "230584300921369396"}, 2, "labouchere's first stake"},
      {{"--system", "labouchere", "--unit", "230584300921369395", "--luck", "0"}, 0, "", "one.txt"},
      {{"--compare", "--unit", "230584300921369396"}, 2, "labouchere's first stake"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(c.file);
    SCOPED_TRACE(Joined(args));
    const CommandRun run = RunReport(dir, args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
    }
  }
}

// Every chance in the text is written in plain decimals with 4 significant
// digits, "< 0.0001 %" below that, and an estimate's bound of no hits at all
// is 0 %; the "*" of an estimate is told right under the table.
TEST(ReportTexts, ChancesReadWithoutExponentsAndWithAsManyDigitsEverywhere) {
  TempDir dir;
  dir.WriteFile("evening.txt", testing::ResultsText(testing::RandomResults(11, 250, 36)));
  const std::vector<std::vector<std::string>> commands = {
      // dalembert's chance of a stake of 100 in 250 spins is about 4e-9.
      {"--compare", "--luck", "0", "--table-limit", "100", "evening.txt"},
      {"--compare", "--luck", "0", "--bankroll", "300", "--take-profit", "50", "evening.txt"},
      {"--system", "labouchere", "--luck", "0", "--table-limit", "100000", "--chain-states", "1",
       "--estimate-sessions", "100", "evening.txt"},
      {"--system", "martingale", "--luck", "0", "--bankroll", "1000", "evening.txt"},
  };
  const std::regex chance(R"((< )?([0-9.]+) %)");
  bool tiny = false, zero_bound = false;
  for (const auto& args : commands) {
    SCOPED_TRACE(Joined(args));
    const CommandRun run = RunReport(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::regex_search(run.out, kExponent)) << run.out;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), chance);
         it != std::sregex_iterator(); ++it) {
      const std::string figure = (*it)[2];
      if ((*it)[1].matched) {
        EXPECT_EQ(figure, "0.0001");
        tiny = true;
      } else if (figure != "0" && figure != "100" && figure != "95") {  // "95 % interval"
        EXPECT_EQ(SignificantDigits(figure), 4) << it->str() << " in " << run.out;
      }
    }
    zero_bound |= run.out.find("95 % interval 0 % to ") != std::string::npos;
    if (run.out.find("%*") != std::string::npos) {
      // The explanation follows the table's last row.
      const std::vector<std::string> lines = LinesOf(run.out);
      size_t last_star = 0;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("%*") != std::string::npos) last_star = i;
      }
      ASSERT_LT(last_star + 1, lines.size());
      EXPECT_EQ(lines[last_star + 1].rfind("  *: an estimate from ", 0), 0u) << run.out;
    }
  }
  EXPECT_TRUE(tiny) << "dalembert's chance of 100 should read < 0.0001 %";
  EXPECT_TRUE(zero_bound) << "an estimate of no hits should have the bound 0 %";

  // The JSON keeps the numbers as numbers.
  const nlohmann::json json = nlohmann::json::parse(
      RunReport(dir, {"--json", "--compare", "--luck", "0", "--table-limit", "100", "evening.txt"})
          .out);
  for (const nlohmann::json& system : json[0]["systems"]) {
    EXPECT_TRUE(system["risk"]["chance"].is_number());
  }
}

TEST(ReportTexts, FairnessPValuesReadWithoutExponents) {
  TempDir dir;
  dir.WriteFile("biased.txt", testing::ResultsText(testing::BiasedResults(5, 3000, 17, 6)));
  const CommandRun run = RunReport(dir, {"--fairness", "biased.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::regex_search(run.out, kExponent)) << run.out;
  EXPECT_NE(run.out.find("p < 0.000001"), std::string::npos) << run.out;
}

// A value above 36, which the window's rules can read ("99") and the window
// plays as it is, is counted and told, as the window tells it.
TEST(ReportTexts, ResultsAbove36AreCountedAndWarnedOf) {
  TempDir dir;
  dir.WriteFile("off.txt", "99-15-40-0-77-\n");
  dir.WriteFile("on.txt", "32-15-0-19-\n");
  const std::string warning = "off.txt: 3 results above 36 played as in the window\n";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--luck", "0", "off.txt"},
                                             {"--ledger", "off.txt"},
                                             {"--json", "--luck", "0", "off.txt"}}) {
    SCOPED_TRACE(Joined(args));
    const CommandRun run = RunReport(dir, args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, warning);
  }
  const nlohmann::json json =
      nlohmann::json::parse(RunReport(dir, {"--json", "--luck", "0", "off.txt", "on.txt"}).out);
  EXPECT_EQ(json[0]["results_above_36"], 3);
  EXPECT_FALSE(json[1].contains("results_above_36"));
  EXPECT_EQ(RunReport(dir, {"--luck", "0", "on.txt"}).err, "");
}

// A martingale through 70 zeros leaves 64 bits at spin 61: --compare shows
// it up to there and marks it, and reports the other systems whole; its
// level past 2^60, where its counter stops, reads "out of range".
TEST(ReportTexts, ASystemPast64BitsIsMarkedAndTheOthersReported) {
  TempDir dir;
  std::string zeros;
  for (int i = 0; i < 70; ++i) zeros += "00-";
  dir.WriteFile("zeros.txt", zeros + "\n");
  const CommandRun text = RunReport(dir, {"--compare", "--luck", "100", "zeros.txt"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const std::string& line : LinesOf(text.out)) {
    if (line.rfind("  martingale ", 0) == 0) {
      EXPECT_NE(line.find("out of 64-bit range at spin 61"), std::string::npos) << line;
    } else if (line.rfind("  flat ", 0) == 0 || line.rfind("  oscar ", 0) == 0) {
      EXPECT_NE(line.find("results used up after spin 70"), std::string::npos) << line;
    }
  }
  const nlohmann::json json = nlohmann::json::parse(
      RunReport(dir, {"--json", "--compare", "--luck", "100", "zeros.txt"}).out);
  const nlohmann::json& systems = json[0]["systems"];
  ASSERT_EQ(systems.size(), 8u);
  EXPECT_EQ(systems[2]["system"], "martingale");
  EXPECT_EQ(systems[2]["end"]["how"], "out of 64-bit range");
  EXPECT_EQ(systems[2]["end"]["out_of_range_at_spin"], 61);
  EXPECT_EQ(systems[2]["spins"], 60);
  EXPECT_FALSE(systems[2].contains("luck"));
  EXPECT_EQ(systems[1]["spins"], 70);
  EXPECT_TRUE(systems[1].contains("luck"));

  // One system alone still fails the file, and the ledger says where the
  // rows it printed stop.
  const CommandRun ledger = RunReport(dir, {"--ledger", "--system", "martingale", "zeros.txt"});
  EXPECT_EQ(ledger.status, 1);
  EXPECT_NE(ledger.err.find("zeros.txt: the figures leave the 64-bit range at spin 61; the ledger "
                            "printed stops after spin 60\n"),
            std::string::npos)
      << ledger.err;

  // Capped at the table, the martingale plays on; its level column says
  // where it is no longer the level (2^59 is, at spin 59).
  const CommandRun capped = RunReport(dir, {"--ledger", "--system", "martingale", "--table-limit",
                                            "100", "--at-limit", "cap", "zeros.txt"});
  ASSERT_EQ(capped.status, 0) << capped.err;
  const std::vector<std::string> rows = LinesOf(capped.out);
  ASSERT_EQ(rows.size(), 71u);
  EXPECT_EQ(rows[59], "martingale,59,0,zero,red,100,zero,-5327,576460752303423488,");
  for (size_t spin = 60; spin <= 70; ++spin) {
    EXPECT_NE(rows[spin].find(",out of range,"), std::string::npos) << rows[spin];
  }
  const CommandRun summary =
      RunReport(dir, {"--luck", "0", "--system", "martingale", "--table-limit", "100", "--at-limit",
                      "cap", "zeros.txt"});
  EXPECT_NE(summary.out.find("  Level     final out of range; lowest 1; highest out of range\n"),
            std::string::npos)
      << summary.out;
  // The luck table's level row, and the JSON's levels (null: no number there
  // is the level).
  const CommandRun lucky =
      RunReport(dir, {"--luck", "100", "--system", "martingale", "--table-limit", "100",
                      "--at-limit", "cap", "zeros.txt"});
  ASSERT_EQ(lucky.status, 0) << lucky.err;
  const size_t level_row = lucky.out.find("largest |level|");
  ASSERT_NE(level_row, std::string::npos) << lucky.out;
  const std::string luck_line =
      lucky.out.substr(level_row, lucky.out.find('\n', level_row) - level_row);
  EXPECT_NE(luck_line.find("largest |level|  out of range "), std::string::npos) << luck_line;
  EXPECT_EQ(luck_line.find("1152921504606846976"), std::string::npos) << luck_line;
  const nlohmann::json levels = nlohmann::json::parse(
      RunReport(dir, {"--json", "--luck", "100", "--system", "martingale", "--table-limit", "100",
                      "--at-limit", "cap", "zeros.txt"})
          .out)[0]["level"];
  EXPECT_TRUE(levels["final"].is_null()) << levels;
  EXPECT_EQ(levels["lowest"], 1) << levels;
  EXPECT_TRUE(levels["highest"].is_null()) << levels;
  // So does the table over several files, in its level columns.
  const CommandRun table = RunReport(dir, {"--luck", "0", "--system", "martingale", "--table-limit",
                                           "100", "--at-limit", "cap", "zeros.txt", "zeros.txt"});
  for (const char* row : {"\nzeros.txt ", "\nall files "}) {
    const size_t at = table.out.rfind(row);
    ASSERT_NE(at, std::string::npos) << table.out;
    const std::string line = table.out.substr(at + 1, table.out.find('\n', at + 1) - at - 1);
    EXPECT_NE(line.find("  1  out of range  "), std::string::npos) << line;
  }
}

// Fewer spins than even the smallest test needs give no verdict to trust;
// a session of one colour holds the one run expected.
TEST(ReportTexts, FairnessOnFewSpinsSaysItsVerdictCannotBeTrusted) {
  TempDir dir;
  // Nine spins gathered in the zero's sector, which its arc test took for
  // a bias.
  dir.WriteFile("nine.txt", "15-04-0-32-19-01-03-02-04\n");
  dir.WriteFile("eleven.txt", "15-04-0-32-19-01-03-02-04-21-02\n");
  const CommandRun nine = RunReport(dir, {"--fairness", "nine.txt"});
  ASSERT_EQ(nine.status, 0);
  EXPECT_NE(nine.out.find("  Verdict   9 spins are too few for a verdict that can be trusted"),
            std::string::npos)
      << nine.out;
  EXPECT_EQ(nine.out.find("comes up more often"), std::string::npos) << nine.out;
  const nlohmann::json json =
      nlohmann::json::parse(RunReport(dir, {"--fairness", "--json", "nine.txt", "eleven.txt"}).out);
  EXPECT_EQ(json[0]["verdict"]["trusted"], false);
  EXPECT_EQ(json[0]["verdict"]["spins_needed"], 11);
  EXPECT_TRUE(json[0]["verdict"]["findings"].empty());
  EXPECT_FALSE(json[1]["verdict"].contains("trusted"));
  EXPECT_EQ(json[1]["verdict"]["text"].get<std::string>().find("too few for a verdict"),
            std::string::npos);

  dir.WriteFile("red.txt", "01-03-05-07-09-12-14-16-18-19-21-23-25-27-30-32-34-36\n");
  const CommandRun red = RunReport(dir, {"--fairness", "red.txt"});
  EXPECT_NE(red.out.find("(zeros left out): 1 run, expected 1.0, z = 0.00, p = 1\n"),
            std::string::npos)
      << red.out;
}

}  // namespace
}  // namespace tarvik
