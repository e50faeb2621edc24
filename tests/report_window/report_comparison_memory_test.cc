// Peak memory of the session report with its comparison of every system
// open after "Все спины" on 10000 results: charts painted, the session's
// luck and band measured, and every system's chances and luck in the
// comparison's table, against the same window without the report. A process
// of its own, so the growth includes loading the module and the chart
// library, as the program pays it.
#include <QTabWidget>
#include <QtTest>

#include "report_window/comparison/comparison_page.h"
#include "report_window/report_window.h"
#include "tests/report_window/report_memory_fixture.h"

class ReportComparisonMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void reportWithComparisonStaysWithinTwentyFiveMebibytes() {
    ReportMemoryFixture fixture;
    if (!fixture.PlayTenThousandSpins()) return;
    auto* report = qobject_cast<ReportWindow*>(fixture.OpenReport());
    QVERIFY(report != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(report->LuckShown(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(report->BandShown(), 60000);
    report->findChild<QTabWidget*>("ReportPages")->setCurrentIndex(1);
    QVERIFY(report->Comparison() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(report->Comparison()->Complete(), 120000);
    report->repaint();
    const qint64 growth = fixture.Growth();
    QVERIFY2(growth <= 25 * 1024 * 1024, qPrintable(QString::number(growth)));
  }
};

QTEST_MAIN(ReportComparisonMemoryTest)
#include "report_comparison_memory_test.moc"
