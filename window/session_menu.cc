/*
 * Creates the two session actions and the Shift+F10 shortcut on the main window, records which
 * results file was loaded, and makes the report view through the module loader the first time it
 * is asked for. FollowModel folds report refreshes into one posted custom event, which customEvent
 * turns into UpdateReport. The report_update_posted_ flag keeps at most one such event waiting.
 * Saving the ledger asks for a path through a replaceable asker, then writes the CSV atomically,
 * and a failure is shown in a modal box.
 */
#include "window/session_menu.h"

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
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <optional>
#include <utility>

#include "report_window/report_view.h"
#include "window/application_title.h"
#include "window/file_list.h"
#include "window/ledger_saver.h"
#include "window/report_module_loader.h"
#include "window/report_placement.h"

namespace {

// Registered once during static initialization, so every SessionMenu posts and recognizes the same
// event type.
const QEvent::Type kUpdateReport = static_cast<QEvent::Type>(QEvent::registerEventType());

QString AskWithFileDialog(QWidget* parent, const QString& proposed) {
  return QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("SessionMenu", "Сохранить журнал"), proposed,
      QCoreApplication::translate("SessionMenu", "Журнал CSV (*.csv);;Все файлы (*)"));
}

// Beside the main window (window/report_placement.h), on its screen.
void PlaceBeside(QWidget* window, const QWidget* main_window) {
  const QRect main = main_window->frameGeometry();
  const QScreen* screen = main_window->screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  if (!room.isValid()) {
    // No free area is known, so the report's frame is put just right of the main window, level
    // with its top, at the size it already has.
    window->move(main.right() + kReportGap, main.top());
    return;
  }
  // The report's minimumWidth is the least width PlaceReport may narrow it to.
  const ReportPlacement place = PlaceReport(main, room, window->size(), window->minimumWidth());
  window->resize(place.size);
  window->move(place.position);
}

}  // namespace

SessionMenu::SessionMenu(const tarvik::ModelState& model, QWidget* main_window)
    : QObject(main_window),
      model_(model),
      main_window_(main_window),
      program_folder_(QCoreApplication::applicationDirPath()),
      ask_save_path_(AskWithFileDialog) {
  setObjectName(QStringLiteral("SessionMenu"));
  report_action_ = new QAction(tr("Отчёт о сессии…"), main_window);
  report_action_->setObjectName(QStringLiteral("ReportAction"));
  save_ledger_action_ = new QAction(tr("Сохранить журнал…"), main_window);
  save_ledger_action_->setObjectName(QStringLiteral("SaveLedgerAction"));
  // Both entries start disabled, and FollowModel enables them once a model is loaded.
  for (QAction* action : {report_action_, save_ledger_action_}) action->setEnabled(false);
  connect(report_action_, &QAction::triggered, this, &SessionMenu::OpenReport);
  connect(save_ledger_action_, &QAction::triggered, this, &SessionMenu::SaveLedger);
  // The window system turns the menu key into a context menu event; Shift+F10
  // is made to do the same, for the widget that has the focus.
  auto* shift_f10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), main_window);
  connect(shift_f10, &QShortcut::activated, this, &SessionMenu::ShowMenuFromKeyboard);
}

void SessionMenu::ShowMenuFromKeyboard() {
  QWidget* target = main_window_->focusWidget();
  if (target == nullptr) target = main_window_;
  // The keyboard gives no pointer position, so the menu opens at the centre of the focused widget.
  const QPoint at = target->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
  QApplication::sendEvent(target, &event);
}

void SessionMenu::FileLoaded(const QString& path) {
  results_path_ = path;
  // With the folder cleared, SaveLedger proposes a path beside results_path_ instead of in a held
  // folder.
  results_folder_ = nullptr;
  results_name_.clear();
}

void SessionMenu::FileLoaded(const tarvik::ResultsFolder& folder, const std::string& name) {
  // results_path_ holds only the decoded name, which gives the report title and notices some text
  // to show.
  results_path_ = DecodeFileName(name);
  results_folder_ = &folder;
  results_name_ = name;
}

