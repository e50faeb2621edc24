// WindowDriver: the main window as the program starts it (a fresh model and
// a held results folder, the window built over them and shown), with the
// reads and clicks the window tests share. It owns the model, the folder and
// the window, and destroys the window first: both must outlive it.
#ifndef TARVIK_TESTS_WINDOW_WINDOW_DRIVER_H_
#define TARVIK_TESTS_WINDOW_WINDOW_DRIVER_H_

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "window/file_layer_path.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

namespace tarvik::testing {

class WindowDriver {
 public:
  // The window over the folder at folder_path ("." for the current one).
  explicit WindowDriver(const QString& folder_path)
      : folder(std::make_unique<ResultsFolder>(FileLayerPath(folder_path))),
        form(std::make_unique<TForm1>(*model, *folder)) {
    UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
    form->show();
  }

  template <typename T = QWidget>
  T* Control(const QString& name) const {
    T* control = form->findChild<T*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
  }
  template <typename T = QWidget>
  T* Control(const char* name) const {
    return Control<T>(QLatin1String(name));
  }
  void Click(const char* button) const { Control<QPushButton>(button)->click(); }

  // Edit1 to Edit10, in order.
  QStringList Fields() const {
    QStringList texts;
    for (int i = 1; i <= 10; ++i) {
      texts << Control<QLineEdit>(QStringLiteral("Edit%1").arg(i))->text();
    }
    return texts;
  }
  QStringList History() const { return Rows("ListBox1"); }
  QStringList Files() const { return Rows("FileListBox1"); }
  QStringList Selected() const {
    QStringList names;
    for (const QModelIndex& index :
         Control<QListView>("FileListBox1")->selectionModel()->selectedRows()) {
      names << index.data().toString();
    }
    return names;
  }
  bool NothingSelected() const {
    return !Control<QListView>("FileListBox1")->selectionModel()->hasSelection();
  }
  // Selects the chooser's row showing `name`, or row `row`.
  void Select(const QString& name) const {
    const auto row = Files().indexOf(name);
    if (row < 0) qFatal("file %s not listed", qPrintable(name));
    SelectRow(static_cast<int>(row));
  }
  void SelectRow(int row) const {
    auto* list = Control<QListView>("FileListBox1");
    list->setCurrentIndex(list->model()->index(row, 0));
  }

  std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
  std::unique_ptr<ResultsFolder> folder;
  std::unique_ptr<TForm1> form;

 private:
  QStringList Rows(const char* list) const {
    const QAbstractItemModel* rows = Control<QListView>(list)->model();
    QStringList texts;
    for (int i = 0; i < rows->rowCount(); ++i) texts << rows->index(i, 0).data().toString();
    return texts;
  }
};

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_WINDOW_WINDOW_DRIVER_H_
