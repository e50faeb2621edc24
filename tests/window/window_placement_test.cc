// The main window on screen at any scale: run by CTest at QT_SCALE_FACTOR=2
// on a 1366 x 768 screen (683 x 384 to the window), where its designed place
// (364, 173) would leave most of it off the screen; it moves just enough to
// be whole, and again when the chooser widens it. The rule itself is checked
// on a table of frames and screens.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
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
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
