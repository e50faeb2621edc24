// tarvik-report as a user runs it: exit statuses, messages, folders, the
// ledger's CSV and the JSON keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/session/summary.h"
#include "analysis/systems/betting_system.h"
#include "tests/cli/run_report.h"
#include "tests/support/plain_reader.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;

using testing::CommandRun;

CommandRun RunReport(const TempDir& dir, const std::vector<std::string>& args) {
  return testing::RunReport(dir.path(), args);
}

// Counts '\n' characters, so a last line without a newline is not counted; a usage error's stderr
// of message plus usage hint gives 2.
size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Nine results in the two-digit, dash-separated form the window reads; the other tests take from
// it 9 spins, 5 won, 3 lost, 1 zero and a drawdown of 10 up to spin 3.
constexpr const char* kExample = "15-04-0-32-19-01-03-02-04\n";

// Table of runs checking the exit status: 0 when every file is reported, 1 when any file or folder
// fails but the rest are still printed, 2 for a bad command line.
TEST(ReportCommand, ExitStatusesAndMessages) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  dir.WriteFile("plain.txt", "20, 30, 27\n");
  const std::string special = testing::MakeSpecialEntry(dir.path());
  std::filesystem::create_directory(dir.path() / "empty");
  std::filesystem::create_directory(dir.path() / "notes");
  dir.WriteFile("notes/c.md", kExample);
  // The folder's own name comes before this text, so one string serves every folder case and the
  // JSON error message is the same words without the name.
  const std::string no_results = ": the folder holds no results files (*.txt*)\n";
  // out_has and err_has are substrings, not whole outputs; an empty one checks nothing, since
  // std::string::find of "" always returns 0.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out_has, err_has;
  } cases[] = {
      {{"example.txt"}, 0, "Drawdown  10, from the start to spin 3", ""},
      {{"--luck", "0", "example.txt"}, 0, "Runs      longest losing 3; longest winning 3", ""},
      {{"missing.txt"}, 1, "", "missing.txt: File not found.\n"},
      {{"example.txt/inside"}, 1, "", "example.txt/inside: Invalid filename.\n"},
      {{special}, 1, "", special + ": File access denied.\n"},
      // The other files are still reported.
      {{"missing.txt", "example.txt"}, 1, "Spins     9: 5 won, 3 lost, 1 zero", "File not found."},
      // A folder with nothing to report fails as an unreadable file does.
      {{"empty"}, 1, "", "empty" + no_results},
      {{"notes"}, 1, "", "notes" + no_results},
      {{"empty", "example.txt"}, 1, "Spins     9: 5 won, 3 lost, 1 zero", "empty" + no_results},
      {{"--json", "empty"},
       1,
       R"j("error": "the folder holds no results files (*.txt*)")j",
       "empty" + no_results},
      {{"--ledger", "empty"}, 1, "spin,result,", "empty" + no_results},
      {{"--convert", "empty"}, 1, "", "empty" + no_results},
      {{}, 2, "", "PATH is required"},
      {{"--json"}, 2, "", "PATH is required"},
      {{"--bogus"}, 2, "", "unknown option --bogus"},
      {{"--bogus=1", "--json"}, 2, "", "unknown option --bogus"},
      {{"--luck", "-1", "example.txt"}, 2, "", "Usage: tarvik-report"},
      {{"--wheel", "quadruple", "example.txt"}, 2, "", "--wheel"},
      {{"--table-limit", "0", "example.txt"}, 2, "", "--table-limit"},
      {{"--ledger", "--json", "example.txt"}, 2, "", "--ledger excludes --json"},
      {{"--frobnicate", "example.txt"}, 2, "", "--frobnicate"},
      {{"--seed", "-1", "example.txt"}, 2, "", "--seed"},
      {{"--seed", "18446744073709551616", "example.txt"}, 2, "", "--seed"},
      {{"--help"}, 0, "--table-limit", ""},
      {{"--version"}, 0, "tarvik-report ", ""},
  };
  for (const auto& c : cases) {
    // The arguments joined with spaces label every failure, so a broken row of the table can be
    // found.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    const CommandRun run = RunReport(dir, c.args);
    EXPECT_EQ(run.status, c.status);
    // The output is printed on failure so the full text is at hand when a substring is missing.
    EXPECT_NE(run.out.find(c.out_has), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    // A usage error must be one line of message plus the usage hint, nothing more, whatever the
    // option.
    if (c.status == 2) {
      EXPECT_EQ(Lines(run.err), 2u) << "one line and the usage hint";
    }
    // A run that succeeds writes nothing at all to stderr; status 1 runs are not checked here, as
    // they carry per-file messages.
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
    }
  }
}

