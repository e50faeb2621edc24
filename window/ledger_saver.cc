/*
 * Builds the CSV ledger of the spins played, through a system's ledger rows when a system is given
 * and through the plain ledger replay otherwise. SaveFileAtomically writes bytes through QSaveFile
 * and turns each failure into a Failure carrying Qt's reason. DefaultLedgerPath proposes a name
 * beside the results file.
 */
#include "window/ledger_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <span>

#include "analysis/session/ledger.h"
#include "analysis/session/ledger_csv.h"
#include "analysis/systems/system_replay.h"

namespace {

// The system's rows of the whole file, cut at the spins played: the row of
// the last spin played says how the session ended only where it did end.
std::string SystemLedgerCsv(const tarvik::ModelState& model, const tarvik::SystemPlay& play) {
  std::string text = tarvik::SystemLedgerCsvHeader(false);
  const std::string_view system = tarvik::SystemName(play.kind);
  // given counts the rows handed out, so only the first SpinsPlayed rows are written.
  int32_t given = 0;
  tarvik::SystemLedgerRows rows(play.kind, play.side, play.rules,
                                [&](const tarvik::LedgerRow& row) {
                                  if (given++ < model.SpinsPlayed)
                                    tarvik::AppendSystemLedgerCsvRow(text, row, false, {}, system);
                                });
  // One result past the spins played shows whether the last was the end.
  const int32_t results = std::min(model.SpinsPlayed + 1, model.ResultCount);
  for (int32_t i = 0; i < results; ++i) {
    // Feeding stops as soon as Play returns false.
    if (!rows.Play(model.ResultsTable[i])) break;
  }
  if (model.SpinsPlayed == model.ResultCount) {
    rows.Finish();
  } else {
    rows.GiveHeld();
  }
  return text;
}

}  // namespace

std::string LedgerCsvOfSpinsPlayed(const tarvik::ModelState& model,
                                   const std::optional<tarvik::SystemPlay>& play) {
  if (play) return SystemLedgerCsv(model, *play);
  std::string text = tarvik::LedgerCsvHeader(false);
  // The reserve is an estimate of about 40 bytes a row, so a long replay grows the text less
  // often.
  text.reserve(text.size() + static_cast<size_t>(model.SpinsPlayed) * 40);
  // The span covers only ResultCount entries of the table.
  const std::span<const int32_t> results(model.ResultsTable.data(),
                                         static_cast<size_t>(model.ResultCount));
  tarvik::ReplayLedger(results, model.SpinsPlayed, [&text](const tarvik::LedgerRow& row) {
    tarvik::AppendLedgerCsvRow(text, row, false);
  });
  return text;
}

namespace {

[[noreturn]] void FailToSave(const QString& reason) {
  // The reason is passed as a fragment of a sentence.
  throw tarvik::Failure(reason.toStdString(), tarvik::Failure::Wording::kFragment);
}

}  // namespace

void SaveFileAtomically(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) FailToSave(file.errorString());
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    const QString reason = file.errorString();
    // Cancelling first makes sure the target file is never replaced by a partial write.
    file.cancelWriting();
    FailToSave(reason);  // the destructor removes the temporary file
  }
  // Only commit puts the new bytes in place of the target.
  if (!file.commit()) FailToSave(file.errorString());
}

QString DefaultLedgerPath(const QString& results_path) {
  const QFileInfo info(results_path);
  // completeBaseName drops only the last suffix, so "/runs/day.1.txt" gives
  // "/runs/day.1-ledger.csv".
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-ledger.csv"));
}
