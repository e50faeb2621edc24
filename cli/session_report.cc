#include "cli/session_report.h"

#include "analysis/exact_risk.h"
#include "analysis/progression_stepper.h"
#include "cli/session_source.h"
#include "core/platform/results_folder.h"

namespace tarvik {

namespace {

// folder, a "/" unless it already ends with one, and name; just the name in
// the current folder, as a user would type it.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder == "." || folder == "./") return name;
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

std::vector<InputFile> ExpandPaths(const std::vector<std::string>& paths) {
  std::vector<InputFile> files;
  for (const std::string& path : paths) {
    if (!IsFolderPath(path)) {
      files.push_back({path, std::nullopt});
      continue;
    }
    const ResultsFolder folder(path);
    if (!folder.is_open()) {
      files.push_back({path, folder.open_failure()});
      continue;
    }
    std::vector<std::string> names;
    try {
      names = folder.ListResultFiles();
    } catch (const EInOutError& error) {
      files.push_back({path, error});
      continue;
    }
    // Said rather than skipped: a folder given by mistake would otherwise
    // report nothing and succeed without a word.
    if (names.empty()) {
      files.push_back({path, Failure("the folder holds no results files (*.txt*)",
                                     Failure::Wording::kFragment)});
      continue;
    }
    for (const std::string& name : names) files.push_back({JoinPath(path, name), std::nullopt});
  }
  return files;
}

void ReplayFile(const std::string& path, const ReportOptions& options, bool validate_first,
                const std::function<void(const LedgerRow&)>& on_row,
                std::vector<std::string>& warnings) {
  if (validate_first && options.format == ResultsFormat::kPlain) {
    const SourceCounts check = ReadSessionSource(path, options.format, 0, nullptr);
    if (check.format_error) throw *check.format_error;
  }
  ProgressionStepper stepper;
  const SourceCounts counts = ReadSessionSource(path, options.format, options.ResultLimit(),
                                                [&](std::span<const int32_t> results) {
                                                  for (const int32_t r : results)
                                                    on_row(stepper.Play(r));
                                                });
  if (counts.format_error) throw *counts.format_error;
  if (auto warning = MissedNumbersWarning(path, counts)) warnings.push_back(*warning);
}

FileReport ReportOnFile(const InputFile& input, const ReportOptions& options,
                        const std::function<void(int64_t)>& progress,
                        std::vector<std::string>& warnings) {
  FileReport report;
  report.file = input.path;
  report.failure = input.failure;
  if (report.failure) return report;
  SummaryBuilder builder;
  try {
    ReplayFile(
        input.path, options, false, [&builder](const LedgerRow& row) { builder.Add(row); },
        warnings);
  } catch (const Failure& failure) {
    report.failure = failure;
    return report;
  }
  report.summary = builder.summary();
  const int64_t spins = report.summary.spins;
  if (options.table_limit) {
    report.risk = ChanceOfStakeAtLeast(options.wheel, spins, *options.table_limit);
  }
  if (options.luck_sessions > 0) {
    LuckOptions luck;
    luck.sessions = options.luck_sessions;
    luck.seed = options.seed;
    luck.wheel = options.wheel;
    luck.progress = progress;
    report.luck = MeasureLuck(FiguresOf(report.summary), spins, luck);
  }
  return report;
}

}  // namespace tarvik
