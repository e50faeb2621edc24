/*
 * The names are kept as raw bytes in the chooser's order and decoded only when a view asks for a
 * row. DecodeFileName tries UTF-8, then CP1251, then Latin-1.
 */
#include "window/file_list.h"

#include <algorithm>

#include <QSize>
#include <QStringDecoder>

#include "core/platform/results_folder.h"
#include "window/window_metrics.h"

QString DecodeFileName(const std::string& bytes) {
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(view);
  // Stateless decoding lets hasError judge this name alone.
  if (!utf8.hasError()) return text;

  bool cyrillic_run = false;
  // Only two adjacent bytes of 0xC0 or more count as a run. A lone high byte between ASCII bytes
  // falls through to Latin-1.
  for (size_t i = 1; i < bytes.size() && !cyrillic_run; ++i) {
    cyrillic_run = static_cast<unsigned char>(bytes[i - 1]) >= 0xC0 &&
                   static_cast<unsigned char>(bytes[i]) >= 0xC0;
  }
  if (cyrillic_run) {
    QStringDecoder cp1251("windows-1251", QStringDecoder::Flag::Stateless);
    // When Qt has no windows-1251 codec, the name falls through to Latin-1.
    if (cp1251.isValid()) return cp1251.decode(view);
  }
  return QString::fromLatin1(view);
}

void FileListModel::SetNames(std::vector<std::string> names) {
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

void FileListModel::AddName(const std::string& name) {
  // The duplicate check is a linear search. upper_bound needs names_ already sorted by
  // ResultsFileNameLess, and names equal to this one stay before it.
  if (RowOf(name) >= 0) return;
  const auto place =
      std::upper_bound(names_.begin(), names_.end(), name, tarvik::ResultsFileNameLess);
  const int row = static_cast<int>(place - names_.begin());
  beginInsertRows(QModelIndex(), row, row);
  names_.insert(place, name);
  endInsertRows();
}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  // The row check also guards a stale index after a reset.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return DecodeFileName(Name(index.row()));
  if (role == Qt::SizeHintRole) return QSize(1, kListRowHeight);
  return {};
}

int FileListModel::RowOf(const std::string& name) const {
  const auto found = std::find(names_.begin(), names_.end(), name);
  return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}
