// FileListModel: the results files of the chooser, FileListBox1's rows.
//
// The rows are the names as the file system holds their bytes, in the order
// ResultsFolder::ListResultFiles gives them; a row shows its name decoded as
// well as it can be (DecodeFileName), and Name gives back the bytes, which
// are what a file is opened by. Rows are decoded only when a view asks for
// them, so a folder of 100000 files costs a few bytes a name.
//
// A row's tooltip is its whole name, which the narrow column may cut.
//
// Lifetimes: the bytes Name returns belong to the model and stay valid until
// the next SetNames or AddName; the window calls SetNames once, when it is
// first shown, and AddName for a file the spin pad makes; it may hold a name
// through a load.
#ifndef TARVIK_WINDOW_FILE_LIST_H_
#define TARVIK_WINDOW_FILE_LIST_H_

#include <QAbstractListModel>
#include <QString>
#include <string>
#include <vector>

// UTF-8 when the bytes are valid UTF-8; otherwise CP1251 when they hold a run
// of two or more bytes from 0xC0 up (a Cyrillic word from an old Windows
// tool), and Latin-1 for anything else, so every byte shows as something.
QString DecodeFileName(const std::string& bytes);

class FileListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void SetNames(std::vector<std::string> names);
  // Adds a name in its place in the chooser's order, unless it is listed.
  void AddName(const std::string& name);
  const std::string& Name(int row) const { return names_[static_cast<size_t>(row)]; }
  // The row of the name, or -1 when it is not listed.
  int RowOf(const std::string& name) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::string> names_;
};

#endif  // TARVIK_WINDOW_FILE_LIST_H_