// A folder argument lists its results files: names matched without regard to case and with ".txt"
// anywhere in them, so "b.TXT" and "notes.txt.bak" count while "c.md", the hidden file and a
// folder named "folder.txt" do not.
TEST(ReportCommand, FolderGivesItsResultsFilesInTheChoosersOrder) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "session");
  for (const char* name : {"b.TXT", "a.txt", "notes.txt.bak", "c.md", ".hidden.txt"}) {
    dir.WriteFile(std::string("session/") + name, kExample);
  }
  // The file is marked hidden; its absence from the list below is what shows hidden entries are
  // skipped.
  testing::HideFile(dir.path() / "session" / ".hidden.txt");
  // A folder whose name matches the pattern is still not a file and must not be read.
  std::filesystem::create_directory(dir.path() / "session" / "folder.txt");
  // The ledger is used because with several files it names each row's file in a first column,
  // which the loop below reads back.
  const CommandRun run = RunReport(dir, {"--ledger", "session"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> files;
  std::istringstream lines(run.out);
  std::string line;
  // The first line is the header, read here so the loop sees only data rows.
  std::getline(lines, line);
  EXPECT_EQ(line, "file,spin,result,colour,side,stake,outcome,balance,level");
  // Consecutive rows of the same file collapse to one entry, so the list gives the order files
  // were written and would show a file twice if its rows were split.
  while (std::getline(lines, line)) {
    const std::string file = line.substr(0, line.find(','));
    if (files.empty() || files.back() != file) files.push_back(file);
  }
  EXPECT_EQ(files,
            (std::vector<std::string>{"session/a.txt", "session/b.TXT", "session/notes.txt.bak"}));
  // One header and nine rows for each of the three files read: 1 + 27 = 28.
  EXPECT_EQ(Lines(run.out), 1 + 3 * 9u);
}

// With a single file the ledger has no file column: a header and one row per spin, 10 lines for
// the nine results.
TEST(ReportCommand, LedgerCsvOfOneFile) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  const CommandRun run = RunReport(dir, {"--ledger", "example.txt"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.out), 10u);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "spin,result,colour,side,stake,outcome,balance,level");
  // Spin 3 is the zero: the stake of 6 is lost, taking the balance to -10, the drawdown the
  // summary reports.
  EXPECT_NE(run.out.find("\n3,0,zero,red,6,zero,-10,3\n"), std::string::npos);
  // The last row ends the output, newline included, with the balance back at 3.
  EXPECT_TRUE(run.out.ends_with("\n9,4,black,black,1,won,3,1\n"));
}

// Only the top-level keys of an object, as a set, so comparing against a set literal checks the
// exact names, none missing and none extra, in any order.
std::set<std::string> Keys(const nlohmann::json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

TEST(ReportCommand, JsonHasTheDocumentedKeys) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  // Every option that adds a JSON section is set, and a missing second file makes the status 1
  // while the array still holds an entry for it.
  const CommandRun run =
      RunReport(dir, {"--json", "--luck", "500", "--seed", "7", "--wheel", "double",
                      "--table-limit", "3", "example.txt", "missing.txt"});
  EXPECT_EQ(run.status, 1);
  // parse throws on malformed text, which fails the test, so stdout must be one JSON document even
  // when a file fails.
  const nlohmann::json all = nlohmann::json::parse(run.out);
  ASSERT_TRUE(all.is_array());
  ASSERT_EQ(all.size(), 2u);
  const nlohmann::json& file = all[0];
  EXPECT_EQ(Keys(file),
            (std::set<std::string>{"file", "spins", "wins", "losses", "zeros", "balance",
                                   "drawdown", "level", "stake", "runs", "risk", "luck"}));
  EXPECT_EQ(Keys(file["balance"]),
            (std::set<std::string>{"final", "lowest", "lowest_spin", "highest", "highest_spin"}));
  EXPECT_EQ(Keys(file["drawdown"]), (std::set<std::string>{"amount", "from_spin", "to_spin"}));
  EXPECT_EQ(Keys(file["level"]), (std::set<std::string>{"final", "lowest", "highest"}));
  EXPECT_EQ(Keys(file["stake"]),
            (std::set<std::string>{"next", "largest", "largest_spin", "turnover"}));
  EXPECT_EQ(Keys(file["runs"]), (std::set<std::string>{"longest_losing", "longest_winning"}));
  EXPECT_EQ(Keys(file["risk"]), (std::set<std::string>{"wheel", "table_limit", "chance"}));
  EXPECT_EQ(Keys(file["luck"]),
            (std::set<std::string>{"sessions", "seed", "wheel", "final_balance", "drawdown",
                                   "largest_level", "largest_stake"}));
  // Each of the four luck figures carries the rank of the real session and the same seven
  // percentiles.
  for (const char* figure : {"final_balance", "drawdown", "largest_level", "largest_stake"}) {
    EXPECT_EQ(Keys(file["luck"][figure]),
              (std::set<std::string>{"rank", "p1", "p5", "p25", "p50", "p75", "p95", "p99"}));
  }
  EXPECT_EQ(file["file"], "example.txt");
  EXPECT_EQ(file["spins"], 9);
  EXPECT_EQ(file["drawdown"]["amount"], 10);
  EXPECT_EQ(file["luck"]["seed"], 7);
  EXPECT_EQ(file["luck"]["sessions"], 500);
  EXPECT_EQ(file["luck"]["wheel"], "double");
  EXPECT_EQ(file["risk"]["table_limit"], 3);
  // On the double wheel's 38 pockets the figure is one minus (20/38) to the eighth power, about 1
  // - 0.0059 = 0.9941; the 1e-12 tolerance leaves no room for a sampled value.
  EXPECT_NEAR(file["risk"]["chance"].get<double>(), 1 - std::pow(20.0 / 38, 8), 1e-12);
  // A failed file's entry is exactly its name and the error, with no summary keys.
  EXPECT_EQ(all[1], (nlohmann::json{{"file", "missing.txt"}, {"error", "File not found."}}));

  // Without a limit or luck, neither key appears.
  const CommandRun plain = RunReport(dir, {"--json", "--luck", "0", "example.txt"});
  EXPECT_EQ(Keys(nlohmann::json::parse(plain.out)[0]).count("luck"), 0u);
  EXPECT_EQ(Keys(nlohmann::json::parse(plain.out)[0]).count("risk"), 0u);
}

