// The command line of tarvik-report, read with CLI11.
#ifndef TARVIK_CLI_OPTIONS_H_
#define TARVIK_CLI_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bets/spin_bets.h"
#include "analysis/bets/zero_rule.h"
#include "analysis/luck/luck.h"
#include "analysis/monitor/bias_monitor.h"
#include "analysis/odds/session_chances.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/betting_system.h"
#include "analysis/systems/table_rules.h"
#include "analysis/systems/wheel.h"
#include "cli/input_file.h"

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
  // Watch the results spin by spin for a bias instead of the summary, and
  // the level of its alarm.
  bool monitor = false;
  double alpha = kDefaultMonitorAlpha;

  // The systems and the table. rules.table_limit is table_limit.
  std::optional<SystemKind> system;  // --system; triangular when not given
  // --system PATH.lua, each a player's script, in the order given: played
  // alone, or with --compare after the built-in systems.
  std::vector<std::string> scripts;
  std::optional<BetSide> side;  // --side; red when not given
  TableRules rules;
  // --bet and --zero-rule: the bets every system but triangular places on
  // each spin in place of the even chance of --side, on `wheel`. A zero rule
  // without --bet is played on the side's even chance. Nothing when neither
  // was given, and every output is then as it was before there were bets.
  std::optional<SpinBets> bets;
  ZeroRule zero_rule = ZeroRule::kNone;
  bool compare = false;                      // every system, side by side
  std::optional<int64_t> chain_states;       // --chain-states
  std::optional<int64_t> estimate_sessions;  // --estimate-sessions

  // How many results of a file are used: the window's cap, or all.
  int64_t ResultLimit() const;

  // Whether any option of the systems or the table rules was given: the
  // reports then name the system, the rules and how each session ended, and
  // the ledger gains its system and end columns. Without one, every output
  // is as it was before there were systems.
  bool SystemsAsked() const;

  // The built-in systems to report, in kAllSystems' order: none when only
  // scripts are; with bets, --compare leaves out triangular, which bets red
  // and black by its own rule.
  std::vector<SystemKind> Systems() const;
  BetSide Side() const { return side.value_or(BetSide::Red); }

  // How the chances of the limit and of a session's ends are computed: the
  // bound on the system states (kDefault(Compare)ChainStates unless
  // --chain-states says), and where a chain cannot be exact, random sessions
  // of the luck seed (kDefault(Compare)EstimateSessions unless
  // --estimate-sessions says).
  ChainOptions Chains() const;
};

// The options, or the exit status when the program should stop now: 0 after
// --help or --version (whose text, in output, is for the caller to write to
// standard output), 2 after a bad option or value (a one-line message and the
// usage hint written to standard error).
struct ParsedOptions {
  std::optional<ReportOptions> options;
  int exit_status = 0;
  std::string output;
};

ParsedOptions ParseReportOptions(int argc, const char* const* argv);

}  // namespace tarvik

#endif  // TARVIK_CLI_OPTIONS_H_
