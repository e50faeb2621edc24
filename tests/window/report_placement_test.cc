// Where the report window opens, for a table of screens and main window
// places: beside the main window whenever a side has room for the report's
// least width, narrowed to that room if need be, inside the screen's free
// area always; over the main window only when neither side has room.
#include <QtTest>

#include "window/report_placement.h"

class ReportPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void opensBesideTheMainWindowInsideTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("beside");
    // The report wants 900 x 940 and can be 420 wide; the main window's
    // frame is 500 x 340.
    QTest::newRow("1920x1080, room on the right")
        << QRect(0, 0, 1920, 1080) << QRect(100, 100, 500, 340) << QPoint(607, 99)
        << QSize(900, 940) << true;
    QTest::newRow("1920x1080, room on the left only")
        << QRect(0, 0, 1920, 1080) << QRect(1300, 100, 500, 340) << QPoint(372, 99)
        << QSize(900, 940) << true;
    QTest::newRow("1366x768, main window on the left: narrowed on the right")
        << QRect(0, 0, 1366, 768) << QRect(0, 0, 500, 340) << QPoint(507, 0) << QSize(838, 728)
        << true;
    QTest::newRow("1366x768, main window on the right: narrowed on the left")
        << QRect(0, 0, 1366, 768) << QRect(866, 50, 500, 340) << QPoint(0, 0) << QSize(838, 728)
        << true;
    QTest::newRow("1366x768 with a panel at the top")
        << QRect(0, 28, 1366, 740) << QRect(0, 28, 500, 340) << QPoint(507, 28) << QSize(838, 700)
        << true;
    QTest::newRow("1920x1080 at scale 2 (960x540)")
        << QRect(0, 0, 960, 540) << QRect(0, 0, 500, 340) << QPoint(507, 0) << QSize(432, 500)
        << true;
    QTest::newRow("a second screen to the right of the first")
        << QRect(1920, 0, 1280, 1024) << QRect(2000, 200, 500, 340) << QPoint(2507, 43)
        << QSize(672, 940) << true;
    QTest::newRow("1366x768, main window in the middle: no room either side")
        << QRect(0, 0, 1366, 768) << QRect(433, 100, 500, 340) << QPoint(445, 0) << QSize(900, 728)
        << false;
    QTest::newRow("800x600: over the main window, the screen's size at most")
        << QRect(0, 0, 800, 600) << QRect(150, 130, 500, 340) << QPoint(19, 0) << QSize(760, 560)
        << false;
  }
  void opensBesideTheMainWindowInsideTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, main);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(bool, beside);
    const ReportPlacement place = PlaceReport(main, available, QSize(900, 940), 420);
    QCOMPARE(place.position, position);
    QCOMPARE(place.size, size);
    // The frame, with the room left for its edges and title bar.
    const QRect frame(place.position, place.size + QSize(kFrameAllowance / 2, kFrameAllowance));
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
    QCOMPARE(!frame.intersects(main), beside);
    QVERIFY(place.size.width() >= (beside ? 420 : 0));
  }
};

QTEST_GUILESS_MAIN(ReportPlacementTest)
#include "report_placement_test.moc"
