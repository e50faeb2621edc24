// Peak memory of the session report with its comparison of every system
// open after "Все спины" on 10000 results: charts painted, the session's
// luck and band measured, and every system's chances and luck in the
// comparison's table, against the same window without the report. A process
// of its own, so the growth includes loading the module and the chart
// library, as the program pays it.
#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>
#include <memory>
#include <string>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "report_window/comparison_page.h"
#include "report_window/report_window.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

class ReportComparisonMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void reportWithComparisonStaysWithinTwentyFiveMebibytes() {
    tarvik::testing::TempDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    tarvik::testing::TempDir dir;
    std::string text;
    for (int i = 0; i < 10000; ++i)
      text += std::to_string(10 + (i * 7919) % 27) + (i % 20 == 19 ? "\n" : "-");
    dir.WriteFile("many.txt", text);

    UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
    auto model = std::make_unique<tarvik::ModelState>();
    const tarvik::ResultsFolder folder(dir.path().string());
    TForm1 form(*model, folder);
    form.show();
    auto* files = form.findChild<QListView*>("FileListBox1");
    files->setCurrentIndex(files->model()->index(0, 0));
    form.findChild<QPushButton*>("Button8")->click();
    form.findChild<QPushButton*>("Button7")->click();
    QCOMPARE(model->SpinsPlayed, 10000);
    form.grab();  // the window without the report, painted

    if (!tarvik::testing::ResetPeakResidentBytes()) QSKIP("peak memory cannot be reset here");
    const qint64 without_report = tarvik::testing::PeakResidentBytes();
    form.findChild<QAction*>("ReportAction")->trigger();
    auto* report = form.findChild<ReportWindow*>("ReportWindow");
    QVERIFY(report != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(report->LuckShown(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(report->BandShown(), 60000);
    report->findChild<QTabWidget*>("ReportPages")->setCurrentIndex(1);
    QVERIFY(report->Comparison() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(report->Comparison()->Complete(), 120000);
    report->repaint();
    const qint64 growth = tarvik::testing::PeakResidentBytes() - without_report;
    qInfo("peak memory grew by %lld KiB", growth / 1024);
    QVERIFY2(growth <= 25 * 1024 * 1024, qPrintable(QString::number(growth)));
  }
};

QTEST_MAIN(ReportComparisonMemoryTest)
#include "report_comparison_memory_test.moc"