// Several files end with one row over all of them; the expected row is matched as fixed-width
// text, spaces included.
TEST(ReportCommand, SeveralFilesEndWithATableOverAll) {
  TempDir dir;
  dir.WriteFile("a.txt", kExample);
  // Three zeros add three spins and three zeros to the totals: 9 + 3 = 12 spins, 1 + 3 = 4 zeros.
  dir.WriteFile("b.txt", "0-0-0\n");
  const CommandRun run = RunReport(dir, {"--luck", "0", "a.txt", "b.txt"});
  ASSERT_EQ(run.status, 0);
  // spins, won, lost, zero, turnover and final add up; lowest, drawdown,
  // level and stake are the worst of the files.
  EXPECT_NE(run.out.find("all files     12    5     3     4        28      0     -10        10"
                         "         -2          3              6"),
            std::string::npos)
      << run.out;
}

// A file the window's own rules would read differently gets a warning on stderr but still
// succeeds; text written in the window's form, or read with --format plain, gets none.
TEST(ReportCommand, WarnsWhenTheWindowsRulesMissNumbers) {
  TempDir dir;
  dir.WriteFile("lines.txt", "13\n8\n22\n");
  dir.WriteFile("window.txt", testing::ResultsText(std::vector<int32_t>{13, 8, 22}));
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"lines.txt"},
       "lines.txt: 1 of 3 numbers are not read by the window's rules (single digits, or no "
       "\"-\" between numbers); --format plain reads them all\n"},
      {{"--ledger", "lines.txt"}, "lines.txt: 1 of 3 numbers are not read"},
      {{"window.txt"}, ""},
      {{"--format", "plain", "lines.txt"}, ""},
  };
  for (const auto& c : cases) {
    // Each case's options are appended after --luck 0, so the luck section is off in every run
    // here.
    std::vector<std::string> args = {"--luck", "0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = RunReport(dir, args);
    EXPECT_EQ(run.status, 0);
    // An empty expectation means stderr must be empty, not merely contain "".
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      // Position 0 means stderr starts with the message; the ledger case checks only the start, so
      // the same warning is shared by both outputs.
      EXPECT_EQ(run.err.find(c.err), 0u) << run.err;
    }
  }
}

// A plain-format error fails that file alone: none of its rows or converted text is printed, and
// the other files are still reported.
TEST(ReportCommand, PlainFormatErrorsFailTheFileAndPrintNothingOfIt) {
  TempDir dir;
  dir.WriteFile("bad.txt", "20, 30\n27, 3\n\n41, 5\n");
  dir.WriteFile("good.txt", "20, 30, 27\n");
  const CommandRun ledger = RunReport(dir, {"--format", "plain", "--ledger", "bad.txt"});
  EXPECT_EQ(ledger.status, 1);
  // The ledger header is written before any file is read, so it is the whole output when the only
  // file fails.
  EXPECT_EQ(ledger.out, "spin,result,colour,side,stake,outcome,balance,level\n");
  EXPECT_EQ(ledger.err, "bad.txt: line 4, column 1: 41 is not a pocket\n");

  const CommandRun convert = RunReport(dir, {"--format", "plain", "--convert", "bad.txt"});
  EXPECT_EQ(convert.status, 1);
  EXPECT_EQ(convert.out, "");

  // In JSON the error is in the failed file's entry without the file name in front, and the good
  // file after it is summarised in full.
  const CommandRun json =
      RunReport(dir, {"--format", "plain", "--json", "--luck", "0", "bad.txt", "good.txt"});
  EXPECT_EQ(json.status, 1);
  const nlohmann::json all = nlohmann::json::parse(json.out);
  EXPECT_EQ(all[0]["error"], "line 4, column 1: 41 is not a pocket");
  EXPECT_EQ(all[1]["spins"], 3);
}

