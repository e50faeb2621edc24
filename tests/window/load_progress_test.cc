// LoadProgress: nothing shows during the delay; after it a modal dialog
// shows the bytes read of the file's size, and Cancel stops the read.
#include <QProgressDialog>
#include <QTimer>
#include <QtTest>
#include <chrono>

#include "window/load_progress.h"

using namespace std::chrono_literals;

// Drives LoadProgress with a plain shown window as its parent and reads its dialog's state.
class LoadProgressTest : public QObject {
  Q_OBJECT

 private slots:
  // With a 50 ms delay the first report shows nothing. After 60 ms a report of 2 MiB out of 4 MiB
  // shows the dialog at 500, so halfway gives 500.
  void showsOnlyAfterTheDelay() {
    QWidget window;
    window.show();
    LoadProgress progress(&window, QStringLiteral("big.txt"), 50ms);
    QVERIFY(progress.Report(1, 4));
    QVERIFY(progress.dialog() == nullptr);
    QTest::qWait(60);
    QVERIFY(progress.Report(2 << 20, 4 << 20));
    QVERIFY(progress.dialog() != nullptr);
    QVERIFY(progress.dialog()->isVisible());
    QCOMPARE(progress.dialog()->value(), 500);
    QVERIFY(progress.dialog()->labelText().contains(QStringLiteral("2.0 / 4.0 MiB")));
  }

  // With no delay the first report opens the dialog. A zero timer cancels it once the event loop
  // runs, and reports every 5 ms, at most 200 of them, stop when Report returns false.
  void cancelStopsTheRead() {
    QWidget window;
    window.show();
    LoadProgress progress(&window, QStringLiteral("big.txt"), 0ms);
    QVERIFY(progress.Report(0, 100));
    QTimer::singleShot(0, [&progress] { progress.dialog()->cancel(); });
    bool going_on = true;
    for (int report = 1; report <= 200 && going_on; ++report) {
      QTest::qWait(5);
      going_on = progress.Report(static_cast<uint64_t>(report), 1000);
    }
    QVERIFY(!going_on);
  }
};

QTEST_MAIN(LoadProgressTest)
#include "load_progress_test.moc"
