// Takes the README's picture of the report's comparison: the program's
// window over samples/, ten-thousand.txt played whole, the report opened on
// its "Сравнение" page with every system ticked (or with a third argument
// "session", its "Сессия" page; with "wheel", its "Колесо" page; with
// "monitor", that page scrolled to the bias monitor; with "legend", the
// comparison scrolled to its chart's legend), in the desktop's
// language, where the program places it, and once every
// figure has arrived, the whole screen written to the PNG named by the
// second argument.
// Run under a virtual display by scripts/assets/take-report-screenshot.sh.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "report_window/comparison/comparison_page.h"
#include "report_window/report_window.h"
#include "report_window/wheel/monitor_panel.h"
#include "report_window/wheel/wheel_page.h"
#include "tests/support/temp_dir.h"
#include "window/interface_language.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: report_screenshot SAMPLES-FOLDER OUT.png\n");
    return 2;
  }
  // The window's own play in the panel, whatever the user keeps.
  const tarvik::testing::TempDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromStdString(settings.path().string()));
  UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
  const bool monitor = argc > 3 && QByteArray(argv[3]) == "monitor";
  const bool wheel = monitor || (argc > 3 && QByteArray(argv[3]) == "wheel");
  UseInterfaceLanguage(DesktopLanguage());
  auto model = std::make_unique<tarvik::ModelState>();
  const tarvik::ResultsFolder folder(argv[1]);
  TForm1 form(*model, folder);
  form.move(0, 0);
  form.show();
  auto* files = form.findChild<QListView*>("FileListBox1");
  for (int row = 0; row < files->model()->rowCount(); ++row) {
    const QModelIndex index = files->model()->index(row, 0);
    if (index.data().toString() == QStringLiteral("ten-thousand.txt"))
      files->setCurrentIndex(index);
  }
  form.findChild<QPushButton*>("Button8")->click();
  form.findChild<QPushButton*>("Button7")->click();
  form.findChild<QAction*>("ReportAction")->trigger();
  auto* report = form.findChild<ReportWindow*>("ReportWindow");
  // Where the program placed it: beside the main window where there is room.
  const bool session = argc > 3 && QByteArray(argv[3]) == "session";
  if (!session) report->findChild<QTabWidget*>("ReportPages")->setCurrentIndex(wheel ? 2 : 1);
  const QString out = QString::fromLocal8Bit(argv[2]);
  auto* poll = new QTimer(&application);
  QObject::connect(poll, &QTimer::timeout, [&] {
    const bool ready = wheel ? report->findChild<WheelPage*>("WheelPage")->SectorsShown()
                       : session
                           ? report->LuckShown() && report->BandShown()
                           : report->Comparison() != nullptr && report->Comparison()->Complete();
    if (!ready) return;
    poll->stop();
    if (argc > 3 && QByteArray(argv[3]) == "legend") {
      report->findChild<QScrollArea*>("ReportScroll")
          ->ensureWidgetVisible(report->findChild<QWidget*>("WrappingLegend"), 0, 0);
    }
    if (monitor) {
      report->findChild<QScrollArea*>("ReportScroll")
          ->ensureWidgetVisible(report->findChild<MonitorPanel*>("MonitorPanel"), 0, 0);
    }
    // A moment for the window manager and the last repaint.
    QTimer::singleShot(500, [&] {
      const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
      const bool saved = shot.save(out, "PNG");
      std::fprintf(stderr, "%s %s (%dx%d)\n", saved ? "wrote" : "could not write", qPrintable(out),
                   shot.width(), shot.height());
      QApplication::exit(saved ? 0 : 1);
    });
  });
  poll->start(100);
  return QApplication::exec();
}
