// The JSON form of tarvik-report's output: one array, an object per file.
#ifndef TARVIK_CLI_JSON_OUTPUT_H_
#define TARVIK_CLI_JSON_OUTPUT_H_

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/session_report.h"

namespace tarvik {

// Pretty-printed, ending in a line break. File names that are not valid
// UTF-8 have their stray bytes replaced by U+FFFD.
std::string ReportsJson(const std::vector<FileReport>& reports, const ReportOptions& options);

}  // namespace tarvik

#endif  // TARVIK_CLI_JSON_OUTPUT_H_
