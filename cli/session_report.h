// What tarvik-report computes for each results file: the paths expanded to
// files, and each file read, replayed and analysed as a stream, so memory
// does not grow with the length of a record.
#ifndef TARVIK_CLI_SESSION_REPORT_H_
#define TARVIK_CLI_SESSION_REPORT_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/luck/luck.h"
#include "analysis/odds/session_chances.h"
#include "analysis/odds/system_chains.h"
#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "cli/input_file.h"
#include "cli/options.h"
#include "core/failure.h"
#include "scripting/script_luck.h"

namespace tarvik {

// Folders become their results files in the chooser's order; a folder that
// cannot be opened, or holds no results files, becomes one entry with its
// failure. Anything else is taken as a file.
std::vector<InputFile> ExpandPaths(const std::vector<std::string>& paths);

// Reads the file by the options' format and limit and replays its results
// under `system` and the options' side and table rules, giving each spin's
// ledger row to on_row. The last row carries how the session ended (the
// results used up, unless a rule ended it), so rows reach on_row one result
// late. Raises the Failure that stops the file: EInOutError,
// PlainFormatError or FiguresOutOfRange. A warning about numbers the
// window's rules miss goes to warnings.
// With validate_first, a plain file is checked whole before any row is
// given, so that a file with an error gives none.
void ReplayFile(const std::string& path, const ReportOptions& options, SystemKind system,
                bool validate_first, const std::function<void(const LedgerRow&)>& on_row,
                std::vector<std::string>& warnings);

// The same under a player's script, whose session is seeded with the
// options' seed. Raises ScriptError besides, which stops the run rather than
// the file.
void ReplayScriptFile(const std::string& path, const ReportOptions& options, ScriptSystem& script,
                      bool validate_first, const std::function<void(const LedgerRow&)>& on_row,
                      std::vector<std::string>& warnings);

// Each of the options' scripts read and run once, so that one that cannot
// be read, has a syntax error or fails as it starts stops the run before
// any output. Raises ScriptError.
std::vector<ScriptSource> LoadScripts(const ReportOptions& options);

// One system's figures on a file.
struct SystemReport {
  SystemKind system = SystemKind::kTriangular;
  SessionSummary summary;
  // The chances of a session of n spins under the rules (ChancesOfSession):
  // with a table limit and no rule that ends a session early, of a stake at
  // or above the limit (triangular's is the exact risk chain's figure, as it
  // has always been reported); with a bankroll, stop-loss or take-profit,
  // how a session ends and its expected final balance and turnover.
  SessionChances chances;
  std::optional<LuckReport> luck;
  // With --compare, the spin at which the system's figures left the 64-bit
  // range: the summary is then that of the spins before it, and luck,
  // which would compare a cut session with whole ones, is not measured.
  std::optional<int64_t> out_of_range_at;
  // A player's script (--system PATH.lua): its name, shown where a built-in
  // system's is (`system` is then unused); what the house expects to keep,
  // each spin's stake x its bets' edge; and how random sessions under it
  // end, estimated (a script has no exact chain; `chances` stays empty).
  std::optional<std::string> script;
  std::optional<double> expected_loss;
  std::optional<ScriptOdds> script_odds;

  // The name reports show: the script's, or the built-in system's.
  std::string Name() const { return script ? *script : std::string(SystemName(system)); }
};

struct FileReport {
  std::string file;
  std::optional<Failure> failure;     // why the file was not read; the figures are then unset
  int64_t results = 0;                // results read, to be played: the n of risk and luck
  int64_t above_36 = 0;               // of them, those above 36, played as the window does
  std::vector<SystemReport> systems;  // options.Systems(), then options.scripts, in order

  // The system of a single report.
  const SystemReport& first() const { return systems.front(); }
};

// How far a step of a file's report has come: its name ("exact chance,
// spins", "random sessions"), done of total.
using ReportProgress = std::function<void(const std::string& step, int64_t done, int64_t total)>;

// Summary, risk, odds and luck of one file under each system and script, or the Failure that
// stopped it. With --compare, a system whose figures leave the 64-bit range
// is marked (out_of_range_at) and the others go on. The file is read once and its results played by
// every system side by side. progress is told of the exact chains' spins, of an estimated chance's
// random sessions, and of luck's random sessions played so far over all systems; it may be empty.
// A script's error is raised as ScriptError, not held as the file's failure.
FileReport ReportOnFile(const InputFile& input, const ReportOptions& options,
                        const ReportProgress& progress, std::vector<std::string>& warnings);

}  // namespace tarvik

#endif  // TARVIK_CLI_SESSION_REPORT_H_
