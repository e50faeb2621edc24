// tarvik-report --convert: one results file written in the window's own form
// (two digits each, "-" between, 25 a line, CR LF line ends).
//
// A plain file is read twice: once to check it whole, so that a file with an
// error gives nothing, and once to write it. Each pass is checked: a file
// that changed between the two and fails on the second stops there with its
// line and column, exit status 1, and no claim of how much was written.
#ifndef TARVIK_CLI_CONVERT_COMMAND_H_
#define TARVIK_CLI_CONVERT_COMMAND_H_

#include <functional>
#include <string>
#include <vector>

#include "cli/checked_output.h"
#include "cli/options.h"
#include "cli/session_report.h"
#include "cli/session_source.h"

namespace tarvik {

// How each pass reads the file: ReadSessionSource, unless a test stands in.
using SourceReader = std::function<SourceCounts(const std::string& path, ResultsFormat format,
                                                int64_t limit, const ResultsSink& sink)>;

// Writes the one file's results to out; failures and notes go to standard
// error. The exit status: 0, 1 (the file could not be read or holds an
// error) or 2 (not exactly one file). Raises OutputFailure.
int ConvertFiles(const std::vector<InputFile>& files, const ReportOptions& options,
                 CheckedOutput& out, const SourceReader& read = ReadSessionSource);

}  // namespace tarvik

#endif  // TARVIK_CLI_CONVERT_COMMAND_H_
