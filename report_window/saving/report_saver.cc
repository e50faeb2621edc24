#include "report_window/saving/report_saver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>
#include <optional>

#include "report_window/charts/spin_chart_view.h"
#include "report_window/saving/chart_export.h"
#include "report_window/saving/save_failure_text.h"

namespace {

QString AskWithFileDialog(QWidget* parent, const QString& caption, const QString& proposed,
                          const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

// Writes bytes to path all or nothing; the system's reason when it cannot.
std::optional<QString> WriteAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile names a folder under the name in words of its own; the
  // system's are those SaveFailureText knows.
  if (QFileInfo(path).isDir()) return qt_error_string(EISDIR);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();  // the destructor removes the temporary file
    return reason;
  }
  if (!file.commit()) {
    // A write that fails as the buffer is flushed leaves QSaveFile no reason
    // of its own; a disk without room for the bytes is the likely one.
    if (file.errorString() == QFile().errorString() &&
        QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() < bytes.size()) {
      return qt_error_string(ENOSPC);
    }
    return file.errorString();
  }
  return std::nullopt;
}

// The error box's title, as the main window names the program: the
// executable's name without its folder and extension, capitalised.
QString ProgramTitle() {
  const QString path = QCoreApplication::applicationFilePath();
  QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
  return name.left(1) + name.mid(1).toLower();
}

}  // namespace

ReportSaver::ReportSaver(QWidget* window, std::function<QByteArray()> report_html)
    : QObject(window),
      window_(window),
      report_html_(std::move(report_html)),
      ask_(AskWithFileDialog) {
  save_report_ =
      new QAction(QCoreApplication::translate("ReportSaver", "Сохранить отчёт…"), window);
  save_report_->setObjectName(QStringLiteral("SaveReportAction"));
  save_report_->setShortcut(QKeySequence::Save);
  save_report_->setShortcutContext(Qt::WindowShortcut);
  window->addAction(save_report_);
  connect(save_report_, &QAction::triggered, this, &ReportSaver::SaveReport);
}

QList<QAction*> ReportSaver::ChartActions(SpinChartView* view, const QString& stem) {
  auto* png = new QAction(QCoreApplication::translate("ReportSaver", "Сохранить как PNG…"), view);
  png->setObjectName(QStringLiteral("SaveChartPngAction"));
  connect(png, &QAction::triggered, this, [this, view, stem] { SaveChart(view, stem, false); });
  auto* svg = new QAction(QCoreApplication::translate("ReportSaver", "Сохранить как SVG…"), view);
  svg->setObjectName(QStringLiteral("SaveChartSvgAction"));
  connect(svg, &QAction::triggered, this, [this, view, stem] { SaveChart(view, stem, true); });
  auto* copy = new QAction(QCoreApplication::translate("ReportSaver", "Копировать"), view);
  copy->setObjectName(QStringLiteral("CopyChartAction"));
  connect(copy, &QAction::triggered, view,
          [view] { QApplication::clipboard()->setImage(ChartImage(view)); });
  // Ctrl+C copies the chart that has the focus; the menu shows the keys of
  // each action that has them.
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  view->addAction(copy);
  for (QAction* action : {png, svg, copy, save_report_})
    action->setShortcutVisibleInContextMenu(true);
  auto* separator = new QAction(view);
  separator->setSeparator(true);
  return {png, svg, copy, separator, save_report_};
}

QString ReportSaver::Proposed(const QString& suffix) const {
  const QString base = QFileInfo(results_name_).completeBaseName();
  return (base.isEmpty() ? QStringLiteral("session") : base) + suffix;
}

void ReportSaver::SaveChart(SpinChartView* view, const QString& stem, bool svg) {
  const QString title =
      view->chart()->title().isEmpty() ? window_->windowTitle() : view->chart()->title();
  SaveAs(
      svg ? QCoreApplication::translate("ReportSaver", "Сохранить график как SVG")
          : QCoreApplication::translate("ReportSaver", "Сохранить график как PNG"),
      Proposed(QStringLiteral("-%1.%2").arg(stem, QLatin1String(svg ? "svg" : "png"))),
      svg ? QCoreApplication::translate("ReportSaver", "Рисунок SVG (*.svg);;Все файлы (*)")
          : QCoreApplication::translate("ReportSaver", "Рисунок PNG (*.png);;Все файлы (*)"),
      [view, svg, title] { return svg ? ChartSvg(view, title) : ChartPng(view); },
      QCoreApplication::translate("ReportSaver", "Не удалось сохранить график в «%1»:\n%2"));
}

void ReportSaver::SaveReport() {
  SaveAs(QCoreApplication::translate("ReportSaver", "Сохранить отчёт"),
         Proposed(QStringLiteral("-report.html")),
         QCoreApplication::translate("ReportSaver", "Страница HTML (*.html *.htm);;Все файлы (*)"),
         report_html_,
         QCoreApplication::translate("ReportSaver", "Не удалось сохранить отчёт в «%1»:\n%2"));
}

void ReportSaver::SaveAs(const QString& caption, const QString& proposed, const QString& filter,
                         const std::function<QByteArray()>& bytes, const QString& failed) {
  const QString path = ask_(window_, caption, proposed, filter);
  if (path.isEmpty()) return;
  const std::optional<QString> reason = WriteAtomically(path, bytes());
  if (!reason) return;
  // The system's reason in the interface's words, closed as a sentence.
  QMessageBox box(QMessageBox::Critical, ProgramTitle(),
                  failed.arg(QDir::toNativeSeparators(path), SaveFailureText(*reason) + '.'),
                  QMessageBox::Ok, window_);
  box.exec();
}
