// tarvik-report --fairness: each file's results tested against a fair
// single-zero wheel (analysis/fairness/fairness.h), printed as text or as one JSON
// array, an object per file, instead of the summary.
#ifndef TARVIK_CLI_FAIRNESS_OUTPUT_H_
#define TARVIK_CLI_FAIRNESS_OUTPUT_H_

#include <optional>
#include <string>
#include <vector>

#include "analysis/fairness/fairness.h"
#include "cli/checked_output.h"
#include "cli/options.h"
#include "cli/session_report.h"
#include "core/failure.h"

namespace tarvik {

struct FairnessFileReport {
  std::string file;
  std::optional<Failure> failure;  // why the file was not read; the report is then unset
  FairnessReport report;
};

// Reads the file by the options' format and limit and tests its results; a
// warning about numbers the window's rules miss goes to warnings.
FairnessFileReport FairnessOfFile(const InputFile& input, const ReportOptions& options,
                                  std::vector<std::string>& warnings);

std::string FairnessText(const FairnessFileReport& file, const ReportOptions& options);

// One file's object, pretty-printed with an indent of 2, for
// JsonArrayStream::Add; p-values as fractions from 0 to 1.
std::string FairnessJson(const FairnessFileReport& file, const ReportOptions& options);

// The same object appended to text as it stands at `depth` (1: an element of
// the array, for JsonArrayStream::AddNested), written without building a
// tree of it.
void AppendFairnessJson(std::string& text, const FairnessFileReport& file,
                        const ReportOptions& options, int depth);

// Prints every file's report to out as it is made, and the failures and
// warnings to standard error; the exit status (0, or 1 when a file failed).
// Raises OutputFailure.
int PrintFairnessReports(const std::vector<InputFile>& files, const ReportOptions& options,
                         CheckedOutput& out);

}  // namespace tarvik

#endif  // TARVIK_CLI_FAIRNESS_OUTPUT_H_
