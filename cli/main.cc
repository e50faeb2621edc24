// tarvik-report: the command-line companion of the window. Reads results
// files (by the window's rules, or as plain lists of numbers) and prints, for
// each, a summary, the ledger as CSV, or JSON; or converts one file into the
// window's own form. Writes nothing but standard output and standard error.
// Each file is reported as it is read, so memory does not grow with the
// number of files.
//
// Exit status: 0 when every file was reported, 1 when some file could not be
// read or some folder held no results files (the others are still reported),
// 2 for a bad option or value, or a player's script that cannot be read or
// fails (its message, "file.lua:LINE: message", on standard error, and
// nothing on standard output: a report with scripts is held until it is
// whole), 3 when standard output could not be written
// (the message names the reason; nothing after it is claimed) or is one of
// the input files (refused before a byte is written).
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "analysis/session/ledger_csv.h"
#include "cli/checked_output.h"
#include "cli/console.h"
#include "cli/convert_command.h"
#include "cli/fairness_output.h"
#include "cli/json_array_stream.h"
#include "cli/json_output.h"
#include "cli/monitor_output.h"
#include "cli/options.h"
#include "cli/output_is_input.h"
#include "cli/printable_name.h"
#include "cli/session_report.h"
#include "cli/session_source.h"
#include "cli/terminal_progress.h"
#include "cli/text_output.h"

namespace {

using namespace tarvik;

// Output is handed over in pieces of about this size.
constexpr size_t kOutputChunk = size_t{64} * 1024;

void PrintFailure(CheckedOutput& out, const std::string& path, const Failure& failure,
                  const std::string& after = {}) {
  out.Flush();  // keep the message after what was printed before it
  std::cerr << PrintableName(path) << ": " << FailureText(failure) << after << "\n";
}

void PrintWarnings(CheckedOutput& out, std::vector<std::string>& warnings) {
  if (warnings.empty()) return;  // no write of its own for each of many files
  out.Flush();
  for (const std::string& warning : warnings) std::cerr << warning << "\n";
  warnings.clear();
}

int PrintLedgers(const std::vector<InputFile>& files, const ReportOptions& options,
                 CheckedOutput& out) {
  const bool with_file = files.size() > 1;
  const bool systems = options.SystemsAsked();
  out << (options.bets ? BetsLedgerCsvHeader(with_file)
          : systems    ? SystemLedgerCsvHeader(with_file)
                       : LedgerCsvHeader(with_file));
  const std::string bets = options.bets ? options.bets->Name() : std::string();
  std::deque<ScriptSystem> scripts;
  for (const ScriptSource& source : LoadScripts(options))
    scripts.emplace_back(source, options.wheel, options.zero_rule);
  int status = 0;
  std::vector<std::string> warnings;
  std::string text;
  for (const InputFile& input : files) {
    std::optional<Failure> failure = input.failure;
    // Each system's session in turn, the file read once for each; its
    // warnings are told once.
    std::vector<std::string> told_already;
    int64_t last_spin = 0;  // of the rows printed of the system replayed
    for (const SystemKind system : options.Systems()) {
      if (failure) break;
      last_spin = 0;
      try {
        ReplayFile(
            input.path, options, system, true,
            [&](const LedgerRow& row) {
              last_spin = row.spin;
              if (options.bets) {
                AppendBetsLedgerCsvRow(text, row, with_file, input.path, SystemName(system), bets);
              } else if (systems) {
                AppendSystemLedgerCsvRow(text, row, with_file, input.path, SystemName(system));
              } else {
                AppendLedgerCsvRow(text, row, with_file, input.path);
              }
              if (text.size() >= kOutputChunk) {
                out << text;
                text.clear();
              }
            },
            system == options.Systems().front() ? warnings : told_already);
      } catch (const OutputFailure&) {
        throw;
      } catch (const Failure& stopped) {
        failure = stopped;
      }
      out << text;
      text.clear();
    }
    // Then each script's session, from its start on every file.
    for (ScriptSystem& script : scripts) {
      if (failure) break;
      last_spin = 0;
      try {
        ReplayScriptFile(
            input.path, options, script, true,
            [&](const LedgerRow& row) {
              last_spin = row.spin;
              if (options.bets) {
                // Beside built-in systems on bets: the script's bets are its own.
                AppendBetsLedgerCsvRow(text, row, with_file, input.path, script.name(), "script");
              } else {
                AppendSystemLedgerCsvRow(text, row, with_file, input.path, script.name());
              }
              if (text.size() >= kOutputChunk) {
                out << text;
                text.clear();
              }
            },
            options.Systems().empty() && &script == &scripts.front() ? warnings : told_already);
      } catch (const OutputFailure&) {
        throw;
      } catch (const ScriptError&) {
        throw;
      } catch (const Failure& stopped) {
        failure = stopped;
      }
      out << text;
      text.clear();
    }
    PrintWarnings(out, warnings);
    if (failure) {
      // Rows are printed as they are played, so a failure may leave a part
      // of a ledger out already: where it stops is said with it.
      PrintFailure(out, input.path, *failure,
                   last_spin > 0
                       ? "; the ledger printed stops after spin " + std::to_string(last_spin)
                       : std::string());
      status = 1;
    }
  }
  return status;
}

int PrintReports(const std::vector<InputFile>& files, const ReportOptions& options,
                 CheckedOutput& out) {
  TerminalProgress progress;
  FilesTable table;
  JsonArrayStream json(out);
  std::string element;  // one file's JSON, its room kept from file to file
  std::vector<std::string> warnings;
  int status = 0;
  bool printed = false;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string file = files.size() > 1 ? "file " + std::to_string(i + 1) + " of " +
                                                    std::to_string(files.size()) + ", "
                                              : "";
    const FileReport report = ReportOnFile(
        files[i], options,
        [&](const std::string& step, int64_t done, int64_t total) {
          progress.Show(file + step, done, total);
        },
        warnings);
    progress.Clear();
    PrintWarnings(out, warnings);
    if (report.failure) {
      PrintFailure(out, report.file, *report.failure);
      status = 1;
    } else if (!options.json) {
      out << (printed ? "\n" : "")
          << (options.compare ? CompareText(report, options) : SummaryText(report, options));
      out.FlushSoon();
      printed = true;
    }
    if (options.json) {
      element.clear();
      AppendReportJson(element, report, options, 1);
      json.AddNested(element);
    } else if (files.size() > 1 && !options.compare) {
      table.Add(report);
    }
  }
  if (options.json) {
    json.Finish();
  } else if (files.size() > 1 && !options.compare) {
    out << "\n";
    table.Write([&out](const std::string& part) { out << part; });
  }
  return status;
}

