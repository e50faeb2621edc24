// Where the program's windows go on the screen, at any scale: run by CTest at
// QT_SCALE_FACTOR=2 on a 1366 x 768 screen (683 x 384 to the window).
//
// The main window's rule, at its designed place (364, 173) or moved just
// enough to be whole, and the rule by which the report and the spin pad open
// beside it, are each checked on a table of frames and screens. Then the
// windows themselves at scale 2: the main window moves to be whole, and
// again when the chooser widens it; the spin pad opens where the rule says.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
#include "window/beside_placement.h"
#include "window/spin_pad.h"
#include "window/window_placement.h"

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placeWithinMovesJustEnough() {
    const QRect screen(0, 0, 1366, 728);  // a panel takes the bottom 40 px
    struct Case {
      const char* what;
      QRect frame;
      QRect available;
      QPoint place;
    };
    const Case cases[] = {
        {"fits: stays", {364, 173, 487, 340}, screen, {364, 173}},
        {"past the right: moves left", {1000, 173, 487, 340}, screen, {879, 173}},
        {"past the bottom: moves up", {364, 500, 487, 340}, screen, {364, 388}},
        {"past both", {1200, 600, 487, 340}, screen, {879, 388}},
        {"left of the area: moves right", {-50, -20, 487, 340}, screen, {0, 0}},
        {"a second screen's area", {364, 173, 487, 340}, {1366, 0, 1920, 1080}, {1366, 173}},
        {"larger than the area: top left", {364, 173, 800, 500}, {0, 0, 683, 384}, {0, 0}},
        {"at scale 2 on 1366 x 768", {364, 173, 487, 340}, {0, 0, 683, 384}, {196, 44}},
        {"no area known: stays", {364, 173, 487, 340}, QRect(), {364, 173}},
    };
    for (const Case& c : cases) {
      QVERIFY2(PlaceWithin(c.frame, c.available) == c.place,
               qPrintable(QStringLiteral("%1: %2, %3")
                              .arg(QLatin1String(c.what))
                              .arg(PlaceWithin(c.frame, c.available).x())
                              .arg(PlaceWithin(c.frame, c.available).y())));
    }
  }

  // Beside the main window whenever a side has room for the window's least
  // width, narrowed to that room if need be; else below it where the height
  // fits; inside the screen's free area always; over the main window only
  // when there is no room beside or below.
  void opensBesideTheMainWindow_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<int>("least_width");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("beside");
    // The report wants 900 x 940 and can be 420 wide; the main window's
    // frame is 500 x 340.
    const QSize report(900, 940);
    QTest::newRow("report, 1920x1080, room on the right")
        << report << 420 << QRect(0, 0, 1920, 1080) << QRect(100, 100, 500, 340) << QPoint(607, 99)
        << QSize(900, 940) << true;
    QTest::newRow("report, 1920x1080, room on the left only")
        << report << 420 << QRect(0, 0, 1920, 1080) << QRect(1300, 100, 500, 340) << QPoint(372, 99)
        << QSize(900, 940) << true;
    QTest::newRow("report, 1366x768, main window on the left: narrowed on the right")
        << report << 420 << QRect(0, 0, 1366, 768) << QRect(0, 0, 500, 340) << QPoint(507, 0)
        << QSize(838, 728) << true;
    QTest::newRow("report, 1366x768, main window on the right: narrowed on the left")
        << report << 420 << QRect(0, 0, 1366, 768) << QRect(866, 50, 500, 340) << QPoint(0, 0)
        << QSize(838, 728) << true;
    QTest::newRow("report, 1366x768 with a panel at the top")
        << report << 420 << QRect(0, 28, 1366, 740) << QRect(0, 28, 500, 340) << QPoint(507, 28)
        << QSize(838, 700) << true;
    QTest::newRow("report, 1920x1080 at scale 2 (960x540)")
        << report << 420 << QRect(0, 0, 960, 540) << QRect(0, 0, 500, 340) << QPoint(507, 0)
        << QSize(432, 500) << true;
    QTest::newRow("report, a second screen to the right of the first")
        << report << 420 << QRect(1920, 0, 1280, 1024) << QRect(2000, 200, 500, 340)
        << QPoint(2507, 43) << QSize(672, 940) << true;
    QTest::newRow("report, 1200x1920 upright, no room either side: below")
        << report << 420 << QRect(0, 0, 1200, 1920) << QRect(350, 100, 500, 340) << QPoint(279, 447)
        << QSize(900, 940) << true;
    QTest::newRow("report, 1366x768, main window in the middle: no room either side")
        << report << 420 << QRect(0, 0, 1366, 768) << QRect(433, 100, 500, 340) << QPoint(445, 0)
        << QSize(900, 728) << false;
    QTest::newRow("report, 800x600: over the main window, the screen's size at most")
        << report << 420 << QRect(0, 0, 800, 600) << QRect(150, 130, 500, 340) << QPoint(19, 0)
        << QSize(760, 560) << false;
    // The spin pad wants 360 x 420 and is never narrowed; the main window's
    // frame is 487 x 340, at its designed place or moved to be whole.
    const QSize pad(360, 420);
    QTest::newRow("pad, 1366x768, room on the right")
        << pad << 360 << QRect(0, 0, 1366, 768) << QRect(364, 173, 487, 340) << QPoint(858, 173)
        << pad << true;
    QTest::newRow("pad, 1366x768, room on the left only")
        << pad << 360 << QRect(0, 0, 1366, 768) << QRect(879, 173, 487, 340) << QPoint(491, 173)
        << pad << true;
    QTest::newRow("pad, 1024x1280 upright, no room either side: below, not narrowed")
        << pad << 360 << QRect(0, 0, 1024, 1280) << QRect(300, 100, 487, 340) << QPoint(300, 447)
        << pad << true;
    QTest::newRow("pad, 800x600: over the main window, kept on the screen")
        << pad << 360 << QRect(0, 0, 800, 600) << QRect(150, 130, 500, 340) << QPoint(419, 130)
        << pad << false;
    QTest::newRow("pad, 1366x768 at scale 2 (683x384): over, cut to the screen's height")
        << pad << 360 << QRect(0, 0, 683, 384) << QRect(196, 44, 487, 340) << QPoint(302, 0)
        << QSize(360, 344) << false;
  }
  void opensBesideTheMainWindow() {
    QFETCH(QSize, wanted);
    QFETCH(int, least_width);
    QFETCH(QRect, available);
    QFETCH(QRect, main);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(bool, beside);
    const BesidePlacement place = PlaceBeside(main, available, wanted, least_width);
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
    QVERIFY(place.size.width() >= (beside ? least_width : 0));
  }

  void wholeOnScreenAtScaleTwo() {
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 683, 384));
    tarvik::testing::TempDir dir;
    tarvik::testing::WindowDriver program(QString::fromStdString(dir.path().string()));
    TForm1& form = *program.form;
    // Placed before it is shown, when its frame is not known yet: the
    // frame's thickness each side is allowed for, and a title bar.
    const QRect estimated(form.pos(),
                          QSize(form.OuterWidth(), form.height() + 2 * TForm1::kFrameThickness));
    QVERIFY2(available.contains(estimated),
             qPrintable(QStringLiteral("%1, %2").arg(form.x()).arg(form.y())));
    QVERIFY(available.contains(form.frameGeometry()));
    // Just enough: against the right edge, not further left.
    QCOMPARE(estimated.right(), available.right());
    QVERIFY(form.y() < 173);
    program.Click("Button1");  // wider with the chooser; the frame is known now
    QCOMPARE(form.OuterWidth(), TForm1::kWideOuterWidth);
    // The window system reports the new place and size when it has them.
    QTRY_VERIFY(available.contains(form.frameGeometry()));
    QTRY_COMPARE(form.frameGeometry().right(), available.right());
    QCOMPARE(form.width(), TForm1::kWideOuterWidth - 2 * TForm1::kFrameThickness);
  }

  // The pad, opened from the main window at scale 2, goes where the rule
  // puts a window of its size, its top left corner on the screen.
  void spinPadOpensByTheRuleAtScaleTwo() {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    tarvik::testing::TempDir dir;
    tarvik::testing::WindowDriver program(QString::fromStdString(dir.path().string()));
    TForm1& form = *program.form;
    const QRect main = form.frameGeometry();
    form.OpenSpinPad();
    auto* pad = form.findChild<SpinPad*>(QStringLiteral("SpinPad"));
    QVERIFY(pad != nullptr);
    QVERIFY(pad->isVisible());
    const QSize wanted = pad->sizeHint();
    QCOMPARE(pad->pos(), PlaceBeside(main, available, wanted, wanted.width()).position);
    QVERIFY(available.contains(pad->pos()));
  }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
