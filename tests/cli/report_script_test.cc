// tarvik-report with players' scripts (--system PATH.lua): a script of a
// built-in system reports the built-in's figures and ledger; scripts join
// --compare; the JSON marks a script's odds as estimates; the same seed
// gives the same report; and a script's error exits with status 2, its
// message on standard error and nothing on standard output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_report.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;

// Runs the command with dir as its working folder, so relative names such as a.txt, late.lua or
// pipe.lua are found inside the test's own folder.
testing::CommandRun RunWith(const TempDir& dir, const std::vector<std::string>& args) {
  return testing::RunReport(dir.path(), args);
}

// The path of an example script: Example("martingale") gives TARVIK_EXAMPLES_DIR +
// "/martingale.lua".
std::string Example(const std::string& name) {
  return std::string(TARVIK_EXAMPLES_DIR) + "/" + name + ".lua";
}

// The lines of text from the one starting `from` up to the one starting `to`.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  // Both labels are searched with two spaces in front, so they match the indented rows of a
  // report. The slice starts at the `from` row and stops just before the `to` row. When either
  // label is missing, the result is "".
  const size_t start = text.find("  " + from);
  const size_t end = text.find("  " + to);
  return start == std::string::npos || end == std::string::npos ? ""
                                                                : text.substr(start, end - start);
}

// a.txt holds 400 results and b.txt holds 300. The error cases below rely on these counts: spin
// 350 exists only in a.txt.
void WriteResults(const TempDir& dir) {
  dir.WriteFile("a.txt", testing::ResultsText(testing::RandomResults(7, 400, 36)));
  dir.WriteFile("b.txt", testing::ResultsText(testing::RandomResults(8, 300, 36)));
}

TEST(ReportScript, ABuiltInSystemsScriptReportsItsFiguresAndLedger) {
  TempDir dir;
  WriteResults(dir);
  // Each built-in system is run against the example script of the same name, with the same rules
  // after the system.
  for (const char* name : {"martingale", "labouchere", "triangular"}) {
    SCOPED_TRACE(name);
    const std::vector<std::string> rules = {"--luck", "0", "--bankroll", "300", "a.txt"};
    std::vector<std::string> built_in = {"--system", name};
    // Only the script run is given --estimate-sessions. The two reports are compared only on the
    // rows from Spins up to Expected.
    std::vector<std::string> script = {"--system", Example(name), "--estimate-sessions", "50"};
    built_in.insert(built_in.end(), rules.begin(), rules.end());
    script.insert(script.end(), rules.begin(), rules.end());
    const testing::CommandRun a = RunWith(dir, built_in);
    const testing::CommandRun b = RunWith(dir, script);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    const std::string figures = Between(a.out, "Spins", "Expected");
    // The slice must hold something. Otherwise two missing rows would compare equal as "" == "".
    EXPECT_FALSE(figures.empty());
    EXPECT_EQ(Between(b.out, "Spins", "Expected"), figures);
    // The summary names a script's system as "script " followed by the built-in's name.
    EXPECT_NE(b.out.find("System    script " + std::string(name)), std::string::npos) << b.out;

    // The ledger, but for its system column.
    built_in.insert(built_in.begin(), "--ledger");
    // --ledger goes in front, so the system, the rules and the file stay as they were.
    script.insert(script.begin(), "--ledger");
    const testing::CommandRun la = RunWith(dir, built_in);
    const testing::CommandRun lb = RunWith(dir, script);
    ASSERT_EQ(lb.status, 0) << lb.err;
    EXPECT_EQ(la.out, lb.out);  // the script's name is the built-in's
  }
}

TEST(ReportScript, ScriptsJoinTheComparisonAndTheJson) {
  TempDir dir;
  WriteResults(dir);
  // Two scripts are compared in one --compare run. The output is expected to hold an oscar row
  // next to the two scripts' names, and a note that a script stopped.
  const testing::CommandRun compare =
      RunWith(dir, {"--compare", "--system", Example("james-bond"), "--system",
                    Example("voisins-to-twenty"), "--luck", "100", "--estimate-sessions", "100",
                    "--stop-loss", "100", "a.txt"});
  ASSERT_EQ(compare.status, 0) << compare.err;
  for (const char* row : {"  oscar ", "  James Bond ", "  voisins to +20 "}) {
    EXPECT_NE(compare.out.find(row), std::string::npos) << row << compare.out;
  }
  EXPECT_NE(compare.out.find("the script stopped after spin"), std::string::npos) << compare.out;

  // The same argument list is run twice: once here, and once at the end to check that the report
  // repeats.
  const std::vector<std::string> args = {"--json", "--system", Example("voisins-to-twenty"),
                                         "--luck", "200",      "--estimate-sessions",
                                         "300",    "a.txt",    "b.txt"};
  const testing::CommandRun json = RunWith(dir, args);
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json files = nlohmann::json::parse(json.out);
  // The JSON is an array with one element for each file given, here a.txt and b.txt.
  ASSERT_EQ(files.size(), 2u);
  for (const nlohmann::json& file : files) {
    EXPECT_EQ(file["system"], "voisins to +20");
    EXPECT_EQ(file["script"], true);
    EXPECT_GT(file["expected_loss"].get<double>(), 0);
    const nlohmann::json& odds = file["odds"];
    EXPECT_EQ(odds["method"], "estimate");
    EXPECT_EQ(odds["sessions"], 300);
    // The share of estimated sessions that ended because the script stopped. It must lie between
    // its own low and high bounds and be above zero.
    const nlohmann::json& stopped = odds["ends"]["script_stopped"];
    EXPECT_LE(stopped["low"].get<double>(), stopped["value"].get<double>());
    EXPECT_GE(stopped["high"].get<double>(), stopped["value"].get<double>());
    EXPECT_GT(stopped["value"].get<double>(), 0);
    // The luck section reports the 200 sessions asked for by --luck.
    EXPECT_EQ(file["luck"]["sessions"], 200);
  }
  // The same seed, the same report, on every run.
  EXPECT_EQ(RunWith(dir, args).out, json.out);
}

