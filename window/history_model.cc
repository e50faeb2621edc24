/*
 * Rows are stored oldest first in one character store, with an end offset for each row. Append
 * grows the store without telling the view, and Publish tells it of all rows appended since the
 * last Publish as one insertion at the top. Rows not yet published stay invisible, because every
 * row lookup counts from shown_.
 */
#include "window/history_model.h"

#include <QSize>
#include <stdexcept>

#include "window/window_metrics.h"

void HistoryModel::Append(std::string_view row) {
  // The limit is checked before anything changes, so a refused row leaves the store as it was.
  if (ends_.size() >= static_cast<size_t>(row_limit_)) throw std::length_error("history full");
  const size_t before = chars_.size();
  chars_.append(row);  // all or nothing
  try {
    // If storing the end offset throws, the text already appended is cut back off, so no orphan
    // text joins the next row.
    ends_.push_back(static_cast<uint32_t>(chars_.size()));
  } catch (...) {
    chars_.resize(before);  // shrinking never throws
    throw;
  }
}

void HistoryModel::Publish() {
  const int total = static_cast<int>(ends_.size());
  if (total == shown_) return;
  // The new rows go in above the ones already shown.
  beginInsertRows(QModelIndex(), 0, total - shown_ - 1);
  shown_ = total;
  endInsertRows();
}

void HistoryModel::Clear() {
  beginResetModel();
  chars_.clear();
  ends_.clear();
  shown_ = 0;
  endResetModel();
}

QString HistoryModel::RowText(int row) const {
  // Row 0 maps to the newest shown entry. With shown_ 3, row 0 is stored entry 2, whose text runs
  // from ends_[1] to ends_[2].
  const size_t stored = static_cast<size_t>(shown_ - 1 - row);
  const size_t begin = stored == 0 ? 0 : ends_[stored - 1];
  return QString::fromLatin1(chars_.data() + begin, static_cast<qsizetype>(ends_[stored] - begin));
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  if (role == Qt::DisplayRole) return RowText(index.row());
  if (role == Qt::SizeHintRole) return QSize(1, kListRowHeight);
  return {};
}
