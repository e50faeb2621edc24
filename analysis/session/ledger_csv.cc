#include "analysis/session/ledger_csv.h"

#include <charconv>

#include "analysis/bets/pockets.h"

namespace tarvik {

namespace {

void AppendNumber(std::string& out, int64_t value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

std::string LedgerCsvHeader(bool with_file_column) {
  return std::string(with_file_column ? "file," : "") +
         "spin,result,colour,side,stake,outcome,balance,level\n";
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

namespace {

// spin .. level, without the line end; `bets`, when not empty, in place of
// the side, and then a net of 0 is "neither".
void AppendRowFields(std::string& out, const LedgerRow& row, std::string_view bets = {}) {
  AppendNumber(out, row.spin);
  out.push_back(',');
  // Only bets are played on 00 and 000; without them a result above 36 is
  // a number the window's rules read and play as they are.
  if (!bets.empty() && (row.result == kDoubleZeroPocket || row.result == kTripleZeroPocket)) {
    out.append(PocketName(row.result)).push_back(',');
  } else {
    AppendNumber(out, row.result);
    out.push_back(',');
  }
  out.append(ColourName(row.colour)).push_back(',');
  out.append(bets.empty() ? SideName(row.side) : CsvField(bets)).push_back(',');
  AppendNumber(out, row.stake);
  out.push_back(',');
  const bool neither = !bets.empty() && row.outcome == Outcome::Zero;
  out.append(row.held ? "prison" : neither ? "neither" : OutcomeName(row.outcome)).push_back(',');
  AppendNumber(out, row.balance);
  out.push_back(',');
  // A doubling system's level stops at the stake ceiling while its losses go
  // on (a martingale capped at the table's limit): the figure is no longer
  // the level, so the row says so rather than show it as one.
  if (row.level >= BettingSystem::kStakeCeiling) {
    out.append(kLevelOutOfRange);
  } else {
    AppendNumber(out, row.level);
  }
}

}  // namespace

void AppendLedgerCsvRow(std::string& out, const LedgerRow& row, bool with_file_column,
                        std::string_view file) {
  if (with_file_column) out.append(CsvField(file)).push_back(',');
  AppendRowFields(out, row);
  out.push_back('\n');
}

std::string SystemLedgerCsvHeader(bool with_file_column) {
  return std::string(with_file_column ? "file," : "") +
         "system,spin,result,colour,side,stake,outcome,balance,level,end\n";
}

void AppendSystemLedgerCsvRow(std::string& out, const LedgerRow& row, bool with_file_column,
                              std::string_view file, std::string_view system) {
  AppendBetsLedgerCsvRow(out, row, with_file_column, file, system, {});
}

std::string BetsLedgerCsvHeader(bool with_file_column) {
  return std::string(with_file_column ? "file," : "") +
         "system,spin,result,colour,bets,stake,outcome,balance,level,end\n";
}

void AppendBetsLedgerCsvRow(std::string& out, const LedgerRow& row, bool with_file_column,
                            std::string_view file, std::string_view system, std::string_view bets) {
  if (with_file_column) out.append(CsvField(file)).push_back(',');
  out.append(system).push_back(',');
  AppendRowFields(out, row, bets);
  out.push_back(',');
  if (row.ended) out.append(SessionEndName(*row.ended));
  out.push_back('\n');
}

}  // namespace tarvik
