// tarvik-report: the command-line companion of the window. Reads results
// files by the window's rules and prints, for each, a summary (or the ledger
// as CSV, or JSON). Writes nothing but standard output and standard error.
//
// Exit status: 0 when every file was reported, 1 when some file could not be
// read (the others are still reported), 2 for a bad option or value.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/ledger_csv.h"
#include "app/report_json.h"
#include "app/report_options.h"
#include "app/report_text.h"
#include "app/session_report.h"
#include "app/terminal_progress.h"
#include "core/in_out_error.h"

namespace {

using namespace tarvik;

void ReportReadError(const std::string& path, const std::string& sentence) {
  std::cout.flush();  // keep the error after what was printed before it
  std::cerr << path << ": " << sentence << "\n";
}

int PrintLedgers(const std::vector<InputFile>& files) {
  const bool with_file = files.size() > 1;
  std::cout << LedgerCsvHeader(with_file);
  int status = 0;
  std::string text;
  for (const InputFile& input : files) {
    if (!input.error.empty()) {
      ReportReadError(input.path, input.error);
      status = 1;
      continue;
    }
    std::vector<int32_t> results;
    try {
      results = ReadResults(input.path);
    } catch (const EInOutError& error) {
      ReportReadError(input.path, InOutErrorSentence(error.ErrorCode()));
      status = 1;
      continue;
    }
    text.clear();
    ReplayLedger(results, kMaxResults, [&](const LedgerRow& row) {
      AppendLedgerCsvRow(text, row, with_file, input.path);
    });
    std::cout << text;
  }
  return status;
}

int PrintReports(const std::vector<InputFile>& files, const ReportOptions& options) {
  TerminalProgress progress;
  std::vector<FileReport> reports;
  int status = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const InputFile& input = files[i];
    FileReport report;
    report.file = input.path;
    report.error = input.error;
    if (report.error.empty()) {
      try {
        const std::vector<int32_t> results = ReadResults(input.path);
        const std::string what = files.size() > 1 ? "file " + std::to_string(i + 1) + " of " +
                                                        std::to_string(files.size()) +
                                                        ", random sessions"
                                                  : "random sessions";
        report = AnalyseResults(input.path, results, options, [&](int64_t done) {
          progress.Show(what, done, options.luck_sessions);
        });
      } catch (const EInOutError& error) {
        report.error = InOutErrorSentence(error.ErrorCode());
      }
    }
    progress.Clear();
    if (!report.error.empty()) {
      ReportReadError(report.file, report.error);
      status = 1;
    } else if (!options.json) {
      std::cout << (reports.empty() ? "" : "\n") << SummaryText(report, options);
      std::cout.flush();
    }
    reports.push_back(std::move(report));
  }
  if (options.json) {
    std::cout << ReportsJson(reports, options);
  } else if (reports.size() > 1) {
    std::cout << "\n" << FilesTableText(reports);
  }
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  const ParsedOptions parsed = ParseReportOptions(argc, argv);
  if (!parsed.options) return parsed.exit_status;
  const ReportOptions& options = *parsed.options;
  const std::vector<InputFile> files = ExpandPaths(options.paths);
  const int status = options.ledger ? PrintLedgers(files) : PrintReports(files, options);
  std::cout.flush();
  return std::cout ? status : 1;
}