// A report with players' scripts: any of them may fail on any file, and a
// failure is to leave nothing half-written, so the output is held in a
// temporary file and handed over whole once every file is done.
int PrintWithScripts(const std::vector<InputFile>& files, const ReportOptions& options,
                     CheckedOutput& out) {
  try {
    LoadScripts(options);  // one that cannot start fails before any file is read
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> held(std::tmpfile(), &std::fclose);
    if (!held) {
      std::cerr << "tarvik-report: no temporary file to hold the report in\n";
      return kOutputFailedStatus;
    }
    int status = 0;
    {
      CheckedOutput held_out(held.get(), "a temporary file");
      status = options.ledger ? PrintLedgers(files, options, held_out)
                              : PrintReports(files, options, held_out);
      held_out.Flush();
    }
    std::rewind(held.get());
    std::vector<char> piece(kOutputChunk);
    size_t got = 0;
    while ((got = std::fread(piece.data(), 1, piece.size(), held.get())) > 0) {
      out << std::string_view(piece.data(), got);
    }
    if (std::ferror(held.get()) != 0) {
      std::cerr << "tarvik-report: the temporary file that held the report could not be read\n";
      return kOutputFailedStatus;
    }
    return status;
  } catch (const ScriptError& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
}

int Run(const std::vector<std::string>& arguments, CheckedOutput& out) {
  std::vector<const char*> pointers;
  pointers.reserve(arguments.size());
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  const ParsedOptions parsed =
      ParseReportOptions(static_cast<int>(pointers.size()), pointers.data());
  if (!parsed.options) {
    out << parsed.output;
    return parsed.exit_status;
  }
  const ReportOptions& options = *parsed.options;
  const std::vector<InputFile> files = ExpandPaths(options.paths);
  if (const std::optional<std::string> same = InputWrittenByOutput(files)) {
    std::cerr << "tarvik-report: " << OutputIsInputText(*same, false) << "\n";
    return kOutputFailedStatus;
  }
  if (options.scripts.empty() || options.convert || options.fairness || options.monitor) {
    return options.convert    ? ConvertFiles(files, options, out)
           : options.ledger   ? PrintLedgers(files, options, out)
           : options.fairness ? PrintFairnessReports(files, options, out)
           : options.monitor  ? PrintMonitorReports(files, options, out)
                              : PrintReports(files, options, out);
  }
  return PrintWithScripts(files, options, out);
}

}  // namespace

int main(int argc, char* argv[]) {
  tarvik::UseBinaryStandardStreams();
  tarvik::IgnoreWriteSignals();
  std::ios::sync_with_stdio(false);
  tarvik::CheckedOutput out(stdout, "standard output");
  try {
    const int status = Run(tarvik::CommandArguments(argc, argv), out);
    out.Close();
    return status;
  } catch (const tarvik::OutputIsInput& refused) {
    // Found as a file was opened; what earlier files gave may be out already.
    std::cerr << "tarvik-report: "
              << tarvik::OutputIsInputText(refused.path(), out.handed_over_any()) << "\n";
    return tarvik::kOutputFailedStatus;
  } catch (const tarvik::OutputFailure& failure) {
    std::cerr << "tarvik-report: " << tarvik::FailureText(failure) << "\n";
    return tarvik::kOutputFailedStatus;
  }
}
