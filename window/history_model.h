// HistoryModel: the history of results played, newest first, for ListBox1.
//
// Rows are only ever added at the top. Append stores a row without telling
// the view; Publish shows every row appended since the last Publish in one
// step, so a batch of thousands of spins costs one view update. The rows are
// kept in one append-only character store, a few bytes per row.
//
// Append gives the strong guarantee: a row it refuses (std::bad_alloc when
// memory runs out, std::length_error past the row limit) leaves no trace, and
// the next row is stored whole and alone. The row limit, which only tests
// set, stands for a list box that the system refuses to grow.
//
// Lifetimes: a row is copied into the store, so the text given to Append
// need only live for the call. A view holds the model by pointer; in the
// window both are the form's children and go with it.
#ifndef TARVIK_WINDOW_HISTORY_MODEL_H_
#define TARVIK_WINDOW_HISTORY_MODEL_H_

#include <QAbstractListModel>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

class HistoryModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void Append(std::string_view row);
  void Publish();
  void Clear();
  // For tests: a list box that the system refuses to grow past `rows`.
  void SetRowLimit(int rows) { row_limit_ = rows; }

  // The text of a shown row; row 0 is the newest.
  QString RowText(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::string chars_;           // every row's text, oldest first
  std::vector<uint32_t> ends_;  // where each row's text ends in chars_
  int shown_ = 0;               // rows the view knows of: the oldest shown_
  int row_limit_ = std::numeric_limits<int>::max();
};

#endif  // TARVIK_WINDOW_HISTORY_MODEL_H_
