// The ledger as CSV text, the one form in which it leaves the program (on
// standard output or in a saved file), so every writer shares these lines.
//
// Columns: spin,result,colour,side,stake,outcome,balance,level, after a first
// column "file" when rows of several files are mixed. Lines end in LF. A
// field holding a comma, a quote, CR or LF is quoted, quotes doubled. A
// level at or past the stake ceiling (2^60), where a system's counter stops
// while its losses go on, reads kLevelOutOfRange instead of a number.
//
// The ledger of a system under table rules (tarvik-report with any option of
// the systems) also has a column "system" after "file" (or first), and a
// last column "end", empty but on a session's last row, where it says why
// the session ended: "results used up", "ruined", "limit", "stop-loss" or
// "take-profit". A system that plays bets on the layout names them in a
// column "bets" in place of "side" ("dozen1 dozen2", "red*2 0"), and a spin
// whose net was 0 has the outcome "neither", one whose zero sent a stake to
// prison "prison".
#ifndef TARVIK_ANALYSIS_SESSION_LEDGER_CSV_H_
#define TARVIK_ANALYSIS_SESSION_LEDGER_CSV_H_

#include <string>
#include <string_view>

#include "analysis/session/ledger.h"

namespace tarvik {

inline constexpr std::string_view kLevelOutOfRange = "out of range";

// The header line, LF included.
std::string LedgerCsvHeader(bool with_file_column);

// Appends one row, LF included; file is written only when with_file_column.
void AppendLedgerCsvRow(std::string& out, const LedgerRow& row, bool with_file_column,
                        std::string_view file = {});

// The same for the ledger of a system.
std::string SystemLedgerCsvHeader(bool with_file_column);
void AppendSystemLedgerCsvRow(std::string& out, const LedgerRow& row, bool with_file_column,
                              std::string_view file, std::string_view system);

// The same for the ledger of a system playing `bets`, named as SpinBets::Name.
std::string BetsLedgerCsvHeader(bool with_file_column);
void AppendBetsLedgerCsvRow(std::string& out, const LedgerRow& row, bool with_file_column,
                            std::string_view file, std::string_view system, std::string_view bets);

// A CSV field, quoted when it must be.
std::string CsvField(std::string_view text);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SESSION_LEDGER_CSV_H_