// By default only the first 10000 results are played; --all plays every one, in either format.
TEST(ReportCommand, AllReadsPastTheWindowsTenThousand) {
  TempDir dir;
  const std::vector<int32_t> results = testing::RandomResults(12, 25000, 36);
  dir.WriteFile("long.txt", testing::ResultsText(results));
  const struct {
    std::vector<std::string> args;
    int spins;
  } cases[] = {{{}, 10000}, {{"--all"}, 25000}, {{"--all", "--format", "plain"}, 25000}};
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--json", "--luck", "0", "long.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandRun run = RunReport(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json file = nlohmann::json::parse(run.out)[0];
    EXPECT_EQ(file["spins"], c.spins);
    // A summary computed directly from the same results with the library's limit; in the capped
    // case the report's balance and drawdown must equal it, so the cap takes the first results.
    const SessionSummary first = SummariseResults(results, kMaxResults);
    if (c.spins == 10000) {
      EXPECT_EQ(file["balance"]["final"], first.balance.final);
      EXPECT_EQ(file["drawdown"]["amount"], first.drawdown.amount);
    }
  }
  const CommandRun ledger = RunReport(dir, {"--ledger", "--all", "long.txt"});
  // The ledger with --all has the header and one row for each of the 25000 results.
  EXPECT_EQ(Lines(ledger.out), 25001u);
}

// --convert writes results in the window's form; reading its output back must give the same list,
// and any results the window would not play are reported on stderr.
TEST(ReportCommand, ConvertWritesWhatTheWindowReadsBack) {
  TempDir dir;
  // The other tools' plain form: numbers as they are, ", " or CR LF between.
  std::mt19937 random(13);
  const std::vector<int32_t> results = testing::RandomResults(13, 12000, 36);
  std::string plain;
  // About four numbers in five are followed by ", " and the rest by CR LF, so both separators are
  // mixed in one file.
  for (const int32_t r : results) plain += std::to_string(r) + (random() % 5 ? ", " : "\r\n");
  dir.WriteFile("other.txt", plain);

  // With --all every result is written and the run succeeds, but stderr still notes that the
  // window plays only the first 10000.
  const CommandRun all = RunReport(dir, {"--format", "plain", "--all", "--convert", "other.txt"});
  EXPECT_EQ(all.status, 0);
  // SIZE_MAX reads back without any cap, so the comparison sees every written result.
  EXPECT_EQ(testing::PlainReadResults(all.out, SIZE_MAX), results);
  EXPECT_EQ(all.err, "other.txt: 12000 results written; the window plays the first 10000\n");

  // Without --all the written text stops at 10000 results and stderr says how many were read and
  // how to keep them all.
  const CommandRun capped = RunReport(dir, {"--format", "plain", "--convert", "other.txt"});
  EXPECT_EQ(testing::PlainReadResults(capped.out, SIZE_MAX),
            std::vector<int32_t>(results.begin(), results.begin() + 10000));
  // Results past the window's 10000 are not dropped without a word.
  EXPECT_EQ(capped.err,
            "other.txt: 12000 results read, the first 10000 written, as many as the window "
            "plays; --all writes them all\n");

  // --convert takes a single file; naming two is a usage error.
  const CommandRun two = RunReport(dir, {"--convert", "other.txt", "other.txt"});
  EXPECT_EQ(two.status, 2);
}

