/*
 * Supplies tarvik-report with the files to read and the report on each one. ExpandPaths turns the
 * command-line paths into input files, and ReadResults reads one file's results. AnalyseResults
 * then builds the summary and, when the options ask for them, the table-limit risk and the luck
 * measure. An error found while expanding is stored with the file, and the file is still listed.
 */
#include "app/session_report.h"

#include <sys/stat.h>

#include <memory>

#include "analysis/exact_risk.h"
#include "core/in_out_error.h"
#include "core/results_folder.h"
#include "core/results_reader.h"

namespace tarvik {

std::string InOutErrorSentence(int code) {
  // Every message ends in a character that sorts after ".", so the window's
  // error box always closes it with one.
  return InOutErrorMessage(code) + ".";
}

std::vector<InputFile> ExpandPaths(const std::vector<std::string>& paths) {
  std::vector<InputFile> files;
  for (const std::string& path : paths) {
    struct stat info;
    // A path that cannot be stat'ed, or is not a folder, is passed on as a file, so any error with
    // it comes up when it is read.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      files.push_back({path, ""});
      continue;
    }
    try {
      for (const std::string& name : ListResultsFolder(path)) {
        files.push_back({JoinPath(path, name), ""});
      }
    } catch (const EInOutError& error) {
      // A folder that cannot be listed becomes a single entry carrying the error sentence instead
      // of its files.
      files.push_back({path, InOutErrorSentence(error.ErrorCode())});
    }
  }
  return files;
}

std::vector<int32_t> ReadResults(const std::string& path) {
  const auto table = std::make_unique<ResultArray>();
  const int32_t count = ReadResultsFile(path, *table);
  // Only the first count entries of the table are results; the rest are dropped.
  return std::vector<int32_t>(table->begin(), table->begin() + count);
}

FileReport AnalyseResults(const std::string& file, const std::vector<int32_t>& results,
                          const ReportOptions& options,
                          const std::function<void(int64_t)>& progress) {
  FileReport report;
  report.file = file;
  report.summary = SummariseResults(results, kMaxResults);
  const int64_t spins = report.summary.spins;
  if (options.table_limit) {
    // The risk is computed for as many spins as the summary counted.
    report.risk = ChanceOfStakeAtLeast(options.wheel, spins, *options.table_limit);
  }
  if (options.luck_sessions > 0) {
    LuckOptions luck;
    luck.sessions = options.luck_sessions;
    luck.seed = options.seed;
    luck.wheel = options.wheel;
    luck.progress = progress;
    // The luck measure is given the figures of this summary, and progress is passed on to it
    // unchanged.
    report.luck = MeasureLuck(FiguresOf(report.summary), spins, luck);
  }
  return report;
}

}  // namespace tarvik
