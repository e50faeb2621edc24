#include "cli/text_output.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tarvik {

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

// A sum over files may pass what one file's 64-bit figure can hold.
__extension__ typedef __int128 Total;

std::string Number(Total value) {
  if (value >= INT64_MIN && value <= INT64_MAX) return Number(static_cast<int64_t>(value));
  const bool negative = value < 0;
  std::string digits;
  for (; value != 0; value /= 10) {
    const int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
  }
  return (negative ? "-" : "") + digits;
}

// Spin 0 is the moment before the first spin.
std::string SpinName(int64_t spin) { return spin == 0 ? "the start" : "spin " + Number(spin); }

// " at spin N", or " at the start".
std::string AtSpin(int64_t spin) { return " at " + SpinName(spin); }

std::string Percent(double share_in_percent, const char* format) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, share_in_percent);
  return std::string(buffer) + "%";
}

// Rows of cells laid out in columns: the first left-aligned, the rest right.
std::string Columns(const std::vector<std::vector<std::string>>& rows, std::string_view indent) {
  std::vector<size_t> width;
  for (const auto& row : rows) {
    width.resize(std::max(width.size(), row.size()), 0);
    for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line(indent);
    for (size_t i = 0; i < row.size(); ++i) {
      const std::string pad(width[i] - row[i].size(), ' ');
      line += i == 0 ? row[i] + pad : "  " + pad + row[i];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

void AddLuckRow(std::vector<std::vector<std::string>>& rows, const char* name, int64_t recorded,
                const FigureLuck& luck) {
  std::vector<std::string> row = {name, Number(recorded), Percent(luck.rank, "%.1f")};
  for (int64_t value : luck.percentiles) row.push_back(Number(value));
  rows.push_back(std::move(row));
}

}  // namespace

std::string SummaryText(const FileReport& report, const ReportOptions& options) {
  const SessionSummary& s = report.summary;
  std::vector<std::vector<std::string>> lines = {
      {"Spins", Number(s.spins) + ": " + Number(s.wins) + " won, " + Number(s.losses) + " lost, " +
                    Number(s.zeros) + " zero"},
      {"Balance", "final " + Number(s.balance.final) + "; lowest " + Number(s.balance.lowest) +
                      AtSpin(s.balance.lowest_spin) + "; highest " + Number(s.balance.highest) +
                      AtSpin(s.balance.highest_spin)},
      {"Drawdown", s.drawdown.amount == 0
                       ? std::string("0 (the balance never fell)")
                       : Number(s.drawdown.amount) + ", from " + SpinName(s.drawdown.from_spin) +
                             " to " + SpinName(s.drawdown.to_spin)},
      {"Level", "final " + Number(s.level.final) + "; lowest " + Number(s.level.lowest) +
                    "; highest " + Number(s.level.highest)},
      {"Stake", "next " + Number(s.stake.next) + "; largest " + Number(s.stake.largest) +
                    (s.stake.largest_spin > 0 ? AtSpin(s.stake.largest_spin) : std::string()) +
                    "; turnover " + Number(s.stake.turnover)},
      {"Runs", "longest losing " + Number(s.runs.longest_losing) + "; longest winning " +
                   Number(s.runs.longest_winning)},
  };
  const std::string wheel = std::string(WheelName(options.wheel)) + "-zero";
  if (report.risk) {
    lines.push_back({"Risk", "a stake of at least " + Number(*options.table_limit) + " in " +
                                 Number(s.spins) + " spins on a fair " + wheel +
                                 " wheel: " + Percent(100 * *report.risk, "%.6g")});
  }
  std::string out = report.file + "\n";
  for (const auto& line : lines) {
    out += "  " + line[0] + std::string(10 - line[0].size(), ' ') + line[1] + "\n";
  }
  if (report.luck) {
    const LuckReport& luck = *report.luck;
    out += "  Luck      against " + Number(luck.sessions) + " random sessions of " +
           Number(luck.spins) + " spins on a fair " + wheel + " wheel, seed " +
           std::to_string(luck.seed) +
           "\n            (rank: the share of them below this session, ties counting half)\n";
    std::vector<std::vector<std::string>> rows = {
        {"", "session", "rank", "p1", "p5", "p25", "p50", "p75", "p95", "p99"}};
    AddLuckRow(rows, "final balance", s.balance.final, luck.final_balance);
    AddLuckRow(rows, "drawdown", s.drawdown.amount, luck.drawdown);
    AddLuckRow(rows, "largest |level|",
               std::max(std::abs(s.level.lowest), std::abs(s.level.highest)), luck.largest_level);
    AddLuckRow(rows, "largest stake", s.stake.largest, luck.largest_stake);
    out += Columns(rows, "            ");
  }
  return out;
}

std::string FilesTableText(const std::vector<FileReport>& reports) {
  std::vector<std::vector<std::string>> rows = {{"file", "spins", "won", "lost", "zero", "turnover",
                                                 "final", "lowest", "drawdown", "level min",
                                                 "level max", "largest stake"}};
  // Counts, turnover and final balance add up; the rest is the worst file's.
  Total spins = 0, wins = 0, losses = 0, zeros = 0, turnover = 0, final_balance = 0;
  SessionSummary all;
  all.level = {0, 0, 0};
  bool any = false;
  std::string unread;
  for (const FileReport& r : reports) {
    if (r.failure) {
      unread += "not read: " + r.file + ": " + FailureText(*r.failure) + "\n";
      continue;
    }
    const SessionSummary& s = r.summary;
    rows.push_back({r.file, Number(s.spins), Number(s.wins), Number(s.losses), Number(s.zeros),
                    Number(s.stake.turnover), Number(s.balance.final), Number(s.balance.lowest),
                    Number(s.drawdown.amount), Number(s.level.lowest), Number(s.level.highest),
                    Number(s.stake.largest)});
    spins += s.spins;
    wins += s.wins;
    losses += s.losses;
    zeros += s.zeros;
    turnover += s.stake.turnover;
    final_balance += s.balance.final;
    all.balance.lowest = any ? std::min(all.balance.lowest, s.balance.lowest) : s.balance.lowest;
    all.drawdown.amount = std::max(all.drawdown.amount, s.drawdown.amount);
    all.level.lowest = any ? std::min(all.level.lowest, s.level.lowest) : s.level.lowest;
    all.level.highest = any ? std::max(all.level.highest, s.level.highest) : s.level.highest;
    all.stake.largest = std::max(all.stake.largest, s.stake.largest);
    any = true;
  }
  if (any) {
    rows.push_back({"all files", Number(spins), Number(wins), Number(losses), Number(zeros),
                    Number(turnover), Number(final_balance), Number(all.balance.lowest),
                    Number(all.drawdown.amount), Number(all.level.lowest),
                    Number(all.level.highest), Number(all.stake.largest)});
  }
  return Columns(rows, "") + unread;
}

}  // namespace tarvik