// Each value is checked before anything is read: names are matched exactly, "Martingale" fails
// where "martingale" works, and counts must be plain positive decimal digits, so "0x10", "1e3",
// "+5", "12.5" and a number past the integer range all fail.
TEST(ReportCommand, SystemAndTableOptionsAreCheckedAsTheOthers) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  const struct {
    std::vector<std::string> args;
    int status;
    // Substring the usage error must contain, naming the option at fault; --at-limit without
    // --table-limit names --table-limit.
    std::string err_has;
  } cases[] = {
      {{"--system", "nope"}, 2, "--system"},
      {{"--system", "Martingale"}, 2, "--system"},
      {{"--side", "green"}, 2, "--side"},
      {{"--unit", "0"}, 2, "--unit"},
      {{"--unit", "-3"}, 2, "--unit"},
      {{"--unit", "0x10"}, 2, "--unit"},
      {{"--unit", "1e3"}, 2, "--unit"},
      {{"--unit", "+5"}, 2, "--unit"},
      {{"--bankroll", "12.5"}, 2, "--bankroll"},
      {{"--bankroll", "99999999999999999999"}, 2, "--bankroll"},
      {{"--stop-loss", "0"}, 2, "--stop-loss"},
      {{"--take-profit", ""}, 2, "--take-profit"},
      {{"--at-limit", "cap"}, 2, "--table-limit"},
      {{"--at-limit", "bounce", "--table-limit", "10"}, 2, "--at-limit"},
      {{"--compare", "--system", "flat"}, 2, "--compare"},
      {{"--compare", "--convert"}, 2, "--convert"},
      {{"--chain-states", "0"}, 2, "--chain-states"},
      {{"--estimate-sessions", "0"}, 2, "--estimate-sessions"},
      {{"--estimate-sessions", "many"}, 2, "--estimate-sessions"},
      {{"--system", "fibonacci", "--unit", "25", "--bankroll", "1000000"}, 0, ""},
      {{"--compare", "--at-limit", "reset", "--table-limit", "8", "--stop-loss", "20"}, 0, ""},
      {{"--wheel", "fair"}, 0, ""},
  };
  for (const auto& c : cases) {
    // Every run plays the same file with luck off; only the options in the table change.
    std::vector<std::string> args = {"--luck", "0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("example.txt");
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    const CommandRun run = RunReport(dir, args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    if (c.status == 2) {
      EXPECT_EQ(Lines(run.err), 2u) << "one line and the usage hint";
      // A usage error prints nothing on stdout, not even a header.
      EXPECT_EQ(run.out, "");
    }
  }
}

// Naming the default system keeps every line of the plain report, in order, and adds three: the
// system, the expected loss and how the session ended.
TEST(ReportCommand, TriangularNamedIsTodaysReportWithItsSystemAndEnd) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  const CommandRun today = RunReport(dir, {"--luck", "200", "example.txt"});
  const CommandRun named =
      RunReport(dir, {"--luck", "200", "--system", "triangular", "example.txt"});
  ASSERT_EQ(named.status, 0);
  // Every line of today's report, in order, and three more.
  std::istringstream lines(today.out);
  std::string line;
  size_t at = 0;
  while (std::getline(lines, line)) {
    // The search resumes where the last line matched, so lines must appear in the same order, with
    // the extra lines anywhere between them.
    at = named.out.find(line + "\n", at);
    ASSERT_NE(at, std::string::npos) << line;
  }
  // Exactly three lines are added, so the named report has nothing else new.
  EXPECT_EQ(Lines(named.out), Lines(today.out) + 3);
  EXPECT_NE(named.out.find("  System    triangular (the window's progression); no table rule\n"),
            std::string::npos);
  // The expected loss is the turnover divided by 37, rounded to two places, shown beside the
  // session's actual result.
  EXPECT_NE(named.out.find("  Expected  loss 0.68 on a single-zero wheel (turnover x 1/37); the "
                           "session's result 3\n"),
            std::string::npos)
      << named.out;
  EXPECT_NE(named.out.find("  Ended     after spin 9: results used up\n"), std::string::npos);
}

