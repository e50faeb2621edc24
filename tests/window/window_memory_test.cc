// Peak memory of the window after "Все спины" on 10000 results, against the
// shown, painted, empty window.
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "tests/support/peak_memory.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "window/tform1.h"

// Loads 10000 results, plays them all, and checks how much the process's peak memory grows beyond
// the peak of the already painted, empty window.
class WindowMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void tenThousandSpinsStayWithinFiveMebibytes() {
    tarvik::testing::TempDir dir;
    dir.WriteFile("many.txt", tarvik::testing::ResultsText(
                                  tarvik::testing::RandomResults(1, tarvik::kMaxResults, 36)));

    auto model = std::make_unique<tarvik::ModelState>();
    const tarvik::ResultsFolder folder(dir.path().string());
    TForm1 form(*model, folder);
    form.show();
    form.grab();  // paint once, so fonts and buffers exist before measuring

    // The peak is reset after the first paint, so the baseline below counts only the shown window.
    // Where the platform cannot reset it, the test is skipped rather than failed.
    if (!tarvik::testing::ResetPeakResidentBytes()) QSKIP("peak memory cannot be reset here");
    const qint64 empty_window = tarvik::testing::PeakResidentBytes();
    auto* files = form.findChild<QListView*>("FileListBox1");
    // Row 0 is the only file written to the folder.
    files->setCurrentIndex(files->model()->index(0, 0));
    // Button8 loads the selected file and Button7 plays what is left. The comparison below
    // confirms that all 10000 spins were played.
    form.findChild<QPushButton*>("Button8")->click();
    form.findChild<QPushButton*>("Button7")->click();
    QCOMPARE(model->SpinsPlayed, 10000);
    // The filled history and fields are painted before the peak is read again, so their drawing
    // counts toward the growth.
    form.grab();
    const qint64 growth = tarvik::testing::PeakResidentBytes() - empty_window;
    qInfo("peak memory grew by %lld KiB", growth / 1024);
    // The limit is 5 * 1024 * 1024 = 5242880 bytes. On failure the message gives the growth in
    // bytes.
    QVERIFY2(growth <= 5 * 1024 * 1024, qPrintable(QString::number(growth)));
  }
};

QTEST_MAIN(WindowMemoryTest)
#include "window_memory_test.moc"