void SessionMenu::FollowModel() {
  for (QAction* action : {report_action_, save_ledger_action_}) action->setEnabled(model_.Loaded);
  // Returns when no report is shown, nothing is loaded, or an update is already waiting, so a
  // burst of handlers posts just one event.
  if (report_ == nullptr || !report_->isVisible() || !model_.Loaded || report_update_posted_) {
    return;
  }
  report_update_posted_ = true;
  QCoreApplication::postEvent(this, new QEvent(kUpdateReport), Qt::LowEventPriority);
}

void SessionMenu::customEvent(QEvent* event) {
  if (event->type() != kUpdateReport) return QObject::customEvent(event);
  // The flag is cleared before the update, so a FollowModel call made during the update posts a
  // fresh event.
  report_update_posted_ = false;
  UpdateReport();
}

void SessionMenu::UpdateReport() {
  // Checked again because the report may have been hidden, or the model unloaded, since the event
  // was posted.
  if (report_ == nullptr || !report_->isVisible() || !model_.Loaded) return;
  report_->ShowSession(model_, QFileInfo(results_path_).fileName());
}

void SessionMenu::ShowMenu(const QPoint& global_position) {
  QMenu menu(main_window_);
  menu.addAction(report_action_);
  menu.addAction(save_ledger_action_);
  // The main window's entries, each only while it is visible: with none
  // shown the menu is as it always was.
  for (QAction* action : main_window_actions_) {
    // Visibility is checked each time the menu opens, so an entry hidden later is left out of the
    // next menu.
    if (action->isVisible()) menu.addAction(action);
  }
  menu.exec(global_position);
}

void SessionMenu::AddAction(QAction* action) { main_window_actions_.push_back(action); }

void SessionMenu::SetReadingWarning(const QString& warning) {
  reading_warning_ = warning;
  if (report_ != nullptr) report_->SetReadingWarning(warning);
}

void SessionMenu::OpenReport() {
  if (!model_.Loaded) return;
  // Only the first open creates the view and places it beside the main window; later opens of a
  // hidden report show it without moving it.
  const bool first = report_ == nullptr;
  if (first) {
    try {
      report_ = MakeReportView(main_window_, program_folder_);
    } catch (const tarvik::Failure& failure) {
      // On failure report_ stays null, so the next open calls MakeReportView again.
      ShowFailure(tr("Не удалось открыть отчёт:\n%1").arg(ErrorBoxText(failure)));
      return;
    }
    report_->SetReadingWarning(reading_warning_);
  }
  // The session is filled in before show(), so the window appears with its content already in
  // place.
  report_->ShowSession(model_, QFileInfo(results_path_).fileName());
  if (!report_->isVisible()) {
    if (first) PlaceBeside(report_, main_window_);
    report_->show();
  }
  report_->raise();
  report_->activateWindow();
}

void SessionMenu::SaveLedger() {
  if (!model_.Loaded) return;
  // A held folder gives a proposal found through its handle; otherwise the proposal comes from the
  // path. Either way there may be none.
  std::optional<QString> proposed = results_folder_ != nullptr
                                        ? LedgerPathInFolder(*results_folder_, results_name_)
                                        : DefaultLedgerPath(results_path_);
  if (!proposed) {
    // Better no proposal than a path that is not the folder's.
    ShowNotice(tr("Путь к папке файла «%1» нельзя показать (он длиннее предела "
                  "системы или не в UTF-8); выберите, куда сохранить журнал.")
                   .arg(results_path_));
  }
  const QString path = ask_save_path_(main_window_, proposed.value_or(QString()));
  // An empty path means the user cancelled, and nothing is written.
  if (path.isEmpty()) return;
  const std::string ledger = LedgerCsvOfSpinsPlayed(model_);
  try {
    SaveFileAtomically(path, ledger);
  } catch (const tarvik::Failure& failure) {
    ShowFailure(tr("Не удалось сохранить журнал в «%1»:\n%2")
                    .arg(QDir::toNativeSeparators(path), ErrorBoxText(failure)));
  }
}

void SessionMenu::ShowNotice(const QString& message) {
  QMessageBox box(QMessageBox::Information,
                  ApplicationTitle(QCoreApplication::applicationFilePath()), message,
                  QMessageBox::Ok, main_window_);
  box.exec();
}

void SessionMenu::ShowFailure(const QString& message) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                  message, QMessageBox::Ok, main_window_);
  box.exec();
}
