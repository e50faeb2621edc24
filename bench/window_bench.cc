// "Все спины" on 10000 results until the window has repainted, beside the
// plain way of showing the same spins: one QListWidget::insertItem(0, ...)
// and ten QLineEdit::setText per spin, then one repaint. Runs offscreen.
//
//   ./build/bench/window_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <memory>

#include "core/progression.h"
#include "core/results_folder.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "ui/statistics_fields.h"
#include "ui/tform1.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvik;

// A folder holding one file of 10000 results, removed at exit.
struct ResultsFolder {
  ResultsFolder() {
    file = dir.WriteFile("results.txt",
                         testing::ResultsText(testing::RandomResults(1, kMaxResults, 36)));
    path = dir.path();
  }
  testing::TempDir dir;
  std::string file;
  fs::path path;
};

const ResultsFolder& Folder() {
  static const ResultsFolder folder;
  return folder;
}

void Repaint(QWidget& window) {
  QApplication::processEvents();
  window.repaint();
}

void BM_AllSpinsWindow(benchmark::State& state) {
  const auto model = std::make_unique<ModelState>();
  const tarvik::ResultsFolder folder(Folder().path.string());
  TForm1 form(*model, folder);
  form.show();
  auto* files = form.findChild<QListView*>("FileListBox1");
  files->setCurrentIndex(files->model()->index(0, 0));
  auto* open = form.findChild<QPushButton*>("Button8");
  auto* all_spins = form.findChild<QPushButton*>("Button7");
  for (auto _ : state) {
    state.PauseTiming();
    open->click();
    Repaint(form);
    state.ResumeTiming();
    all_spins->click();
    Repaint(form);
  }
  if (model->SpinsPlayed != kMaxResults) state.SkipWithError("not every result was played");
}
BENCHMARK(BM_AllSpinsWindow)->Unit(benchmark::kMillisecond);

// The plain way: every spin goes straight to the widgets.
class PlainWindow : public QWidget, public tarvik::Display {
 public:
  explicit PlainWindow(const ModelState& model) : model_(model) {
    list_ = new QListWidget(this);
    list_->setGeometry(392, 32, 81, 273);
    for (int i = 0; i < kFieldCount; ++i) {
      edits_[i] = new QLineEdit(this);
      edits_[i]->setGeometry(104 + 88 * (i % 3), 88 + 40 * (i / 3), 65, 24);
    }
    setFixedSize(TForm1::kNarrowWidth - 2 * TForm1::kFrame, TForm1::kClientHeight);
  }
  void InsertHistoryLine(std::string_view text) override {
    list_->insertItem(0, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  void RefreshDisplay() override {
    const auto values = FieldValues(model_);
    for (int i = 0; i < kFieldCount; ++i) edits_[i]->setText(QString::number(values[i]));
  }
  void Clear() { list_->clear(); }

 private:
  const ModelState& model_;
  QListWidget* list_;
  std::array<QLineEdit*, kFieldCount> edits_;
};

void BM_AllSpinsPlainWidgets(benchmark::State& state) {
  const auto model = std::make_unique<ModelState>();
  PlainWindow window(*model);
  window.show();
  for (auto _ : state) {
    state.PauseTiming();
    LoadResults(*model, Folder().file);
    window.Clear();
    Repaint(window);
    state.ResumeTiming();
    PlayAllSpins(*model, window);
    Repaint(window);
  }
}
BENCHMARK(BM_AllSpinsPlainWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  Folder();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
