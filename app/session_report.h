// What tarvik-report computes for each results file: the paths expanded to
// files, each file read by the window's rules and analysed.
#ifndef TARVIK_APP_SESSION_REPORT_H_
#define TARVIK_APP_SESSION_REPORT_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/luck.h"
#include "analysis/summary.h"
#include "app/report_options.h"

namespace tarvik {

// A file to report on, or a path that could not be expanded (error set).
struct InputFile {
  std::string path;
  std::string error;  // the user's message, closing full stop included
};

// Folders become their results files in the chooser's order; anything else
// is taken as a file.
std::vector<InputFile> ExpandPaths(const std::vector<std::string>& paths);

// The results of a file as a load reads them; raises EInOutError.
std::vector<int32_t> ReadResults(const std::string& path);

struct FileReport {
  std::string file;
  std::string error;  // empty when the file was read
  SessionSummary summary;
  std::optional<double> risk;  // with a table limit
  std::optional<LuckReport> luck;
};

// Summary, risk and luck of one file's results. progress gets the random
// sessions played so far.
FileReport AnalyseResults(const std::string& file, const std::vector<int32_t>& results,
                          const ReportOptions& options,
                          const std::function<void(int64_t)>& progress);

// The message the window shows for an input/output error code.
std::string InOutErrorSentence(int code);

}  // namespace tarvik

#endif  // TARVIK_APP_SESSION_REPORT_H_
