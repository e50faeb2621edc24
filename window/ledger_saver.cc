#include "window/ledger_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <span>

#include "analysis/ledger.h"
#include "analysis/ledger_csv.h"

std::string LedgerCsvOfSpinsPlayed(const tarvik::ModelState& model) {
  std::string text = tarvik::LedgerCsvHeader(false);
  text.reserve(text.size() + static_cast<size_t>(model.SpinsPlayed) * 40);
  const std::span<const int32_t> results(model.ResultsTable.data(),
                                         static_cast<size_t>(model.ResultCount));
  tarvik::ReplayLedger(results, model.SpinsPlayed, [&text](const tarvik::LedgerRow& row) {
    tarvik::AppendLedgerCsvRow(text, row, false);
  });
  return text;
}

namespace {

[[noreturn]] void FailToSave(const QString& reason) {
  throw tarvik::Failure(reason.toStdString(), tarvik::Failure::Wording::kFragment);
}

}  // namespace

void SaveFileAtomically(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) FailToSave(file.errorString());
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    const QString reason = file.errorString();
    file.cancelWriting();
    FailToSave(reason);  // the destructor removes the temporary file
  }
  if (!file.commit()) FailToSave(file.errorString());
}

QString DefaultLedgerPath(const QString& results_path) {
  const QFileInfo info(results_path);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral("-ledger.csv"));
}
