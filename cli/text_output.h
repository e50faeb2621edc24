// The readable form of tarvik-report's output: a summary block per file and,
// for several files, one table with a row per file and a row over all.
#ifndef TARVIK_CLI_TEXT_OUTPUT_H_
#define TARVIK_CLI_TEXT_OUTPUT_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/session_report.h"

namespace tarvik {

std::string SummaryText(const FileReport& report, const ReportOptions& options);

// With --compare: the file's line of rules, then one row per system.
std::string CompareText(const FileReport& report, const ReportOptions& options);

// For several files: one table with a row per file and a row over all,
// filled as each file is reported. It keeps each file's name and figures, a
// hundred bytes or so, not its report. Failed files are listed with their
// error after it and left out of the last row. File names are shown as
// PrintableName shows them.
class FilesTable {
 public:
  FilesTable();
  void Add(const FileReport& report);
  // Gives the table's text to write in pieces, in order.
  void Write(const std::function<void(const std::string&)>& write) const;

 private:
  static constexpr std::array<const char*, 12> kHeader = {
      "file",  "spins",  "won",      "lost",      "zero",      "turnover",
      "final", "lowest", "drawdown", "level min", "level max", "largest stake"};
  struct Row {
    std::string file;
    std::array<int64_t, 11> figures;
  };
  // The places in figures of the level's columns.
  static constexpr size_t kLevelMin = 8, kLevelMax = 9;
  // Sums over files may pass what one file's 64-bit figure can hold.
  __extension__ typedef __int128 Total;

  void Widen(const std::vector<std::string>& cells);
  static std::vector<std::string> Cells(const Row& row);

  std::vector<Row> rows_;
  std::vector<std::string> unread_;
  std::vector<size_t> width_;
  Total spins_ = 0, wins_ = 0, losses_ = 0, zeros_ = 0, turnover_ = 0, final_balance_ = 0;
  SessionSummary all_;
};

// The whole table of these reports at once.
std::string FilesTableText(const std::vector<FileReport>& reports);

}  // namespace tarvik

#endif  // TARVIK_CLI_TEXT_OUTPUT_H_
