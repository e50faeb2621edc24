/*
 * Turns each results file into a fairness report and prints it as text or JSON. FairnessOfFile
 * streams the file's results through ReadSessionSource into a FairnessTally and runs
 * AnalyseFairness on the whole tally; a file that cannot be read keeps its Failure instead of a
 * report. FairnessText lays the report out as captioned lines, and WriteFile writes the same
 * findings as one JSON object. PrintFairnessReports runs the files in order, flushes standard
 * output before any message goes to standard error, and returns 1 when any file failed.
 */
#include "cli/fairness_output.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <span>

#include "cli/fairness_words.h"
#include "cli/json_array_stream.h"
#include "cli/json_writer.h"
#include "cli/printable_name.h"
#include "cli/session_source.h"

namespace tarvik {

namespace {

std::string Fixed(double value, int decimals = 1) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string P(double p) { return FormatChance(p, 3); }

// "= 0.0232", or "< 0.000001", after a "p".
std::string PIs(double p) { return PValueIs(p, 3); }

std::string Hits(int64_t count) { return std::to_string(count) + (count == 1 ? " hit" : " hits"); }

// A simulated p-value with its 95 % interval in brackets.
std::string PValueText(const PValue& p) {
  // An exact p-value has no interval, so only the number is shown.
  if (!p.simulated) return P(p.value);
  return P(p.value) + " [" + P(p.low) + ", " + P(p.high) + "]";
}

// The same after a "p": "= 0.0046 [...]", or "< 0.000001 [...]".
std::string PValueIsText(const PValue& p) {
  const std::string text = PValueText(p);
  return text.starts_with("<") ? text : "= " + text;
}

// Breaks text at blanks into lines of at most width characters.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // A new line starts only when the word and its blank would pass width, and never on an empty
    // line, so a word longer than width stands alone unbroken. With width 4, "a bb ccc" gives "a
    // bb" and "ccc".
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Skips the blank; a doubled blank yields an empty word, so the blanks are kept inside the
    // line.
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void AppendLine(std::string& text, std::string_view caption, const std::string& line) {
  text += "  ";
  text += caption;
  // The caption and its blanks fill ten columns after the two-blank indent, so every line's text
  // starts in column 12: "Verdict" (7) gets 3 blanks; a caption of 10 or more gets just one.
  text.append(caption.size() < 10 ? 10 - caption.size() : 1, ' ');
  text += line;
  text += "\n";
}

std::string ExtremeText(const ExtremePocket& e) {
  return std::to_string(e.pocket) + " with " + Hits(e.count) + ": p " + PIs(e.p_alone) +
         " alone, " + PValueText(e.p_corrected) + " corrected for picking it out of 37" +
         (e.p_corrected.simulated ? " (simulated)" : " (exact)");
}

std::string GroupText(const GroupTest& g) {
  std::string counts, expected;
  // Counts and expected values are built side by side, one entry per cell, each list separated by
  // ", ".
  for (size_t c = 0; c < g.cells.size(); ++c) {
    counts += (counts.empty() ? "" : ", ") + std::string(CellName(g.group, c)) + " " +
              std::to_string(g.cells[c].count);
    expected += (expected.empty() ? "" : ", ") + Fixed(g.cells[c].expected);
  }
  return counts + " (expected " + expected + (g.zeros_left_out ? "; zeros left out" : "") +
         "): chi-square " + Fixed(g.test.statistic, 2) + ", p " + PIs(g.test.p);
}

void WritePValue(JsonWriter& json, std::string_view key, const PValue& p,
                 const ReportOptions& options) {
  json.ObjectField(key, [&] {
    json.Field("p", p.value);
    json.Field("exact", !p.simulated);
    if (p.simulated) {
      // The interval, simulation count and seed appear only for a simulated p, so the run can be
      // repeated with the same seed.
      json.ArrayField("interval95", std::array{p.low, p.high});
      json.Field("simulations", p.simulations);
      json.Field("seed", options.seed);
    }
  });
}

void WriteExtreme(JsonWriter& json, std::string_view key, const ExtremePocket& e,
                  const ReportOptions& options) {
  json.ObjectField(key, [&] {
    json.Field("pocket", e.pocket);
    json.Field("count", e.count);
    json.Field("p_alone", e.p_alone);
    WritePValue(json, "p_corrected", e.p_corrected, options);
  });
}

// A run found, by the colour it is of or goes without.
void WriteRun(JsonWriter& json, const RunFinding& run) {
  json.Field("colour", ColourName(run.colour));
  json.Field("length", run.length);
  json.Field("p", run.p);
}

void WriteGroups(JsonWriter& json, const std::vector<GroupTest>& groups) {
  json.ObjectArrayField("groups", groups, [&](const GroupTest& g) {
    json.Field("name", GroupName(g.group));
    json.Field("zeros_left_out", g.zeros_left_out);
    // c names each cell by its index, so it relies on ObjectArrayField visiting the cells once
    // each and in order.
    size_t c = 0;
    json.ObjectArrayField("cells", g.cells, [&](const GroupCell& cell) {
      json.Field("name", CellName(g.group, c++));
      json.Field("count", cell.count);
      json.Field("expected", cell.expected);
    });
    json.Field("chi_square", g.test.statistic);
    json.Field("degrees", g.test.degrees);
    json.Field("p", g.test.p);
  });
}

void WriteRuns(JsonWriter& json, const FairnessReport& r) {
  json.ObjectField("runs", [&] {
    json.ObjectField("longest_colour", [&] { WriteRun(json, r.longest_colour_run); });
    json.ObjectArrayField("longest_without", r.longest_without,
                          [&](const RunFinding& run) { WriteRun(json, run); });
    json.ObjectField("runs_test", [&] {
      json.Field("reds", r.runs_test.reds);
      json.Field("blacks", r.runs_test.blacks);
      json.Field("runs", r.runs_test.runs);
      json.Field("expected", r.runs_test.expected);
      json.Field("z", r.runs_test.z);
      json.Field("p", r.runs_test.p);
    });
  });
}

void WriteSectors(JsonWriter& json, const std::vector<SectorArc>& sectors,
                  const ReportOptions& options) {
  json.ObjectArrayField("sectors", sectors, [&](const SectorArc& arc) {
    json.Field("size", arc.size);
    json.ArrayField("pockets", arc.pockets);
    json.Field("count", arc.count);
    json.Field("expected", arc.expected);
    WritePValue(json, "p_corrected", arc.p_corrected, options);
  });
}

// The findings of evidence, the strongest first; none while the spins are
// too few to judge.
std::vector<Finding> FindingsOfBias(const FairnessReport& r) {
  std::vector<Finding> found;
  // Below the spins needed for any test, no finding is listed, whatever its evidence.
  if (TooFewToJudge(r)) return found;
  for (const Finding& finding : r.findings) {
    if (finding.evidence == Evidence::kOfBias) found.push_back(finding);
  }
  return found;
}

void WriteFile(JsonWriter& json, const FairnessFileReport& f, const ReportOptions& options) {
  json.BeginObject();
  json.Field("file", f.file);
  // A file that failed gets only its name and the error, with no report keys.
  if (f.failure) {
    json.Field("error", FailureText(*f.failure));
    json.EndObject();
    return;
  }
  const FairnessReport& r = f.report;
  json.Field("spins", r.spins);
  json.Field("left_out", r.left_out);
  json.ObjectField("verdict", [&] {
    json.Field("text", VerdictText(r));
    // Only then, so that the keys of a verdict stay as they were.
    if (TooFewToJudge(r)) {
      json.Field("trusted", false);
      json.Field("spins_needed", kSpinsForAnyTest);
    }
    json.Field("tests", r.tests);
    json.Field("level_per_test", r.level_per_test);
    json.ObjectArrayField("findings", FindingsOfBias(r), [&](const Finding& finding) {
      json.Field("test", TestName(r, finding));
      json.Field("p", finding.p);
      json.Field("text", FindingText(r, finding));
    });
    json.Field("spins_to_tell", r.spins_to_tell);
  });
  json.ObjectField("pockets", [&] {
    json.ArrayField("counts", r.pockets);
    json.Field("expected", r.expected);
    json.Field("chi_square", r.pockets_test.statistic);
    json.Field("degrees", r.pockets_test.degrees);
    json.Field("p", r.pockets_test.p);
  });
  WriteExtreme(json, "hottest", r.hottest, options);
  WriteExtreme(json, "coldest", r.coldest, options);
  WriteGroups(json, r.groups);
  WriteRuns(json, r);
  WriteSectors(json, r.sectors, options);
  json.ObjectField("power", [&] {
    // 0.8 is the power every row is worked out for, the "80 %" the text shows.
    json.Field("power", 0.8);
    json.Field("level", kFairnessLevel);
    json.ObjectArrayField("rows", r.power, [&](const PowerRow& row) {
      json.Field("chance", "1/" + std::to_string(row.one_in));
      json.Field("named", row.named);
      json.Field("screening", row.screening);
      json.Field("verdict", row.verdict);
    });
  });
  json.EndObject();
}

}  // namespace

FairnessFileReport FairnessOfFile(const InputFile& input, const ReportOptions& options,
                                  std::vector<std::string>& warnings) {
  // A file whose opening already failed is returned without being read.
  FairnessFileReport file{input.path, input.failure, {}};
  if (file.failure) return file;
  FairnessTally tally;
  try {
    const SourceCounts counts =
        ReadSessionSource(input.path, options.format, options.ResultLimit(),
                          [&](std::span<const int32_t> results) { tally.Add(results); });
    // Thrown so that a format error ends in the same catch as a read failure.
    if (counts.format_error) throw *counts.format_error;
    if (auto warning = MissedNumbersWarning(input.path, counts)) warnings.push_back(*warning);
  } catch (const OutputFailure&) {
    throw;  // the run stops: not a file that could not be read
  } catch (const Failure& failure) {
    file.failure = failure;
    return file;
  }
  // The analysis runs once, after the whole file has been read into the tally.
  file.report = AnalyseFairness(tally, {options.seed, kDefaultSectorSimulations});
  return file;
}

std::string FairnessText(const FairnessFileReport& file, const ReportOptions& options) {
  const FairnessReport& r = file.report;
  std::string text = PrintableName(file.file) + "\n";
  AppendLine(
      text, "Fairness",
      std::to_string(r.spins) + " spins against a fair single-zero wheel" +
          (r.left_out > 0 ? " (" + std::to_string(r.left_out) + " results off the wheel left out)"
                          : ""));
  // The verdict wraps at 88 columns; only its first line carries the caption, the rest line up
  // under it.
  const std::vector<std::string> verdict = Wrapped(VerdictText(r), 88);
  for (size_t i = 0; i < verdict.size(); ++i) AppendLine(text, i == 0 ? "Verdict" : "", verdict[i]);
  // With no spins there is nothing to tabulate, so the report ends after the verdict.
  if (r.spins == 0) return text;
  AppendLine(text, "Pockets",
             "expected " + Fixed(r.expected, 2) + " each; chi-square " +
                 Fixed(r.pockets_test.statistic, 2) + " on 36 degrees of freedom, p " +
                 PIs(r.pockets_test.p));
  // Ten pockets a row: 0-9, 10-19, 20-29, then 30-36, four rows for 37 pockets.
  for (int row = 0; row * 10 < kWheelPockets; ++row) {
    std::string line;
    for (int p = row * 10; p < std::min(kWheelPockets, row * 10 + 10); ++p) {
      char cell[32];
      // Each cell is "%2d: %-5lld", so counts left-align in five columns; the padding of the row's
      // last count is trimmed below.
      std::snprintf(cell, sizeof cell, "%s%2d: %-5lld", line.empty() ? "" : " ", p,
                    static_cast<long long>(r.pockets[p]));
      line += cell;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    AppendLine(text, "", line);
  }
  AppendLine(text, "Hottest", ExtremeText(r.hottest));
  AppendLine(text, "Coldest", ExtremeText(r.coldest));
  for (size_t g = 0; g < r.groups.size(); ++g) {
    AppendLine(text, g == 0 ? "Groups" : "", GroupText(r.groups[g]));
  }
  const RunFinding& colour = r.longest_colour_run;
  AppendLine(text, "Runs",
             "longest of one colour " + std::to_string(colour.length) + " " +
                 std::string(ColourName(colour.colour)) + ", p " + PIs(colour.p));
  std::string without;
  for (const RunFinding& run : r.longest_without) {
    without += (without.empty() ? "longest without " : "; without ") +
               std::string(ColourName(run.colour)) + " " + std::to_string(run.length) + ", p " +
               PIs(run.p);
  }
  AppendLine(text, "", without);
  const RunsTest& t = r.runs_test;
  AppendLine(text, "",
             "runs test of red and black (zeros left out): " + std::to_string(t.runs) +
                 (t.runs == 1 ? " run" : " runs") + ", expected " + Fixed(t.expected) +
                 ", z = " + Fixed(t.z, 2) + ", p " + PIs(t.p));
  for (size_t a = 0; a < r.sectors.size(); ++a) {
    const SectorArc& arc = r.sectors[a];
    std::string pockets;
    for (const int p : arc.pockets) {
      if (!pockets.empty()) pockets += ' ';
      pockets += std::to_string(p);
    }
    AppendLine(text, a == 0 ? "Sectors" : "",
               "most frequent arc of " + std::to_string(arc.size) + " (" + pockets +
                   "): " + Hits(arc.count) + ", expected " + Fixed(arc.expected) +
                   "; corrected p " + PValueIsText(arc.p_corrected));
  }
  // The simulation note is given once, judged by the first arc and using its simulation count for
  // all.
  if (!r.sectors.empty() && r.sectors.front().p_corrected.simulated) {
    AppendLine(text, "",
               "(the arcs overlap, so their p-values are simulated: " +
                   std::to_string(r.sectors.front().p_corrected.simulations) +
                   " fair sessions of as many spins, seed " + std::to_string(options.seed) +
                   "; 95 % intervals in brackets)");
  }
  AppendLine(text, "Power",
             "spins to see one pocket 4 times in 5 (80 % power), one-sided at the 5 % level");
  char line[160];
  // The header's widths, 10, 16, 17 and 17, match the row format below so the columns line up.
  std::snprintf(line, sizeof line, "%-10s %16s %17s %17s", "pocket at", "named in advance",
                "screening all 37", "in this verdict");
  AppendLine(text, "", line);
  for (const PowerRow& row : r.power) {
    std::snprintf(line, sizeof line, "%-10s %16lld %17lld %17lld",
                  ("1/" + std::to_string(row.one_in)).c_str(), static_cast<long long>(row.named),
                  static_cast<long long>(row.screening), static_cast<long long>(row.verdict));
    AppendLine(text, "", line);
  }
  return text;
}

void AppendFairnessJson(std::string& text, const FairnessFileReport& file,
                        const ReportOptions& options, int depth) {
  JsonWriter json(text, depth);
  WriteFile(json, file, options);
}

std::string FairnessJson(const FairnessFileReport& file, const ReportOptions& options) {
  std::string text;
  AppendFairnessJson(text, file, options, 0);
  return text;
}

int PrintFairnessReports(const std::vector<InputFile>& files, const ReportOptions& options,
                         CheckedOutput& out) {
  std::vector<std::string> warnings;
  JsonArrayStream json(out);
  // Cleared but not freed for each file, so later files reuse its capacity.
  std::string element;  // one file's JSON, its room kept from file to file
  int status = 0;
  bool printed = false;
  for (const InputFile& input : files) {
    const FairnessFileReport report = FairnessOfFile(input, options, warnings);
    // Keep the messages after what was printed before them; without any, the
    // output goes on in large pieces.
    if (!warnings.empty() || report.failure) out.Flush();
    for (const std::string& warning : warnings) std::cerr << warning << "\n";
    warnings.clear();
    if (report.failure) {
      std::cerr << PrintableName(report.file) << ": " << FailureText(*report.failure) << "\n";
      status = 1;
    } else if (!options.json) {
      // A blank line separates text reports; the first has none before it.
      out << (printed ? "\n" : "") << FairnessText(report, options);
      out.FlushSoon();
      printed = true;
    }
    // In JSON every file gets an element, a failed one too, with its error.
    if (options.json) {
      element.clear();
      AppendFairnessJson(element, report, options, 1);
      json.AddNested(element);
    }
  }
  if (options.json) json.Finish();
  // 1 when any file failed, else 0; a failure of the output itself leaves this function as an
  // OutputFailure instead.
  return status;
}

}  // namespace tarvik
