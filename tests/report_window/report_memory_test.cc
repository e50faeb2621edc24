// Peak memory of the session report after "Все спины" on 10000 results,
// charts painted and luck measured, against the same window without it. The
// test loads the report's module as the program does, so the growth includes
// the module and the chart library.
#include <QtTest>

#include "tests/report_window/report_memory_fixture.h"

class ReportMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void reportOfTenThousandSpinsStaysWithinFifteenMebibytes() {
    ReportMemoryFixture fixture;
    if (!fixture.PlayTenThousandSpins()) return;
    QWidget* report = fixture.OpenReport();
    QVERIFY(report != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(report->property("luckShown").toBool(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(report->property("bandShown").toBool(), 30000);
    QCOMPARE(report->property("spinsShown").toLongLong(), 10000);
    // Painted into its backing store, as on a screen; grab() would add a
    // copy of the whole window that the program itself never makes.
    report->repaint();
    const qint64 growth = fixture.Growth();
    QVERIFY2(growth <= 15 * 1024 * 1024, qPrintable(QString::number(growth)));
  }
};

QTEST_MAIN(ReportMemoryTest)
#include "report_memory_test.moc"
