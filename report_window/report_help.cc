/*
 * Builds the report window's help text and its window-wide actions. F1 opens the help in a message
 * box over the window, Ctrl plus a digit brings up each tab of pages in order, and Ctrl+W closes
 * the window. WindowAction makes every action, owned by and added to the window, so the keys work
 * without any menu.
 */
#include "report_window/report_help.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QWidget>

namespace {

// Translations are looked up under the ReportHelp context, so every text here shares one section
// of the catalogue.
QString Tr(const char* text) { return QCoreApplication::translate("ReportHelp", text); }

// An action of the window, its shortcut shown wherever the action is offered.
QAction* WindowAction(QWidget* window, const QString& text, const QString& name,
                      const QKeySequence& keys) {
  auto* action = new QAction(text, window);
  action->setObjectName(name);
  action->setShortcut(keys);
  // With WindowShortcut, the keys act whenever this window is active, whichever child has focus.
  action->setShortcutContext(Qt::WindowShortcut);
  action->setShortcutVisibleInContextMenu(true);
  // Adding the action to the window is what makes its shortcut live; parenting alone only sets
  // ownership.
  window->addAction(action);
  return action;
}

}  // namespace

QString ReportHelpText() {
  return Tr(
      "Отчёт переигрывает спины, сыгранные в главном окне, по системе и правилам стола, "
      "выбранным вверху.\n\n"
      "«Сессия»: графики баланса, счета и ставки, итоги, как кончилась сессия, везение "
      "против случайных сессий и риск лимита.\n"
      "«Сравнение»: все системы на тех же спинах.\n"
      "«Колесо»: честно ли колесо, судя по этим спинам.\n\n"
      "Клавиши:\n"
      "F1 — эта справка\n"
      "Ctrl+S — сохранить отчёт\n"
      "Ctrl+1, Ctrl+2, Ctrl+3 — страницы\n"
      "Ctrl+колесо мыши, +, − — масштаб графика; стрелки — сдвиг; Home или двойной "
      "щелчок — все спины\n"
      "Ctrl+C — копировать график, на котором фокус\n"
      "Ctrl+W — закрыть отчёт\n"
      "Правая кнопка мыши на графике — его меню.\n\n"
      "Руководство: man tarvik и man tarvik-report.");
}

void AddReportShortcuts(QWidget* window, QTabWidget* pages) {
  QAction* help = WindowAction(window, Tr("Справка"), QStringLiteral("ReportHelpAction"),
                               QKeySequence(Qt::Key_F1));
  QObject::connect(help, &QAction::triggered, window,
                   [window] { QMessageBox::information(window, Tr("Справка"), ReportHelpText()); });
  for (int page = 0; page < pages->count(); ++page) {
    QAction* to_page = WindowAction(
        window, pages->tabText(page), QStringLiteral("ReportPage%1Action").arg(page + 1),
        QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)));
    QObject::connect(to_page, &QAction::triggered, pages,
                     [pages, page] { pages->setCurrentIndex(page); });
  }
  QAction* close = WindowAction(window, Tr("Закрыть"), QStringLiteral("ReportCloseAction"),
                                QKeySequence(Qt::CTRL | Qt::Key_W));
  // The window is the receiver, so this connection ends with the window.
  QObject::connect(close, &QAction::triggered, window, &QWidget::close);
}
