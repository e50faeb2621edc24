// The readable form of tarvik-report's output: a summary block per file and,
// for several files, one table with a row per file and a row over all.
#ifndef TARVIK_APP_REPORT_TEXT_H_
#define TARVIK_APP_REPORT_TEXT_H_

#include <string>
#include <vector>

#include "app/report_options.h"
#include "app/session_report.h"

namespace tarvik {

std::string SummaryText(const FileReport& report, const ReportOptions& options);

// Failed files are listed with their error and left out of the last row.
std::string FilesTableText(const std::vector<FileReport>& reports);

}  // namespace tarvik

#endif  // TARVIK_APP_REPORT_TEXT_H_