// Each session end appears in text after "Ended" and, as one word or phrase, under end.how in
// JSON.
TEST(ReportCommand, SaysWhenAndWhyASessionEnded) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);  // 15 4 0 32 19 1 3 2 4
  const struct {
    std::vector<std::string> args;
    std::string ended;
  } cases[] = {
      // Martingale on red: -1, -3, then 4 to bet with 2 left.
      {{"--system", "martingale", "--bankroll", "5"},
       "after spin 2: ruined (the next stake, 4, is more than the 2 left)"},
      {{"--system", "labouchere", "--bankroll", "4"},
       "before the first spin: ruined (the first stake, 5, is more than the 4 left)"},
      {{"--system", "martingale", "--table-limit", "3", "--at-limit", "stop"},
       "after spin 2: limit (the next stake, 4, is above the table limit of 3)"},
      // Flat: -1 -2 -3 -2 -1 0 +1.
      {{"--system", "flat", "--take-profit", "1"},
       "after spin 7: take-profit (the balance 1 is at or above 1)"},
      {{"--system", "flat", "--stop-loss", "3", "--unit", "1"},
       "after spin 3: stop-loss (the balance -3 is at or below -3)"},
      {{"--system", "flat", "--unit", "3", "--stop-loss", "6"},
       "after spin 2: stop-loss (the balance -6 is at or below -6)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--luck", "0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("example.txt");
    const CommandRun run = RunReport(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  Ended     " + c.ended + "\n"), std::string::npos) << run.out;

    // The same options with --json in front, so both forms describe the same session.
    args.insert(args.begin(), "--json");
    const nlohmann::json file = nlohmann::json::parse(RunReport(dir, args).out)[0];
    // The words between ": " and " (": for "after spin 2: ruined (the next …" the ": " is at 12
    // and " (" at 20, giving the 6 characters "ruined".
    EXPECT_EQ(file["end"]["how"],
              c.ended.substr(c.ended.find(": ") + 2, c.ended.find(" (") - c.ended.find(": ") - 2));
  }
}

// Naming a system adds a system column first and an end column last, empty on every row but the
// final one.
TEST(ReportCommand, LedgerOfASystemNamesItAndItsEnd) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  const CommandRun run =
      RunReport(dir, {"--ledger", "--system", "martingale", "--unit", "10", "example.txt"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "system,spin,result,colour,side,stake,outcome,balance,level,end");
  // On red with a unit of 10, 15 and 4 lose 10 and 20, and the zero loses 40: 10 + 20 + 40 = 70
  // down.
  EXPECT_NE(run.out.find("\nmartingale,3,0,zero,red,40,zero,-70,8,\n"), std::string::npos)
      << run.out;
  EXPECT_TRUE(run.out.ends_with(",results used up\n")) << run.out;

  const CommandRun stopped =
      RunReport(dir, {"--ledger", "--system", "flat", "--stop-loss", "3", "example.txt"});
  // A stop-loss of 3 with flat stakes of 1 stops after three losses, so the ledger is the header
  // and three rows, the last naming the end.
  EXPECT_EQ(Lines(stopped.out), 4u);
  EXPECT_TRUE(stopped.out.ends_with("\nflat,3,0,zero,red,1,zero,-3,1,stop-loss\n"));

  // Every system in turn, each named; two files add the file column first.
  dir.WriteFile("b.txt", "0-0-0\n");
  // --compare in the ledger runs every system on every file: 8 systems times 12 results plus the
  // header, with the file column before the system column.
  const CommandRun all = RunReport(dir, {"--ledger", "--compare", "example.txt", "b.txt"});
  ASSERT_EQ(all.status, 0);
  EXPECT_EQ(Lines(all.out), 1 + 8 * (9 + 3u));
  EXPECT_EQ(all.out.substr(0, all.out.find('\n')),
            "file,system,spin,result,colour,side,stake,outcome,balance,level,end");
  // Each system's rows of the three-result file reach spin 3, so no system stops early on three
  // zeros.
  for (SystemKind kind : kAllSystems) {
    EXPECT_NE(all.out.find("\nb.txt," + std::string(SystemName(kind)) + ",3,"), std::string::npos);
  }
}

// The text comparison has one heading line for the file, a table header, a row per system and a
// note, each row starting with the system's name.
TEST(ReportCommand, CompareGivesARowPerSystemAndAJsonArrayPerFile) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  const CommandRun text = RunReport(dir, {"--compare", "--luck", "100", "example.txt"});
  ASSERT_EQ(text.status, 0);
  EXPECT_TRUE(text.out.starts_with(
      "example.txt: 9 results; every system but triangular bets red; no table rule\n"));
  // The file line, the header, a row per system and the note below.
  EXPECT_EQ(Lines(text.out), 1 + 1 + 8 + 1u);
  for (SystemKind kind : kAllSystems) {
    EXPECT_NE(text.out.find("\n  " + std::string(SystemName(kind)) + " "), std::string::npos);
  }

  // JSON comparison gives one object per file with the shared rules and an array of systems in the
  // order of kAllSystems; a missing file still gets its error entry.
  const CommandRun json = RunReport(dir, {"--compare", "--json", "--luck", "50", "--side", "black",
                                          "--bankroll", "100", "example.txt", "missing.txt"});
  EXPECT_EQ(json.status, 1);
  const nlohmann::json all = nlohmann::json::parse(json.out);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(Keys(all[0]), (std::set<std::string>{"file", "results", "side", "rules", "systems"}));
  EXPECT_EQ(all[0]["rules"]["bankroll"], 100);
  ASSERT_EQ(all[0]["systems"].size(), kAllSystems.size());
  for (size_t i = 0; i < kAllSystems.size(); ++i) {
    const nlohmann::json& system = all[0]["systems"][i];
    EXPECT_EQ(system["system"], SystemName(kAllSystems[i]));
    // Only the first system has no side key; every other one does.
    EXPECT_EQ(system.contains("side"), i != 0) << "triangular's side follows its level";
    EXPECT_TRUE(system.contains("expected_loss"));
    EXPECT_EQ(system["end"]["how"], "results used up");
    EXPECT_EQ(system["luck"]["sessions"], 50);
    // Each system's expected loss is its turnover over 37, the single-zero edge.
    EXPECT_NEAR(system["expected_loss"].get<double>(),
                system["stake"]["turnover"].get<double>() / 37, 1e-9);
  }
  EXPECT_EQ(all[1]["error"], "File not found.");
}

