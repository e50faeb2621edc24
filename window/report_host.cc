/*
 * ReportHost ties the menu's two actions to the model's loaded state through FollowModel.
 * OpenReport loads the report module through MakeReportView on first use and keeps the view it
 * gets. SaveLedger asks for a path and writes the ledger CSV atomically. Refreshes of an open
 * report go through one posted custom event guarded by report_update_posted_, so any number of
 * FollowModel calls before it is delivered lead to a single UpdateReport.
 */
#include "window/report_host.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QWidget>
#include <optional>
#include <utility>

#include "analysis/session/summary.h"
#include "report_window/report_view.h"
#include "window/application_title.h"
#include "window/beside_placement.h"
#include "window/error_box.h"
#include "window/ledger_saver.h"
#include "window/report_module_loader.h"

namespace {

// A type registered once with Qt, so the posted update cannot be mistaken for another custom
// event.
const QEvent::Type kUpdateReport = static_cast<QEvent::Type>(QEvent::registerEventType());

// The default SavePathAsker. An empty result means the user cancelled, which SaveLedger takes as
// stop.
QString AskWithFileDialog(QWidget* parent, const QString& proposed) {
  return QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("ReportHost", "Сохранить журнал"), proposed,
      QCoreApplication::translate("ReportHost", "Журнал CSV (*.csv);;Все файлы (*)"));
}

}  // namespace

// As a child of main_window the host is deleted with it.
ReportHost::ReportHost(const tarvik::ModelState& model, const std::optional<WindowSession>& session,
                       QWidget* main_window)
    : QObject(main_window),
      model_(model),
      main_window_(main_window),
      program_folder_(QCoreApplication::applicationDirPath()),
      session_(session),
      ask_save_path_(AskWithFileDialog) {
  setObjectName(QStringLiteral("ReportHost"));
  report_action_ = new QAction(tr("Отчёт о сессии…"), main_window);
  report_action_->setObjectName(QStringLiteral("ReportAction"));
  save_ledger_action_ = new QAction(tr("Сохранить журнал…"), main_window);
  save_ledger_action_->setObjectName(QStringLiteral("SaveLedgerAction"));
  // Both stay disabled until FollowModel sees a loaded model.
  for (QAction* action : {report_action_, save_ledger_action_}) action->setEnabled(false);
  connect(report_action_, &QAction::triggered, this, &ReportHost::OpenReport);
  connect(save_ledger_action_, &QAction::triggered, this, &ReportHost::SaveLedger);
  // The window system turns the menu key into a context menu event; Shift+F10
  // is made to do the same, for the widget that has the focus.
  auto* shift_f10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), main_window);
  connect(shift_f10, &QShortcut::activated, this, &ReportHost::ShowMenuFromKeyboard);
}

// Sends a keyboard context-menu event to the widget with the focus, or to the window when none has
// it, at its centre. That widget's own handler then places the menu as it would for the menu key.
void ReportHost::ShowMenuFromKeyboard() {
  QWidget* target = main_window_->focusWidget();
  if (target == nullptr) target = main_window_;
  const QPoint at = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
}

void ReportHost::FollowSession() {
  // Only an existing report is told here; one made later gets the warning in OpenReport.
  if (report_ != nullptr) report_->SetReadingWarning(ReadingWarning());
}

QString ReportHost::ReportTitle() const {
  return session_ ? session_->file.ShownName() : QString();
}

QString ReportHost::ReadingWarning() const {
  return session_ ? session_->reading_warning : QString();
}

void ReportHost::FollowModel() {
  for (QAction* action : {report_action_, save_ledger_action_}) action->setEnabled(model_.Loaded);
  // A hidden report is left stale; OpenReport calls ShowSession when it is shown again.
  if (report_ == nullptr || !report_->isVisible() || !model_.Loaded || report_update_posted_) {
    return;
  }
  // Set before posting, so another FollowModel before delivery posts nothing. customEvent clears
  // it.
  report_update_posted_ = true;
  QCoreApplication::postEvent(this, new QEvent(kUpdateReport), Qt::LowEventPriority);
}

