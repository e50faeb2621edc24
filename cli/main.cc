// tarvik-report: the command-line companion of the window. Reads results
// files (by the window's rules, or as plain lists of numbers) and prints, for
// each, a summary, the ledger as CSV, or JSON; or converts one file into the
// window's own form. Writes nothing but standard output and standard error.
//
// Exit status: 0 when every file was reported, 1 when some file could not be
// read or some folder held no results files (the others are still reported),
// 2 for a bad option or value.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "analysis/ledger_csv.h"
#include "cli/console.h"
#include "cli/fairness_output.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/session_report.h"
#include "cli/session_source.h"
#include "cli/terminal_progress.h"
#include "cli/text_output.h"
#include "core/format/window_form_writer.h"
#include "core/in_out_error.h"
#include "core/results_table.h"

namespace {

using namespace tarvik;

// Output is handed to std::cout in pieces of about this size.
constexpr size_t kOutputChunk = 64 * 1024;

void PrintFailure(const std::string& path, const Failure& failure) {
  std::cout.flush();  // keep the message after what was printed before it
  std::cerr << path << ": " << FailureText(failure) << "\n";
}

void PrintWarnings(std::vector<std::string>& warnings) {
  std::cout.flush();
  for (const std::string& warning : warnings) std::cerr << warning << "\n";
  warnings.clear();
}

int PrintLedgers(const std::vector<InputFile>& files, const ReportOptions& options) {
  const bool with_file = files.size() > 1;
  const bool systems = options.SystemsAsked();
  std::cout << (systems ? SystemLedgerCsvHeader(with_file) : LedgerCsvHeader(with_file));
  int status = 0;
  std::vector<std::string> warnings;
  std::string text;
  for (const InputFile& input : files) {
    std::optional<Failure> failure = input.failure;
    // Each system's session in turn, the file read once for each; its
    // warnings are told once.
    std::vector<std::string> told_already;
    for (const SystemKind system : options.Systems()) {
      if (failure) break;
      try {
        ReplayFile(
            input.path, options, system, true,
            [&](const LedgerRow& row) {
              if (systems) {
                AppendSystemLedgerCsvRow(text, row, with_file, input.path, SystemName(system));
              } else {
                AppendLedgerCsvRow(text, row, with_file, input.path);
              }
              if (text.size() >= kOutputChunk) {
                std::cout << text;
                text.clear();
              }
            },
            system == options.Systems().front() ? warnings : told_already);
      } catch (const Failure& stopped) {
        failure = stopped;
      }
      std::cout << text;
      text.clear();
    }
    PrintWarnings(warnings);
    if (failure) {
      PrintFailure(input.path, *failure);
      status = 1;
    }
  }
  return status;
}

int Convert(const std::vector<InputFile>& files, const ReportOptions& options) {
  if (files.size() != 1) {
    std::cerr << "tarvik-report: --convert takes one results file, not " << files.size() << "\n";
    return 2;
  }
  const InputFile& input = files.front();
  if (input.failure) {
    PrintFailure(input.path, *input.failure);
    return 1;
  }
  // The results only: no replay, so nothing but the file's own reading can
  // stop a conversion.
  WindowFormWriter writer;
  std::string text;
  SourceCounts counts;
  try {
    if (options.format == ResultsFormat::kPlain) {
      const SourceCounts check = ReadSessionSource(input.path, options.format, 0, nullptr);
      if (check.format_error) {
        PrintFailure(input.path, *check.format_error);
        return 1;
      }
    }
    counts = ReadSessionSource(input.path, options.format, options.ResultLimit(),
                               [&](std::span<const int32_t> results) {
                                 writer.Append(results, text);
                                 if (text.size() >= kOutputChunk) {
                                   std::cout << text;
                                   text.clear();
                                 }
                               });
  } catch (const EInOutError& failure) {
    std::cout << text;
    PrintFailure(input.path, failure);
    return 1;
  }
  writer.Finish(text);
  std::cout << text;
  std::cout.flush();
  if (auto warning = MissedNumbersWarning(input.path, counts)) std::cerr << *warning << "\n";
  if (counts.delivered < counts.read) {
    std::cerr << input.path << ": " << counts.read << " results read, the first "
              << counts.delivered
              << " written, as many as the window plays; --all writes them all\n";
  } else if (counts.delivered > kMaxResults) {
    std::cerr << input.path << ": " << counts.delivered
              << " results written; the window plays the first " << kMaxResults << "\n";
  }
  return 0;
}

int PrintReports(const std::vector<InputFile>& files, const ReportOptions& options) {
  TerminalProgress progress;
  std::vector<FileReport> reports;
  std::vector<std::string> warnings;
  int status = 0;
  bool printed = false;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string what = files.size() > 1
                                 ? "file " + std::to_string(i + 1) + " of " +
                                       std::to_string(files.size()) + ", random sessions"
                                 : "random sessions";
    const int64_t sessions = options.luck_sessions * static_cast<int64_t>(options.Systems().size());
    FileReport report = ReportOnFile(
        files[i], options, [&](int64_t done) { progress.Show(what, done, sessions); }, warnings);
    progress.Clear();
    PrintWarnings(warnings);
    if (report.failure) {
      PrintFailure(report.file, *report.failure);
      status = 1;
    } else if (!options.json) {
      std::cout << (printed ? "\n" : "")
                << (options.compare ? CompareText(report, options) : SummaryText(report, options));
      std::cout.flush();
      printed = true;
    }
    reports.push_back(std::move(report));
  }
  if (options.json) {
    std::cout << ReportsJson(reports, options);
  } else if (reports.size() > 1 && !options.compare) {
    std::cout << "\n" << FilesTableText(reports);
  }
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  tarvik::UseBinaryStandardStreams();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments = tarvik::CommandArguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  const ParsedOptions parsed =
      ParseReportOptions(static_cast<int>(pointers.size()), pointers.data());
  if (!parsed.options) return parsed.exit_status;
  const ReportOptions& options = *parsed.options;
  const std::vector<InputFile> files = ExpandPaths(options.paths);
  const int status = options.convert    ? Convert(files, options)
                     : options.ledger   ? PrintLedgers(files, options)
                     : options.fairness ? PrintFairnessReports(files, options)
                                        : PrintReports(files, options);
  std::cout.flush();
  return std::cout ? status : 1;
}