// The chance of the table limit for every system, and with a bankroll the
// chance of each end, exact where a chain can be, else marked as an estimate
// with its interval, in text and JSON.
TEST(ReportCommand, ChancesOfTheLimitAndOfEachEndForEverySystem) {
  // Two files: the nine results and a two-result file, whose first spin decides a session under
  // the rules below.
  TempDir dir;
  dir.WriteFile("example.txt", kExample);  // 9 results
  dir.WriteFile("two.txt", "01-02\n");
  // Martingale asks 16 after four bets lost (a zero is a loss): within 9
  // spins, 6 runs of four place it; the chance comes from its own chain.
  const CommandRun martingale = RunReport(
      dir, {"--luck", "0", "--system", "martingale", "--table-limit", "16", "example.txt"});
  // A table limit on martingale reached in few enough states is worked out exactly, so the word
  // "estimate" never appears.
  ASSERT_EQ(martingale.status, 0);
  EXPECT_NE(martingale.out.find("  Risk      a stake of at least 16 in 9 spins on a fair "
                                "single-zero wheel: "),
            std::string::npos)
      << martingale.out;
  EXPECT_EQ(martingale.out.find("estimate"), std::string::npos);

  // Past a bound of one state, labouchere's chance is an estimate.
  const std::vector<std::string> estimated = {"--luck",
                                              "0",
                                              "--system",
                                              "labouchere",
                                              "--table-limit",
                                              "10",
                                              "--chain-states",
                                              "1",
                                              "--estimate-sessions",
                                              "400",
                                              "example.txt"};
  // Limiting the chain to one state forces the risk to be sampled, from the 400 sessions asked
  // for, and says so with a 95 % interval.
  const CommandRun text = RunReport(dir, estimated);
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("(estimate, 95 % interval "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(", 400 random sessions)\n"), std::string::npos) << text.out;
  std::vector<std::string> as_json = estimated;
  as_json.insert(as_json.begin(), "--json");
  const nlohmann::json risk = nlohmann::json::parse(RunReport(dir, as_json).out)[0]["risk"];
  EXPECT_EQ(risk["method"], "estimate");
  EXPECT_EQ(risk["sessions"], 400);
  // The interval must contain the chance and have some width.
  EXPECT_LE(risk["low"].get<double>(), risk["chance"].get<double>());
  EXPECT_GE(risk["high"].get<double>(), risk["chance"].get<double>());
  EXPECT_LT(risk["low"].get<double>(), risk["high"].get<double>());

  // Flat with a bankroll of 1 and a take-profit of 1 over two results: the
  // first spin decides, a win at the take-profit, a loss (or a zero) with
  // nothing left for the next bet.
  const double won = 18.0 / 37, lost = 19.0 / 37;
  const std::vector<std::string> decided = {
      "--luck", "0", "--system", "flat", "--bankroll", "1", "--take-profit", "1", "two.txt"};
  const CommandRun odds_text = RunReport(dir, decided);
  ASSERT_EQ(odds_text.status, 0);
  EXPECT_NE(odds_text.out.find(
                "  Odds      of a session of 2 spins under these rules on a fair single-zero "
                "wheel, exact\n"
                "            ruined                  51.35 %\n"
                "            take-profit             48.65 %\n"
                "            results used up             0 %\n"
                "            expected final balance    -0.03\n"
                "            expected turnover          1.00\n"),
            std::string::npos)
      << odds_text.out;
  // There is no table limit, so no risk line; the odds of each end take its place.
  EXPECT_EQ(odds_text.out.find("  Risk"), std::string::npos);
  std::vector<std::string> decided_json = decided;
  decided_json.insert(decided_json.begin(), "--json");
  const nlohmann::json odds = nlohmann::json::parse(RunReport(dir, decided_json).out)[0]["odds"];
  EXPECT_EQ(odds["method"], "exact");
  EXPECT_EQ(odds["spins"], 2);
  // All five ends are listed, including those with no chance under these rules.
  EXPECT_EQ(Keys(odds["ends"]), (std::set<std::string>{"results_used_up", "ruined", "limit",
                                                       "stop_loss", "take_profit"}));
  EXPECT_NEAR(odds["ends"]["ruined"]["value"].get<double>(), lost, 1e-15);
  EXPECT_NEAR(odds["ends"]["take_profit"]["value"].get<double>(), won, 1e-15);
  EXPECT_NEAR(odds["final_balance"]["value"].get<double>(), won - lost, 1e-15);
  EXPECT_NEAR(odds["turnover"]["value"].get<double>(), 1.0, 1e-15);
  // An exact figure has only its value; low and high appear only on estimates.
  EXPECT_FALSE(odds["turnover"].contains("low"));

  // A balance open above has no exact chain: an estimate, as many sessions
  // as asked, fixed by the seed.
  const std::vector<std::string> open = {"--json",    "--luck",     "0", "--system",
                                         "dalembert", "--bankroll", "5", "--estimate-sessions",
                                         "300",       "example.txt"};
  // With no take-profit the balance can rise without bound, so d'Alembert's odds are sampled from
  // the 300 sessions asked for.
  const nlohmann::json open_odds = nlohmann::json::parse(RunReport(dir, open).out)[0]["odds"];
  EXPECT_EQ(open_odds["method"], "estimate");
  EXPECT_EQ(open_odds["sessions"], 300);
  EXPECT_LE(open_odds["ends"]["ruined"]["low"].get<double>(),
            open_odds["ends"]["ruined"]["value"].get<double>());
  EXPECT_LE(open_odds["turnover"]["low"].get<double>(),
            open_odds["turnover"]["high"].get<double>());
  // Two runs with the same options print the same text, so the sampled figures repeat run after
  // run.
  EXPECT_EQ(RunReport(dir, open).out, RunReport(dir, open).out);
}

