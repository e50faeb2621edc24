// Saving the ledger of the spins played: the same bytes that
// `tarvik-report --ledger FILE` prints for the loaded file (with the system
// and rules the report shows, their options), cut at the spins played so
// far, written all or nothing.
//
// The text is written to a temporary file in the target's folder and renamed
// over the target only once it is complete (QSaveFile), so a failed save
// leaves neither a partial file nor the temporary one behind.
#ifndef TARVIK_WINDOW_LEDGER_SAVER_H_
#define TARVIK_WINDOW_LEDGER_SAVER_H_

#include <QString>
#include <string>

#include "analysis/luck/system_sampler.h"
#include "core/failure.h"
#include "core/model_state.h"

// The ledger CSV (header and one row per spin played) of a loaded model: the
// window's own play, or with `play` the system and table rules the report
// shows, as `tarvik-report --ledger --system ...` prints them. Raises
// tarvik::FiguresOutOfRange where the system's figures leave 64 bits.
std::string LedgerCsvOfSpinsPlayed(const tarvik::ModelState& model,
                                   const std::optional<tarvik::SystemPlay>& play = std::nullopt);

// Writes bytes to path atomically. Raises a tarvik::Failure, a fragment with
// the system's reason, when it cannot.
void SaveFileAtomically(const QString& path, const std::string& bytes);

// "<folder>/<name without its last extension>-ledger.csv" for a results file.
QString DefaultLedgerPath(const QString& results_path);

#endif  // TARVIK_WINDOW_LEDGER_SAVER_H_
