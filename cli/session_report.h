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

#include "analysis/ledger.h"
#include "analysis/luck.h"
#include "analysis/summary.h"
#include "cli/options.h"
#include "core/failure.h"

namespace tarvik {

// A file to report on, or a path that could not be expanded (failure set).
struct InputFile {
  std::string path;
  std::optional<Failure> failure;
};

// Folders become their results files in the chooser's order; a folder that
// cannot be opened, or holds no results files, becomes one entry with its
// failure. Anything else is taken as a file.
std::vector<InputFile> ExpandPaths(const std::vector<std::string>& paths);

// Reads the file by the options' format and limit and replays its results,
// giving each spin's ledger row to on_row. Raises the Failure that stops the
// file: EInOutError, PlainFormatError or FiguresOutOfRange. A warning about
// numbers the window's rules miss goes to warnings.
// With validate_first, a plain file is checked whole before any row is
// given, so that a file with an error gives none.
void ReplayFile(const std::string& path, const ReportOptions& options, bool validate_first,
                const std::function<void(const LedgerRow&)>& on_row,
                std::vector<std::string>& warnings);

struct FileReport {
  std::string file;
  std::optional<Failure> failure;  // why the file was not read; the figures are then unset
  SessionSummary summary;
  std::optional<double> risk;  // with a table limit
  std::optional<LuckReport> luck;
};

// Summary, risk and luck of one file, or the Failure that stopped it.
// progress gets the random sessions played so far.
FileReport ReportOnFile(const InputFile& input, const ReportOptions& options,
                        const std::function<void(int64_t)>& progress,
                        std::vector<std::string>& warnings);

}  // namespace tarvik

#endif  // TARVIK_CLI_SESSION_REPORT_H_