// --compare adds a column of chance to the table: the risk of the limit when only a limit is set,
// or the chance of ruin or of the limit when a bankroll is set.
TEST(ReportCommand, CompareSortsByTheChanceOfRuinOrOfTheLimit) {
  TempDir dir;
  dir.WriteFile("example.txt", kExample);
  // With a table limit alone, the risk of every system; a number to sort by,
  // with a "*" after an estimate.
  const CommandRun risk = RunReport(dir, {"--compare", "--luck", "0", "--table-limit", "8",
                                          "--chain-states", "20", "example.txt"});
  ASSERT_EQ(risk.status, 0);
  // Everything after the first line, the file line, so the string starts at the table header and
  // the rows follow.
  const std::string header = risk.out.substr(risk.out.find('\n') + 1);
  EXPECT_NE(header.find(" risk "), std::string::npos) << risk.out;
  EXPECT_EQ(header.find("ruin or limit"), std::string::npos);
  std::istringstream rows(header);
  std::string row;
  std::getline(rows, row);  // the header
  int estimates = 0;
  for (size_t i = 0; i < kAllSystems.size(); ++i) {
    std::getline(rows, row);
    std::istringstream cells(row);
    std::vector<std::string> cell;
    // A chance is written "45.66 %": its sign stays with its number.
    for (std::string c; cells >> c;) {
      // A lone "%" token, or "%*" for an estimate, joins the number before it, so "45.66 %"
      // becomes one cell "45.66%" and the chance stays the twelfth cell.
      if (c.starts_with("%") && !cell.empty()) {
        cell.back() += c;
      } else {
        cell.push_back(c);
      }
    }
    ASSERT_GE(cell.size(), 12u) << row;
    EXPECT_EQ(cell[0], SystemName(kAllSystems[i]));
    const std::string& chance = cell[11];
    EXPECT_NE(chance.find('%'), std::string::npos) << row;
    // std::stod reads the leading number and stops at the "%".
    EXPECT_GE(std::stod(chance), 0.0);
    estimates += chance.ends_with("*");
  }
  // A bound of 20 states is too few for at least one system over nine spins, so at least one row
  // must be marked as an estimate.
  EXPECT_GE(estimates, 1) << "labouchere passes 20 states in 9 spins";
  // The note under the table says how many sessions an estimate uses.
  EXPECT_NE(risk.out.find("*: an estimate from 2000 random sessions"), std::string::npos);

  // With a bankroll: the chance of ruin or of the limit, and each system's
  // odds in JSON.
  const std::vector<std::string> args = {"--compare", "--luck",        "0",    "--table-limit",
                                         "8",         "--at-limit",    "stop", "--bankroll",
                                         "20",        "--take-profit", "5",    "example.txt"};
  const CommandRun text = RunReport(dir, args);
  ASSERT_EQ(text.status, 0);
  EXPECT_NE(text.out.find(" ruin or limit "), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find(" risk "), std::string::npos) << text.out;
  std::vector<std::string> json_args = args;
  json_args.insert(json_args.begin(), "--json");
  const nlohmann::json all = nlohmann::json::parse(RunReport(dir, json_args).out);
  for (const nlohmann::json& system : all[0]["systems"]) {
    SCOPED_TRACE(system["system"].get<std::string>());
    const nlohmann::json& odds = system["odds"];
    // With a stop at the limit, a bankroll and a take-profit, every system's odds are exact here.
    EXPECT_EQ(odds["method"], "exact");
    double total = 0;
    // The chances of all the ends sum to one, since each session ends in exactly one way.
    for (const auto& [end, figure] : odds["ends"].items()) total += figure["value"].get<double>();
    EXPECT_NEAR(total, 1.0, 1e-12);
    // The house's edge on what is expected to be staked.
    EXPECT_NEAR(odds["final_balance"]["value"].get<double>(),
                -odds["turnover"]["value"].get<double>() / 37, 1e-12);
    const std::string name = system["system"];
    const double ruin_or_limit = odds["ends"]["ruined"]["value"].get<double>() +
                                 odds["ends"]["limit"]["value"].get<double>();
    const size_t row_at = text.out.find("\n  " + name + " ");
    ASSERT_NE(row_at, std::string::npos);
    // The system's row alone, from its leading spaces up to and including its newline.
    const std::string row_text =
        text.out.substr(row_at + 1, text.out.find('\n', row_at + 1) - row_at);
    // The cell holds the chance to its 4 significant digits.
    const size_t sign = row_text.find(" %");
    ASSERT_NE(sign, std::string::npos) << row_text;
    // The chance is the token just before " %": the search back from before the sign finds the
    // space in front of the number.
    const double shown = std::stod(row_text.substr(row_text.rfind(' ', sign - 1) + 1));
    // A value shown to 4 significant digits is off by at most half a unit in the fourth digit,
    // about 5e-4 of itself; e.g. 45.66 for 45.664 is 0.004 off, within 0.0228.
    EXPECT_NEAR(shown, 100 * ruin_or_limit, 5e-4 * 100 * ruin_or_limit) << row_text;
  }
}

}  // namespace
}  // namespace tarvik
