/*
 * Parses tarvik-report's command line into ReportOptions with CLI11. Help and version requests are
 * printed to standard output, and the result then carries no options. A parse error is printed to
 * standard error with the usage line and sets exit status 2. Only a successful parse fills in the
 * options, with the wheel name turned into a Wheel.
 */
#include "app/report_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/version.h"

namespace tarvik {

namespace {

// Printed after every parse error, below the error message itself.
constexpr const char* kUsage = "Usage: tarvik-report [options] PATH...  (--help for more)";

// Upper bound on --luck: the sampled figures are kept in memory, 32 bytes a
// session, so this is about 320 MB.
constexpr int64_t kMostLuckSessions = 10'000'000;

}  // namespace

ParsedOptions ParseReportOptions(int argc, const char* const* argv) {
  ReportOptions options;
  CLI::App app{
      "Replays results files as the window does and reports on each session: a summary, "
      "the ledger, the exact risk of a table limit, and luck against random sessions on a "
      "fair wheel. Writes nothing to disk.",
      "tarvik-report"};
  // At least one path is required; a missing one is a parse error.
  app.add_option("PATH", options.paths,
                 "Results files, and folders whose results files (*.txt*) are all reported")
      ->required();
  // A value outside 0 to kMostLuckSessions is rejected at parse time.
  app.add_option("--luck", options.luck_sessions,
                 "Random sessions to compare each session with; 0 turns luck off")
      ->check(CLI::Range(int64_t{0}, kMostLuckSessions))
      ->capture_default_str();
  app.add_option("--seed", options.seed, "Seed of the random sessions")->capture_default_str();
  // The name is parsed into a string and turned into a Wheel only after a successful parse.
  std::string wheel = "single";
  app.add_option("--wheel", wheel, "The fair wheel: single (37 pockets) or double (38)")
      ->check(CLI::IsMember({"single", "double"}))
      ->capture_default_str();
  app.add_option("--table-limit", options.table_limit,
                 "Adds the exact chance that a session of this length places a stake of at "
                 "least this much")
      ->check(CLI::Range(int64_t{1}, INT64_MAX / 4));
  auto* ledger = app.add_flag("--ledger", options.ledger,
                              "Print the ledger as CSV instead of the summary");
  // Passing --json together with --ledger is a parse error.
  app.add_flag("--json", options.json, "Print JSON instead of text")->excludes(ledger);
  app.set_version_flag("--version", std::string("tarvik-report ") + kTarvikVersion);

  ParsedOptions parsed;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << "\n";
    return parsed;
  } catch (const CLI::ParseError& error) {
    std::cerr << "tarvik-report: " << error.what() << "\n" << kUsage << "\n";
    parsed.exit_status = 2;
    return parsed;
  }
  // The membership check admits only "single" and "double", so anything that is not "double" here
  // is "single".
  options.wheel = wheel == "double" ? Wheel::DoubleZero : Wheel::SingleZero;
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace tarvik
