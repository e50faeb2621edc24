// ReportHost: the main window's host of the session analysis. It owns the
// session's context menu ("Отчёт о сессии…", "Сохранить журнал…", then any
// entry the window adds, such as "Запись спинов…"), opens and feeds the one
// report window, a module loaded when the user first opens it, and saves the
// ledger.
//
// It reads the session the main window plays (window/window_session.h)
// where the main window holds it: the report's title and the ledger's
// proposed path come from there when wanted. The main window calls
// FollowSession() once it has told what its rules misread, and FollowModel()
// at the end of every handler. FollowModel() enables the menu's entries while
// a file is loaded, and for an open report only marks it stale and posts a
// low-priority event, so the main window's own repaint, posted during the
// handler at the same priority, is done first; the report catches up right
// after, once per burst of handlers. Where the report module cannot be
// loaded, the user is told why and the rest of the window works on. A ReportHost is a child of the
// main window and reads the model and the main window's session, which must outlive it.
#ifndef TARVIK_WINDOW_REPORT_HOST_H_
#define TARVIK_WINDOW_REPORT_HOST_H_

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/model_state.h"
#include "window/window_session.h"

class QAction;
class QWidget;
class ReportView;

class ReportHost : public QObject {
  Q_OBJECT

 public:
  // Asks the user where to save, proposing a path; empty when cancelled.
  using SavePathAsker = std::function<QString(QWidget* parent, const QString& proposed)>;

  ReportHost(const tarvik::ModelState& model, const std::optional<WindowSession>& session,
             QWidget* main_window);

  // The session's reading warning shows at the top of an open report at
  // once, and of a report opened later when it opens.
  void FollowSession();
  void FollowModel();
  void ShowMenu(const QPoint& global_position);
  // An entry of the main window's own, shown after the menu's entries while
  // it is visible.
  void AddAction(QAction* action);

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
  // The report's title: the session file's name.
  QString ReportTitle() const;
  QString ReadingWarning() const;

  const tarvik::ModelState& model_;
  QWidget* main_window_;
  // Taken at start: where the program is installed, so where the report
  // module is.
  const QString program_folder_;
  const std::optional<WindowSession>& session_;  // the main window's
  QAction* report_action_;
  QAction* save_ledger_action_;
  std::vector<QAction*> main_window_actions_;
  ReportView* report_ = nullptr;  // made when first opened
  SavePathAsker ask_save_path_;
  bool report_update_posted_ = false;
};

#endif  // TARVIK_WINDOW_REPORT_HOST_H_
