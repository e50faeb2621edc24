// What both report memory tests start from: the main window in a process of
// its own, the report's module loaded as the program loads it, 10000 results
// played with "Все спины", the window painted and the peak reset, and the
// report opened. Settings and the results' folder live in fresh folders that
// this fixture owns, so they outlive the window and the report it holds;
// Growth() is the peak resident growth since the reset.
#ifndef TARVIK_TESTS_REPORT_WINDOW_REPORT_MEMORY_FIXTURE_H_
#define TARVIK_TESTS_REPORT_WINDOW_REPORT_MEMORY_FIXTURE_H_

#include <QAction>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "tests/support/peak_memory.h"
#include "tests/support/temp_dir.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

class ReportMemoryFixture {
 public:
  // Plays the results in the window and paints it; false (with the reason
  // already reported by QtTest) when a step failed or the peak cannot be
  // reset here (then the test is skipped).
  bool PlayTenThousandSpins() {
    // The window's own play, whatever the user's settings hold.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings_.path().string()));
    std::string text;
    for (int i = 0; i < 10000; ++i)
      text += std::to_string(10 + (i * 7919) % 27) + (i % 20 == 19 ? "\n" : "-");
    results_.WriteFile("many.txt", text);

    UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
    folder_.emplace(results_.path().string());
    form_ = std::make_unique<TForm1>(*model_, *folder_);
    form_->show();
    auto* files = form_->findChild<QListView*>("FileListBox1");
    files->setCurrentIndex(files->model()->index(0, 0));
    form_->findChild<QPushButton*>("Button8")->click();
    form_->findChild<QPushButton*>("Button7")->click();
    if (!QTest::qCompare(model_->SpinsPlayed, 10000, "SpinsPlayed", "10000", __FILE__, __LINE__))
      return false;
    form_->grab();  // the window without the report, painted

    if (!tarvik::testing::ResetPeakResidentBytes()) {
      QTest::qSkip("peak memory cannot be reset here", __FILE__, __LINE__);
      return false;
    }
    without_report_ = tarvik::testing::PeakResidentBytes();
    return true;
  }

  // Opens the report from the window's menu. Found by name: the memory test
  // does not link the module, which the window loads as the program does.
  QWidget* OpenReport() {
    form_->findChild<QAction*>("ReportAction")->trigger();
    return form_->findChild<QWidget*>("ReportWindow");
  }

  qint64 Growth() const {
    const qint64 growth = tarvik::testing::PeakResidentBytes() - without_report_;
    qInfo("peak memory grew by %lld KiB", growth / 1024);
    return growth;
  }

 private:
  tarvik::testing::TempDir settings_, results_;
  std::unique_ptr<tarvik::ModelState> model_ = std::make_unique<tarvik::ModelState>();
  std::optional<tarvik::ResultsFolder> folder_;
  std::unique_ptr<TForm1> form_;
  qint64 without_report_ = 0;
};

#endif  // TARVIK_TESTS_REPORT_WINDOW_REPORT_MEMORY_FIXTURE_H_
