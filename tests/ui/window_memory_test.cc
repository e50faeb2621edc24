// Peak memory of the window after "Все спины" on 10000 results, against the
// shown, painted, empty window.
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <memory>
#include <string>

#include "core/model_state.h"
#include "core/results_folder.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"
#include "ui/tform1.h"

// Peak resident memory is reset only after the window is shown and painted, so the growth counts
// the file's load and its spins, not the window's own start-up.
class WindowMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void tenThousandSpinsStayWithinFiveMebibytes() {
    tarvik::testing::TempDir dir;
    std::string text;
    // Writes 10000 numbers from 10 to 36, twenty to a line joined by "-". For example, i = 0 gives
    // 10, i = 1 gives 17, and i = 19 gives 10 + 133 % 27 = 35 followed by a newline.
    for (int i = 0; i < 10000; ++i) text += std::to_string(10 + (i * 7) % 27) + (i % 20 == 19 ? "\n" : "-");
    dir.WriteFile("many.txt", text);

    auto model = std::make_unique<tarvik::ModelState>();
    const tarvik::ResultsFolder folder(dir.path().string());
    TForm1 form(*model, folder);
    form.show();
    form.grab();  // paint once, so fonts and buffers exist before measuring

    // Where the peak cannot be reset, the later reading would include the start-up, so the test is
    // skipped instead.
    if (!tarvik::testing::ResetPeakResidentBytes()) QSKIP("peak memory cannot be reset here");
    const qint64 empty_window = tarvik::testing::PeakResidentBytes();
    auto* files = form.findChild<QListView*>("FileListBox1");
    // Selects the only file, opens it with Button8 ("Открыть") and plays every spin with Button7
    // ("Все спины").
    files->setCurrentIndex(files->model()->index(0, 0));
    form.findChild<QPushButton*>("Button8")->click();
    form.findChild<QPushButton*>("Button7")->click();
    QCOMPARE(model->SpinsPlayed, 10000);
    form.grab();
    const qint64 growth = tarvik::testing::PeakResidentBytes() - empty_window;
    qInfo("peak memory grew by %lld KiB", growth / 1024);
    // The limit is 5 × 1024 × 1024 = 5242880 bytes of growth over the empty window's peak.
    QVERIFY2(growth <= 5 * 1024 * 1024, qPrintable(QString::number(growth)));
  }
};

QTEST_MAIN(WindowMemoryTest)
#include "window_memory_test.moc"
