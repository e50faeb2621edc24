// The command line of tarvik-report, read with CLI11.
#ifndef TARVIK_CLI_OPTIONS_H_
#define TARVIK_CLI_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/luck.h"
#include "analysis/wheel.h"
#include "cli/session_source.h"

namespace tarvik {

struct ReportOptions {
  std::vector<std::string> paths;  // results files and folders, as given
  int64_t luck_sessions = kDefaultLuckSessions;
  uint64_t seed = kDefaultLuckSeed;
  Wheel wheel = Wheel::SingleZero;
  std::optional<int64_t> table_limit;
  bool ledger = false;
  bool json = false;
  bool convert = false;  // write the results in the window's form instead
  ResultsFormat format = ResultsFormat::kDash;
  bool all = false;  // every result, past the window's 10000
  // Test the results against a fair wheel instead of the summary.
  bool fairness = false;

  // How many results of a file are used: the window's cap, or all.
  int64_t ResultLimit() const;
};

// The options, or the exit status when the program should stop now: 0 after
// --help or --version (printed to standard output), 2 after a bad option or
// value (a one-line message and the usage hint on standard error).
struct ParsedOptions {
  std::optional<ReportOptions> options;
  int exit_status = 0;
};

ParsedOptions ParseReportOptions(int argc, const char* const* argv);

}  // namespace tarvik

#endif  // TARVIK_CLI_OPTIONS_H_
