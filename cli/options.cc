#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <string>
#include <system_error>

#include "cli/version.h"
#include "core/results_table.h"

namespace tarvik {

namespace {

constexpr const char* kUsage = "Usage: tarvik-report [options] PATH...  (--help for more)";

// Upper bound on --luck: the sampled figures are kept in memory, 32 bytes a
// session, so this is about 320 MB.
constexpr int64_t kMostLuckSessions = 10'000'000;

}  // namespace

int64_t ReportOptions::ResultLimit() const { return all ? -1 : kMaxResults; }

ParsedOptions ParseReportOptions(int argc, const char* const* argv) {
  ReportOptions options;
  CLI::App app{
      "Replays results files as the window does and reports on each session: a summary, "
      "the ledger, the exact risk of a table limit, and luck against random sessions on a "
      "fair wheel. Writes nothing to disk.",
      "tarvik-report"};
  app.add_option("PATH", options.paths,
                 "Results files, and folders whose results files (*.txt*) are all reported")
      ->required();
  app.add_option("--luck", options.luck_sessions,
                 "Random sessions to compare each session with; 0 turns luck off")
      ->check(CLI::Range(int64_t{0}, kMostLuckSessions))
      ->capture_default_str();
  // Checked as text: a number below 0 or past 2^64 - 1 would otherwise wrap.
  app.add_option("--seed", options.seed, "Seed of the random sessions, 0 to 2^64 - 1")
      ->check(CLI::Validator(
          [](const std::string& text) {
            uint64_t value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            return error == std::errc() && end == text.data() + text.size() && !text.empty()
                       ? std::string()
                       : text + " is not a whole number from 0 to 18446744073709551615";
          },
          "UINT64", "seed"))
      ->capture_default_str();
  std::string wheel = "single";
  app.add_option("--wheel", wheel, "The fair wheel: single (37 pockets) or double (38)")
      ->check(CLI::IsMember({"single", "double"}))
      ->capture_default_str();
  app.add_option("--table-limit", options.table_limit,
                 "Adds the exact chance that a session of this length places a stake of at "
                 "least this much")
      ->check(CLI::Range(int64_t{1}, INT64_MAX / 4));
  auto* ledger =
      app.add_flag("--ledger", options.ledger, "Print the ledger as CSV instead of the summary");
  auto* json = app.add_flag("--json", options.json, "Print JSON instead of text")->excludes(ledger);
  app.add_flag("--convert", options.convert,
               "Instead of a report, print the results read in the window's own form: two "
               "digits each, \"-\" between, 25 a line, CR LF line ends")
      ->excludes(ledger)
      ->excludes(json);
  std::string format = "dash";
  app.add_option("--format", format,
                 "How the files are read: dash (the window's rules) or plain (every run of "
                 "digits is a result, strictly 0 to 36)")
      ->check(CLI::IsMember({"dash", "plain"}))
      ->capture_default_str();
  app.add_flag("--all", options.all,
               "Use every result of a file, not only the first " + std::to_string(kMaxResults) +
                   " that the window plays");
  app.add_flag("--fairness", options.fairness,
               "Instead of the summary, test whether the results fit a fair single-zero wheel: "
               "pockets, groups, runs, wheel sectors and a verdict in words")
      ->excludes(ledger)
      ->excludes("--convert");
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
  options.wheel = wheel == "double" ? Wheel::DoubleZero : Wheel::SingleZero;
  if (options.fairness && options.wheel == Wheel::DoubleZero) {
    std::cerr << "tarvik-report: --fairness tests a single-zero wheel, not --wheel double\n"
              << kUsage << "\n";
    parsed.exit_status = 2;
    return parsed;
  }
  options.format = format == "plain" ? ResultsFormat::kPlain : ResultsFormat::kDash;
  parsed.options = std::move(options);
  return parsed;
}

}  // namespace tarvik
