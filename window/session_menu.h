// SessionMenu: what the main window needs to offer the session analysis:
// its context menu ("Отчёт о сессии…", "Сохранить журнал…", then any entry
// the window adds, such as "Запись спинов…"), the one report window, and
// saving the ledger.
//
// The main window calls FileLoaded() after a load succeeds and FollowModel()
// at the end of every handler. FollowModel() enables the menu's entries while
// a file is loaded, and for an open report only marks it stale and posts a
// low-priority event, so the main window's own repaint, posted during the
// handler at the same priority, is done first; the report catches up right
// after, once per burst of handlers. The report window comes from a module
// loaded when the user first opens it; where that fails, they are told why
// and the rest of the window works on. A SessionMenu is a child of the main
// window and reads the model, which must outlive it.
#ifndef TARVIK_WINDOW_SESSION_MENU_H_
#define TARVIK_WINDOW_SESSION_MENU_H_

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/model_state.h"

namespace tarvik {
class ResultsFolder;
}  // namespace tarvik
class QAction;
class QWidget;
class ReportView;

class SessionMenu : public QObject {
  Q_OBJECT

 public:
  // Asks the user where to save, proposing a path; empty when cancelled.
  using SavePathAsker = std::function<QString(QWidget* parent, const QString& proposed)>;

  SessionMenu(const tarvik::ModelState& model, QWidget* main_window);

  // `path` is the loaded results file, shown in the report's title and
  // beside which the ledger is proposed.
  void FileLoaded(const QString& path);
  // The same for a file loaded by its name (the file system's bytes) in a
  // held folder, which must outlive the menu: the ledger is proposed in that
  // folder as it is found through its handle.
  void FileLoaded(const tarvik::ResultsFolder& folder, const std::string& name);
  void FollowModel();
  void ShowMenu(const QPoint& global_position);
  // An entry of the main window's own, shown after the menu's entries while
  // it is visible.
  void AddAction(QAction* action);
  // The warning the report shows at its top for the file loaded, now and
  // once it is opened; empty for none.
  void SetReadingWarning(const QString& warning);

  // For tests: replaces the file dialog, so a test answers for the user.
  void SetSavePathAsker(SavePathAsker asker) { ask_save_path_ = std::move(asker); }

 protected:
  void customEvent(QEvent* event) override;

 private slots:
  void OpenReport();
  void SaveLedger();
  void ShowMenuFromKeyboard();

 private:
  void UpdateReport();
  void ShowFailure(const QString& message);
  void ShowNotice(const QString& message);

  const tarvik::ModelState& model_;
  QWidget* main_window_;
  // Taken at start: where the program is installed, so where the report
  // module is.
  const QString program_folder_;
  QAction* report_action_;
  QAction* save_ledger_action_;
  std::vector<QAction*> main_window_actions_;
  QString reading_warning_;
  ReportView* report_ = nullptr;  // made when first opened
  QString results_path_;
  // Set when the file was loaded from a held folder.
  const tarvik::ResultsFolder* results_folder_ = nullptr;
  std::string results_name_;
  SavePathAsker ask_save_path_;
  bool report_update_posted_ = false;
};

#endif  // TARVIK_WINDOW_SESSION_MENU_H_