void ReportHost::customEvent(QEvent* event) {
  if (event->type() != kUpdateReport) return QObject::customEvent(event);
  // Cleared before updating, so a FollowModel during the update can post again.
  report_update_posted_ = false;
  UpdateReport();
}

void ReportHost::UpdateReport() {
  // Checked again, since the report or the model may have changed between posting and delivery.
  if (report_ == nullptr || !report_->isVisible() || !model_.Loaded) return;
  report_->ShowSession(model_, ReportTitle());
}

void ReportHost::ShowMenu(const QPoint& global_position) {
  QMenu menu(main_window_);
  menu.addAction(report_action_);
  menu.addAction(save_ledger_action_);
  // The main window's entries, each only while it is visible: with none
  // shown the menu is as it always was.
  for (QAction* action : main_window_actions_) {
    if (action->isVisible()) menu.addAction(action);
  }
  menu.exec(global_position);
}

void ReportHost::AddAction(QAction* action) { main_window_actions_.push_back(action); }

void ReportHost::OpenReport() {
  if (!model_.Loaded) return;
  const bool first = report_ == nullptr;
  if (first) {
    // On failure report_ stays null, so the next OpenReport tries loading again.
    try {
      report_ = MakeReportView(main_window_, program_folder_);
    } catch (const tarvik::Failure& failure) {
      ShowErrorBox(main_window_, tr("Не удалось открыть отчёт:\n%1").arg(ErrorBoxText(failure)));
      return;
    }
    report_->SetReadingWarning(ReadingWarning());
  }
  report_->ShowSession(model_, ReportTitle());
  if (!report_->isVisible()) {
    if (first) {
      // Placed beside the main window only the first time; a report shown again keeps where the
      // user left it.
      report_->resize(MoveBeside(report_, main_window_, report_->size(), report_->minimumWidth()));
    }
    report_->show();
  }
  // Raised and activated even when already visible, so choosing the entry brings it to the front.
  report_->raise();
  report_->activateWindow();
}

void ReportHost::SaveLedger() {
  if (!model_.Loaded) return;
  // Without a session the path is an empty string, not nothing, so no message shows. Nothing comes
  // only from a session whose PathNow cannot give it, and then session_ is set, which the message
  // relies on.
  const std::optional<QString> results_path =
      session_ ? session_->PathNow() : std::optional<QString>(QString());
  if (!results_path) {
    // Better no proposal than a path that is not the folder's.
    ShowMessageBox(main_window_, QMessageBox::Information,
                   tr("Путь к папке файла «%1» нельзя показать (он длиннее предела "
                      "системы или не в UTF-8); выберите, куда сохранить журнал.")
                       .arg(session_->file.Shown()));
  }
  const std::optional<QString> proposed =
      results_path ? std::optional<QString>(DefaultLedgerPath(*results_path)) : std::nullopt;
  const QString path = ask_save_path_(main_window_, proposed.value_or(QString()));
  if (path.isEmpty()) return;
  try {
    // The ledger of what the report shows, once it shows another system or
    // other rules than the window's own play.
    const std::optional<tarvik::SystemPlay> play =
        report_ != nullptr ? report_->ChosenPlay() : std::nullopt;
    // The CSV is built in full as the argument before SaveFileAtomically runs, so
    // FiguresOutOfRange is raised before any file is touched.
    SaveFileAtomically(path, LedgerCsvOfSpinsPlayed(model_, play));
  } catch (const tarvik::FiguresOutOfRange& failure) {
    // Said in the window's language; the library's own words are English.
    ShowErrorBox(main_window_,
                 tr("Не удалось сохранить журнал в «%1»:\nсуммы не помещаются в 64 бита со спина "
                    "%2.")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(failure.spin()));
  } catch (const tarvik::Failure& failure) {
    // Any other failure, such as the atomic write failing, shows its fragment after the chosen
    // path.
    ShowErrorBox(main_window_, tr("Не удалось сохранить журнал в «%1»:\n%2")
                                   .arg(QDir::toNativeSeparators(path), ErrorBoxText(failure)));
  }
}
