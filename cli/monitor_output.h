// tarvik-report --monitor: each file's results watched spin by spin by the
// bias monitor (analysis/monitor/), and where it stands after the last one,
// printed as text or as one JSON array, an object per file, instead of the
// summary. Each file's object has its figures in "monitor", whose first
// members are "e_value" and "alarm_spin".
#ifndef TARVIK_CLI_MONITOR_OUTPUT_H_
#define TARVIK_CLI_MONITOR_OUTPUT_H_

#include <optional>
#include <string>
#include <vector>

#include "analysis/monitor/monitor_report.h"
#include "cli/checked_output.h"
#include "cli/options.h"
#include "core/failure.h"

namespace tarvik {

struct MonitorFileReport {
  std::string file;
  std::optional<Failure> failure;  // why the file was not read; the report is then unset
  MonitorReport report;
};

// Reads the file by the options' format and limit and feeds the monitor
// every result in order; a warning about numbers the window's rules miss
// goes to warnings.
MonitorFileReport MonitorOfFile(const InputFile& input, const ReportOptions& options,
                                std::vector<std::string>& warnings);

std::string MonitorText(const MonitorFileReport& file);

// The file's object appended to text at `depth` (1: an element of the array).
void AppendMonitorJson(std::string& text, const MonitorFileReport& file, int depth);

// Prints every file's report to out as it is made, and the failures and
// warnings to standard error; the exit status (0, or 1 when a file failed).
// Raises OutputFailure.
int PrintMonitorReports(const std::vector<InputFile>& files, const ReportOptions& options,
                        CheckedOutput& out);

}  // namespace tarvik

#endif  // TARVIK_CLI_MONITOR_OUTPUT_H_
