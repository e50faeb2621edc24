// Saving the ledger of the spins played: the same bytes that
// `tarvik-report --ledger FILE` prints for the loaded file, cut at the spins
// played so far, written all or nothing.
//
// The text is written to a temporary file in the target's folder and renamed
// over the target only once it is complete (QSaveFile), so a failed save
// leaves neither a partial file nor the temporary one behind.
#ifndef TARVIK_WINDOW_LEDGER_SAVER_H_
#define TARVIK_WINDOW_LEDGER_SAVER_H_

#include <QString>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/model_state.h"

namespace tarvik {
class ResultsFolder;
}  // namespace tarvik

// The ledger CSV (header and one row per spin played) of a loaded model.
std::string LedgerCsvOfSpinsPlayed(const tarvik::ModelState& model);

// Writes bytes to path atomically. Raises a tarvik::Failure, a fragment with
// the system's reason, when it cannot.
void SaveFileAtomically(const QString& path, const std::string& bytes);

// "<folder>/<name without its last extension>-ledger.csv" for a results file.
QString DefaultLedgerPath(const QString& results_path);

// The same for the file of that name (the file system's bytes) in a held
// folder, whose path is found through its handle (ResultsFolder::PathNow);
// nothing when that path cannot be had or cannot be shown as text (bytes
// that are not UTF-8 on POSIX systems), so nothing is proposed rather than a
// guess.
std::optional<QString> LedgerPathInFolder(const tarvik::ResultsFolder& folder,
                                          const std::string& name);

#endif  // TARVIK_WINDOW_LEDGER_SAVER_H_
