/*
 * Builds the spin pad's help text and the F1 action that shows it in an information box over the
 * pad. SpinPadHelpText marks its text for lupdate and translates it under the context
 * "SpinPadHelp" each time it is called; AddSpinPadHelp parents the action to the pad, adds it
 * there so its shortcut works, and connects it to a box showing that text.
 */
#include "window/spin_pad_help.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

// Marked for lupdate at each use, which does not read Tr() as a translation.
QString Tr(const char* text) { return QCoreApplication::translate("SpinPadHelp", text); }

}  // namespace

QString SpinPadHelpText() {
  return Tr(QT_TRANSLATE_NOOP(
      "SpinPadHelp",
      "Запись спинов: каждый спин, выпавший за столом, записывается в файл результатов и сразу "
      "играется в главном окне; открытый отчёт следует за ним.\n\n"
      "Первый спин начинает новый файл в папке списка под предложенным именем (или под "
      "набранным; «.txt» добавляется). «Записывать в новый файл» делает то же, «Дописать» "
      "продолжает файл, загруженный в главном окне. Каждый спин сразу сбрасывается на диск.\n\n"
      "Клавиши:\n"
      "F1 — эта справка\n"
      "цифры и Enter — записать спин (или щелчок по номеру)\n"
      "Ctrl+Z — отменить последний спин\n"
      "Ctrl+Shift+Z или Ctrl+Y — вернуть отменённый\n"
      "Backspace — только правит набранный номер\n"
      "Escape — закрыть запись\n\n"
      "Если файл не записать, окно скажет почему и предложит «Сохранить как…»; спины "
      "остаются в записи и в главном окне.\n\n"
      "Руководство: man tarvik (раздел о записи спинов) и README."));
}

QAction* AddSpinPadHelp(QWidget* pad) {
  auto* help = new QAction(Tr(QT_TRANSLATE_NOOP("SpinPadHelp", "Справка")), pad);
  help->setObjectName(QStringLiteral("SpinPadHelpAction"));
  help->setShortcut(QKeySequence(Qt::Key_F1));
  // F1 answers while any widget of the pad's window has focus, not only the pad itself.
  help->setShortcutContext(Qt::WindowShortcut);
  help->setShortcutVisibleInContextMenu(true);
  pad->addAction(help);
  // The pad as the connection's context drops the handler along with the pad; the box is modal
  // over the pad.
  QObject::connect(help, &QAction::triggered, pad, [pad] {
    QMessageBox::information(pad, Tr(QT_TRANSLATE_NOOP("SpinPadHelp", "Справка")),
                             SpinPadHelpText());
  });
  return help;
}