TEST(ReportScript, AScriptsErrorStopsTheRunWithNothingWritten) {
  TempDir dir;
  WriteResults(dir);
  // This script fails when s.spin is 350. b.txt, with 300 results, never gets there, and a.txt
  // does. The expected message reports the failure as "before spin 351".
  dir.WriteFile("late.lua",
                "function bet(s)\n  if s.spin == 350 then error('tired') end\n"
                "  return { {'red', 1} }\nend\n");
  // This script fails whenever it is past spin 0 and history[1] differs from b.txt's first result,
  // which comes from the same RandomResults(8, 300, 36) call. The expected error shows it fails
  // only in --luck's random sessions.
  dir.WriteFile("random.lua", "function bet(s)\n  if s.spin > 0 and s.history[1] ~= " +
                                  std::to_string(testing::RandomResults(8, 300, 36)[0]) +
                                  " then\n    error('not the record') end\n"
                                  "  return { {'red', 1} }\nend\n");
  dir.WriteFile("syntax.lua", "function bet(s)\n  return {\nend\n");
  // This loop never returns. The expected message shows the run stopping at the limit of 10000000
  // instructions for one call.
  dir.WriteFile("endless.lua", "function bet(s)\n  while true do end\nend\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      // b.txt (300 results) is done before a.txt fails at spin 351.
      {{"--luck", "0", "--system", "late.lua", "b.txt", "a.txt"},
       "late.lua:2: tired (in bet before spin 351)\n"},
      {{"--ledger", "--system", "late.lua", "b.txt", "a.txt"},
       "late.lua:2: tired (in bet before spin 351)\n"},
      {{"--json", "--compare", "--luck", "0", "--system", "late.lua", "b.txt", "a.txt"},
       "late.lua:2: tired (in bet before spin 351)\n"},
      // Fails in random sessions alone: their first result is not b.txt's.
      {{"--system", "random.lua", "--luck", "20", "b.txt"}, "random.lua:3: not the record"},
      {{"--system", "syntax.lua", "a.txt"}, "syntax.lua:3: unexpected symbol near 'end'\n"},
      {{"--system", "endless.lua", "a.txt"},
       "endless.lua:2: the script ran past 10000000 instructions, the limit of one call (in bet "
       "before spin 1)\n"},
      {{"--system", "missing.lua", "a.txt"},
       "missing.lua: the script cannot be read: File not found\n"},
      // Refused, never waited on: a FIFO without a writer, a folder.
      {{"--system", "pipe.lua", "a.txt"},
       "pipe.lua: the script cannot be read: File access denied\n"},
      {{"--system", "folder.lua", "a.txt"},
       "folder.lua: the script cannot be read: File access denied\n"},
  };
  // No process ever opens this FIFO for writing, and the case expects the script to be refused
  // rather than waited on.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.lua").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() / "folder.lua");
  for (const auto& c : cases) {
    // The trace names the last two arguments, which tell the cases apart.
    SCOPED_TRACE(c.args.back() + " " + c.args[c.args.size() - 2]);
    const testing::CommandRun run = RunWith(dir, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Only the start of standard error is checked. The random.lua case's expected text stops
    // before the rest of its message.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
  }
}

// Each misuse of --system exits with status 2, and standard error holds the quoted words.
TEST(ReportScript, TheCommandLineTellsScriptsFromSystems) {
  TempDir dir;
  WriteResults(dir);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--system", "a.lua", "--system", "b.lua", "a.txt"}, "several with --compare"},
      {{"--system", "flat", "--system", "b.lua", "a.txt"}, "one system"},
      {{"--compare", "--system", "flat", "a.txt"}, "--compare"},
      {{"--system", "flatt", "a.txt"}, "flatt is not a system"},
  };
  for (const auto& c : cases) {
    const testing::CommandRun run = RunWith(dir, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace tarvik
