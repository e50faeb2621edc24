// The JSON form of tarvik-report's output: one array, an object per file,
// written an object at a time (cli/json_array_stream.h).
#ifndef TARVIK_CLI_JSON_OUTPUT_H_
#define TARVIK_CLI_JSON_OUTPUT_H_

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/session_report.h"

namespace tarvik {

// One file's object, pretty-printed with an indent of 2, for
// JsonArrayStream::Add. File names that are not valid UTF-8 have their stray
// bytes replaced by U+FFFD.
std::string ReportJson(const FileReport& report, const ReportOptions& options);

// The same object appended to text as it stands at `depth` (1: an element of
// the array, for JsonArrayStream::AddNested), written without building a
// tree of it.
void AppendReportJson(std::string& text, const FileReport& report, const ReportOptions& options,
                      int depth);

}  // namespace tarvik

#endif  // TARVIK_CLI_JSON_OUTPUT_H_
