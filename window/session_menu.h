// SessionMenu: what the main window needs to offer the session analysis:
// its context menu ("Отчёт о сессии…", "Сохранить журнал…"), the one report
// window, and saving the ledger.
//
// The main window calls FileLoaded() after a load succeeds and Follow() at
// the end of every handler. Follow() only marks the report stale and posts a
// low-priority event, so the main window's own repaint, posted during the
// handler at the same priority, is done first; the report catches up right
// after, once per burst of handlers. The report window comes from a module
// loaded when the user first opens it; where that fails, they are told why
// and the rest of the window works on. The hookup is a child of the main
// window and reads the model, which must outlive it.
#ifndef TARVIK_WINDOW_SESSION_MENU_H_
#define TARVIK_WINDOW_SESSION_MENU_H_

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

#include "core/model_state.h"

class QAction;
class QWidget;
class ReportView;

class SessionMenu : public QObject {
  Q_OBJECT

 public:
  // Asks the user where to save, proposing a path; empty when cancelled.
  using SavePathAsker = std::function<QString(QWidget* parent, const QString& proposed)>;

  SessionMenu(const tarvik::ModelState& model, QWidget* main_window);

  void FileLoaded(const QString& path);
  void Follow();
  void ShowMenu(const QPoint& global_position);

  // Replaces the file dialog; tests answer for the user through it.
  void SetSavePathAsker(SavePathAsker asker) { ask_save_path_ = std::move(asker); }

 protected:
  void customEvent(QEvent* event) override;

 private slots:
  void OpenReport();
  void SaveLedger();
  void MenuFromKeyboard();

 private:
  void UpdateReport();
  void ShowFailure(const QString& message);

  const tarvik::ModelState& model_;
  QWidget* main_window_;
  // Taken at start: where the program is installed, so where the report
  // module is.
  const QString program_folder_;
  QAction* report_action_;
  QAction* save_action_;
  ReportView* report_ = nullptr;  // made when first opened
  QString results_path_;
  SavePathAsker ask_save_path_;
  bool update_posted_ = false;
};

#endif  // TARVIK_WINDOW_SESSION_MENU_H_
