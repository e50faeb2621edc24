// The readable form of tarvik-report's output: a summary block per file and,
// for several files, one table with a row per file and a row over all.
#ifndef TARVIK_CLI_TEXT_OUTPUT_H_
#define TARVIK_CLI_TEXT_OUTPUT_H_

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/session_report.h"

namespace tarvik {

std::string SummaryText(const FileReport& report, const ReportOptions& options);

// With --compare: the file's line of rules, then one row per system.
std::string CompareText(const FileReport& report, const ReportOptions& options);

// Failed files are listed with their error and left out of the last row.
std::string FilesTableText(const std::vector<FileReport>& reports);

}  // namespace tarvik

#endif  // TARVIK_CLI_TEXT_OUTPUT_H_
