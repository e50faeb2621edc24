// ReportSaver: keeping what the report window shows. Each chart's context
// menu gets "Сохранить как PNG…", "Сохранить как SVG…" and "Копировать"
// (ChartActions); the window gets "Сохранить отчёт…" (SaveReportAction),
// the whole report as one self-contained HTML page.
//
// A file is written whole or not at all: into a temporary file beside the
// target, renamed over it once complete (QSaveFile), so a failed save leaves
// neither a partial file nor the temporary one. A failure is said in the
// error box the main window uses for its own failed saves. The saver and its
// actions belong to the report window; the report's HTML is asked for only
// when a report is saved.
#ifndef TARVIK_REPORT_WINDOW_SAVING_REPORT_SAVER_H_
#define TARVIK_REPORT_WINDOW_SAVING_REPORT_SAVER_H_

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;
class SpinChartView;

// Asks where to save: the dialog's caption, the proposed file name and the
// file type filter; an empty answer cancels.
using SavePathAsker = std::function<QString(QWidget* parent, const QString& caption,
                                            const QString& proposed, const QString& filter)>;

class ReportSaver : public QObject {
  Q_OBJECT

 public:
  ReportSaver(QWidget* window, std::function<QByteArray()> report_html);

  // The results file's name, from which saved files' names are proposed.
  void SetFileName(const QString& results_file_name) { results_name_ = results_file_name; }
  void SetSavePathAsker(SavePathAsker asker) { ask_ = std::move(asker); }

  // The chart's actions, owned by the view; stem names its files
  // ("<results>-<stem>.png").
  QList<QAction*> ChartActions(SpinChartView* view, const QString& stem);
  QAction* SaveReportAction() const { return save_report_; }

 private:
  void SaveChart(SpinChartView* view, const QString& stem, bool svg);
  void SaveReport();
  // Asks for a path and writes bytes() there; failed is the error box's
  // text, %1 the path and %2 the system's reason.
  void SaveAs(const QString& caption, const QString& proposed, const QString& filter,
              const std::function<QByteArray()>& bytes, const QString& failed);
  QString Proposed(const QString& suffix) const;

  QWidget* window_;
  std::function<QByteArray()> report_html_;
  SavePathAsker ask_;
  QString results_name_;
  QAction* save_report_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_SAVING_REPORT_SAVER_H_
