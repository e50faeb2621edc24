// Peak memory of the session report after "Все спины" on 10000 results,
// charts painted and luck measured, against the same window without it. The
// test loads the report's module as the program does, so the growth includes
// the module and the chart library.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <memory>
#include <string>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

class ReportMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void reportOfTenThousandSpinsStaysWithinFifteenMebibytes() {
    // The window's own play, whatever the user's settings hold.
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
    auto* report = form.findChild<QWidget*>("ReportWindow");
    QVERIFY(report != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(report->property("luckShown").toBool(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(report->property("bandShown").toBool(), 30000);
    QCOMPARE(report->property("spinsShown").toLongLong(), 10000);
    // Painted into its backing store, as on a screen; grab() would add a
    // copy of the whole window that the program itself never makes.
    report->repaint();
    const qint64 growth = tarvik::testing::PeakResidentBytes() - without_report;
    qInfo("peak memory grew by %lld KiB", growth / 1024);
    QVERIFY2(growth <= 15 * 1024 * 1024, qPrintable(QString::number(growth)));
  }
};

QTEST_MAIN(ReportMemoryTest)
#include "report_memory_test.moc"
