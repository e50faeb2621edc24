/*
 * Builds the bias monitor's report for each results file and prints it as text or as JSON array
 * elements. MonitorOfFile feeds a file's results to a BiasMonitor batch by batch and keeps either
 * the finished MonitorReport or the failure that stopped it. MonitorText and WriteFile each render
 * that record; PrintMonitorReports runs the files in order, sends warnings and failures to
 * standard error, and returns 1 if any file failed.
 */
#include "cli/monitor_output.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <span>

#include "cli/json_array_stream.h"
#include "cli/json_writer.h"
#include "cli/printable_name.h"
#include "cli/session_source.h"

namespace tarvik {

namespace {

// Text longer than 63 characters is cut off by snprintf.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// An e-value as the text prints it: 3 significant digits, e-notation past
// a million.
std::string EText(double log_e) {
  // Large values print as a power of ten with one decimal: log_e = 20 gives 20 / 2.303 = 8.69, so
  // "1e8.7". Smaller ones print as the value itself, e.g. log_e = 2 gives "7.39".
  if (log_e > std::log(1e6)) return "1e" + Format("%.1f", log_e / std::log(10.0));
  return Format("%.3g", std::exp(log_e));
}

// A share of 0.0123 prints as "+1.2 %". The sign is always shown, and "%%" writes the percent
// sign.
std::string Percent(double share) { return Format("%+.1f %%", 100 * share); }

std::string WheelWords(Wheel wheel) {
  switch (wheel) {
    case Wheel::SingleZero:
      return "a fair single-zero wheel";
    case Wheel::DoubleZero:
      return "a fair double-zero wheel (0 stands for both zeros)";
    case Wheel::TripleZero:
      return "a fair triple-zero wheel (0 stands for the three zeros)";
    case Wheel::Fair:
      return "a fair wheel without a zero";
  }
  // Reached only for a value outside the four cases.
  return "";
}

std::string CellWords(const MonitorCell& cell) {
  return (cell.family == CellFamily::kPocket ? "pocket " : "") + CellName(cell);
}

void AppendLine(std::string& text, std::string_view caption, const std::string& line) {
  text += "  ";
  text += caption;
  // Pads the caption to 10 columns so the values line up; "Verdict" gets 3 blanks. An empty
  // caption gives 10 blanks, setting continuation lines under the values. Captions of 10 or more
  // characters get a single blank.
  text.append(caption.size() < 10 ? 10 - caption.size() : 1, ' ');
  text += line;
  text += "\n";
}

std::string VerdictWords(const MonitorReport& r) {
  // The alarm level is 1/alpha, written the way EText writes e-values. For alpha 0.05, -log(alpha)
  // = 3.00 and the level prints as "20".
  const std::string level = EText(-std::log(r.alpha));
  switch (r.verdict) {
    case MonitorVerdict::kNothingToWatch:
      return "No spins on the wheel to watch.";
    case MonitorVerdict::kNoSignOfBias:
      return "No sign of bias: the e-value has stayed below " + level + " (1/alpha) at every spin.";
    case MonitorVerdict::kBias:
      break;
  }
  // A bias verdict relies on alarm_spin being set.
  return "Bias: the e-value reached " + level + " (1/alpha) at spin " +
         std::to_string(*r.alarm_spin) + "; a fair wheel does that at any spin with chance " +
         Format("%g", r.alpha) + " at most.";
}

// Writes the cell's members into an object the caller has already opened.
void WriteCell(JsonWriter& json, const MonitorReport& r, size_t c) {
  const CellFigures& f = r.figures[c];
  json.Field("cell", CellName(r.cells[c]));
  json.Field("count", f.hits);
  json.Field("fair", r.cells[c].fair);
  json.Field("chance", f.estimate);
  json.ArrayField("interval", std::array{f.chance.low, f.chance.high});
  json.Field("log_e_value", f.log_e);
}

void WriteFile(JsonWriter& json, const MonitorFileReport& file) {
  json.BeginObject();
  json.Field("file", file.file);
  // A failed file's object holds only its name and the error text.
  if (file.failure) {
    json.Field("error", FailureText(*file.failure));
    json.EndObject();
    return;
  }
  const MonitorReport& r = file.report;
  json.ObjectField("monitor", [&] {
    json.Field("e_value", r.EValue());
    json.Key("alarm_spin");
    if (r.alarm_spin) {
      json.Integer(*r.alarm_spin);
    } else {
      json.Null();
    }
    json.Field("log_e_value", r.log_e);
    json.Field("alpha", r.alpha);
    json.Field("wheel", WheelName(r.wheel));
    json.Field("spins", r.spins);
    json.Field("left_out", r.left_out);
    json.Field("verdict", VerdictWords(r));
    // Returns from the lambda, not from WriteFile. The "monitor" object is still closed, just
    // without driver, best bet or cells.
    if (r.spins == 0) return;
    json.ObjectField("driver", [&] { WriteCell(json, r, r.driver); });
    json.ObjectField("best_bet", [&] {
      const CellFigures& f = r.figures[r.best];
      json.Field("cell", CellName(r.cells[r.best]));
      json.Field("payout", r.cells[r.best].payout);
      json.Field("edge", f.edge);
      json.Field("edge_low", f.edge_low);
      json.Field("edge_high", f.edge_high);
      json.Key("kelly");
      if (r.kelly) {
        json.Double(*r.kelly);
      } else {
        json.Null();
      }
    });
    // Cell indices split by family, each list keeping the cells' order.
    std::vector<size_t> pockets, groups;
    for (size_t c = 0; c < r.cells.size(); ++c) {
      (r.cells[c].family == CellFamily::kPocket ? pockets : groups).push_back(c);
    }
    json.ObjectArrayField("pockets", pockets, [&](size_t c) { WriteCell(json, r, c); });
    json.ObjectArrayField("groups", groups, [&](size_t c) { WriteCell(json, r, c); });
  });
  json.EndObject();
}

}  // namespace

MonitorFileReport MonitorOfFile(const InputFile& input, const ReportOptions& options,
                                std::vector<std::string>& warnings) {
  MonitorFileReport file{input.path, input.failure, {}};
  // A file that already failed when its path was expanded is passed on unread.
  if (file.failure) return file;
  BiasMonitor monitor(options.wheel, options.alpha);
  try {
    const SourceCounts counts =
        ReadSessionSource(input.path, options.format, options.ResultLimit(),
                          [&](std::span<const int32_t> results) { monitor.Add(results); });
    // A format error found while reading is thrown, to be caught below with the other failures.
    if (counts.format_error) throw *counts.format_error;
    // Reached only when the whole file was read, so a failed file adds no missed-numbers warning.
    if (auto warning = MissedNumbersWarning(input.path, counts)) warnings.push_back(*warning);
  } catch (const OutputFailure&) {
    throw;  // the run stops: not a file that could not be read
  } catch (const Failure& failure) {
    file.failure = failure;
    return file;
  }
  // The report is computed once, after every result has been added.
  file.report = ReportMonitor(monitor);
  return file;
}

std::string MonitorText(const MonitorFileReport& file) {
  const MonitorReport& r = file.report;
  std::string text = PrintableName(file.file) + "\n";
  AppendLine(text, "Monitor",
             std::to_string(r.spins) + " spins against " + WheelWords(r.wheel) +
                 ", watched after every spin" +
                 (r.left_out > 0
                      ? " (" + std::to_string(r.left_out) +
                            (r.left_out == 1 ? " result" : " results") + " off the wheel left out)"
                      : ""));
  AppendLine(text, "Verdict", VerdictWords(r));
  // With no spins, only the header and verdict lines are printed.
  if (r.spins == 0) return text;
  const MonitorCell& driver = r.cells[r.driver];
  AppendLine(text, "E-value",
             EText(r.log_e) + " now, alarm at " + EText(-std::log(r.alpha)) + "; driven most by " +
                 CellWords(driver) + " (" + std::to_string(r.figures[r.driver].hits) + " of " +
                 std::to_string(r.spins) + ", its own e-value " + EText(r.figures[r.driver].log_e) +
                 ")");
  const CellFigures& best = r.figures[r.best];
  AppendLine(text, "Best bet",
             CellWords(r.cells[r.best]) + ": edge " + Percent(best.edge) + ", at least " +
                 Percent(best.edge_low) + " (all intervals hold at every spin together, " +
                 Format("%g", 100 * (1 - r.alpha)) + " %)");
  // The Kelly fraction is stored as a share and printed in percent.
  AppendLine(text, "Kelly",
             r.kelly ? Format("%.2f", 100 * *r.kelly) + " % of the bankroll on it"
                     : "not yet: no bet's edge is shown above 0");
  AppendLine(text, "Pockets",
             "chance in %, and the interval that holds at every spin, all together:");
  std::string line;
  int in_line = 0;
  for (size_t c = 0; c < r.cells.size(); ++c) {
    if (r.cells[c].family != CellFamily::kPocket) continue;
    const CellFigures& f = r.figures[c];
    char cell[64];
    // Each pocket prints like " 7: 2.70 [1.90, 3.80]", its index right-aligned in two columns.
    // Every cell after the first in a line is preceded by three blanks.
    std::snprintf(cell, sizeof cell, "%s%2d: %.2f [%.2f, %.2f]", in_line == 0 ? "" : "   ",
                  r.cells[c].index, 100 * f.estimate, 100 * f.chance.low, 100 * f.chance.high);
    line += cell;
    if (++in_line == 4) {
      AppendLine(text, "", line);
      line.clear();
      in_line = 0;
    }
  }
  if (!line.empty()) AppendLine(text, "", line);
  return text;
}

void AppendMonitorJson(std::string& text, const MonitorFileReport& file, int depth) {
  // At depth 1, the object is indented as an element of the top-level array.
  JsonWriter json(text, depth);
  WriteFile(json, file);
}

int PrintMonitorReports(const std::vector<InputFile>& files, const ReportOptions& options,
                        CheckedOutput& out) {
  std::vector<std::string> warnings;
  JsonArrayStream json(out);
  std::string element;
  int status = 0;
  bool printed = false;
  for (const InputFile& input : files) {
    const MonitorFileReport report = MonitorOfFile(input, options, warnings);
    // Buffered output is flushed only when a message follows, so the message appears after what
    // was printed before it.
    if (!warnings.empty() || report.failure) out.Flush();
    for (const std::string& warning : warnings) std::cerr << warning << "\n";
    warnings.clear();
    if (report.failure) {
      std::cerr << PrintableName(report.file) << ": " << FailureText(*report.failure) << "\n";
      status = 1;
    } else if (!options.json) {
      out << (printed ? "\n" : "") << MonitorText(report);
      out.FlushSoon();
      printed = true;
    }
    // Every file gives a JSON element, a failed one included, so the array has one element per
    // input file.
    if (options.json) {
      element.clear();
      AppendMonitorJson(element, report, 1);
      json.AddNested(element);
    }
  }
  // Closes the array once all files are done.
  if (options.json) json.Finish();
  return status;
}

}  // namespace tarvik
