// "Все спины" on 10000 results until the window has repainted, beside the
// plain way of showing the same spins: one QListWidget::insertItem(0, ...)
// and ten QLineEdit::setText per spin, then one repaint. The same with the
// session report open (the main window's repaint, and the report catching
// up), opening the report after "Все спины", changing the report's system
// or a rule, the comparison of every system, and the report zooming and
// taking a new table limit at 10000 spins. Runs offscreen.
//
//   ./build/bench/window_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <filesystem>
#include <memory>

#include "bench/bench_window.h"
#include "core/platform/results_folder.h"
#include "core/progression.h"
#include "report_window/report_window.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "window/statistics_fields.h"
#include "window/tform1.h"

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

// A window over the benchmark's folder with its file selected. The folder
// is held for the whole run, so it outlives every window.
std::unique_ptr<TForm1> OpenWindow(ModelState& model) {
  static const tarvik::ResultsFolder folder(Folder().path.string());
  return bench::OpenBenchWindow(model, folder);
}

using bench::RepaintClock;

// Runs events until the report shows `spins`, then until nothing is left
// pending, and paints it.
void CatchUp(ReportWindow* report, int64_t spins) {
  while (report->SpinsShown() != spins) QApplication::processEvents();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  report->repaint();
}

// A window with the benchmark's file selected, and the buttons the
// benchmarks press: "Открыть" loads the file again, "Все спины" plays it.
struct BenchWindow {
  BenchWindow() : form(OpenWindow(*model)) {}

  // Opens the session report over the loaded file.
  ReportWindow* OpenReport() const {
    open->click();
    form->findChild<QAction*>("ReportAction")->trigger();
    return form->findChild<ReportWindow*>("ReportWindow");
  }
  // Loads the file again and lets the report and the window settle on it.
  void Reload(ReportWindow* report) const {
    open->click();
    QApplication::sendPostedEvents();  // the report's update for the load
    CatchUp(report, 0);
    Repaint(*form);
  }

  std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
  std::unique_ptr<TForm1> form;
  QPushButton* open = form->findChild<QPushButton*>("Button8");
  QPushButton* all_spins = form->findChild<QPushButton*>("Button7");
};

void BM_AllSpinsWindow(benchmark::State& state) {
  const BenchWindow window;
  for (auto _ : state) {
    state.PauseTiming();
    window.open->click();
    Repaint(*window.form);
    state.ResumeTiming();
    window.all_spins->click();
    Repaint(*window.form);
  }
  if (window.model->SpinsPlayed != kMaxResults) {
    state.SkipWithError("not every result was played");
  }
}
BENCHMARK(BM_AllSpinsWindow)->Unit(benchmark::kMillisecond);

// "Все спины" with the report open: the time until the main window has
// repainted; the report catches up afterwards (the next benchmark).
void BM_AllSpinsWindowWithReport(benchmark::State& state) {
  const BenchWindow window;
  ReportWindow* report = window.OpenReport();
  RepaintClock clock(window.form.get());
  for (auto _ : state) {
    window.Reload(report);
    clock.Start();
    window.all_spins->click();
    QApplication::processEvents();
    const int64_t painted = clock.PaintedNs();
    if (painted < 0) {
      state.SkipWithError("the main window did not repaint");
      break;
    }
    state.SetIterationTime(static_cast<double>(painted) * 1e-9);
    CatchUp(report, kMaxResults);
  }
  if (window.model->SpinsPlayed != kMaxResults) {
    state.SkipWithError("not every result was played");
  }
}
BENCHMARK(BM_AllSpinsWindowWithReport)->Unit(benchmark::kMillisecond)->UseManualTime();

// The report catching up after "Все спины" on 10000 results: from the click
// until the report shows all of them, painted (luck still on its way).
void BM_ReportCatchesUpAfterAllSpins(benchmark::State& state) {
  const BenchWindow window;
  ReportWindow* report = window.OpenReport();
  for (auto _ : state) {
    state.PauseTiming();
    window.Reload(report);
    state.ResumeTiming();
    window.all_spins->click();
    CatchUp(report, kMaxResults);
  }
}
BENCHMARK(BM_ReportCatchesUpAfterAllSpins)->Unit(benchmark::kMillisecond);

// After "Все спины" on 10000 results, "Отчёт о сессии…" until the report is
// painted; a fresh window each time, so this is the first opening.
void BM_OpenReportAfterAllSpins(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<BenchWindow>();
    window->open->click();
    window->all_spins->click();
    Repaint(*window->form);
    state.ResumeTiming();
    window->form->findChild<QAction*>("ReportAction")->trigger();
    CatchUp(window->form->findChild<ReportWindow*>("ReportWindow"), kMaxResults);
    state.PauseTiming();
    window.reset();  // waits for luck to stop
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenReportAfterAllSpins)->Unit(benchmark::kMillisecond);

// A report open over 10000 played spins, shown and caught up.
ReportWindow* ReportOverAllSpins(const BenchWindow& window) {
  ReportWindow* report = window.OpenReport();
  window.all_spins->click();
  CatchUp(report, kMaxResults);
  return report;
}

// Changing the report's system (range(0) == 0: between triangular and
// martingale) or a table rule (1: the table limit between 1000 and 500) on
// 10000 played spins: from the change until the report is replayed and
// repainted. Between changes the posted events run, so each change finds
// the luck of the one before running on its thread, as a user would.
void BM_ReportChangesRule(benchmark::State& state) {
  const BenchWindow window;
  ReportWindow* report = ReportOverAllSpins(window);
  auto* system = report->findChild<QComboBox*>("SystemChoice");
  auto* limit = report->findChild<QSpinBox*>("TableLimit");
  bool flip = false;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::processEvents();
    flip = !flip;
    state.ResumeTiming();
    if (state.range(0) == 0) {
      system->setCurrentIndex(flip ? 2 : 0);
    } else {
      limit->setValue(flip ? 500 : 1000);
    }
    report->repaint();
  }
}
BENCHMARK(BM_ReportChangesRule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The comparison of all eight systems on 10000 played spins, with their
// curves: from a change of rule (the unit, 1 and 2 in turn) with the page
// shown until every system is replayed, its row and curve shown and the
// report repainted; the chances and lucks follow on their thread.
void BM_ComparisonPaint(benchmark::State& state) {
  const BenchWindow window;
  ReportWindow* report = ReportOverAllSpins(window);
  report->findChild<QTabWidget*>("ReportPages")->setCurrentIndex(1);
  CatchUp(report, kMaxResults);
  auto* unit = report->findChild<QSpinBox*>("Unit");
  bool flip = false;
  int64_t interface_cpu_ns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QApplication::processEvents();
    flip = !flip;
    state.ResumeTiming();
    const int64_t cpu_before = bench::ThreadCpuNs();
    unit->setValue(flip ? 2 : 1);
    report->repaint();
    interface_cpu_ns += bench::ThreadCpuNs() - cpu_before;
  }
  // The interface thread's own processor time per change, in milliseconds.
  state.counters["ui_cpu_ms"] = benchmark::Counter(static_cast<double>(interface_cpu_ns) * 1e-6,
                                                   benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComparisonPaint)->Unit(benchmark::kMillisecond);

// With all 10000 spins shown, one wheel notch on the balance chart (the three
// charts move together and redraw the spins they show) until the report has
// repainted; then a double click back to every spin, likewise.
void BM_ReportZoomsAndRepaints(benchmark::State& state) {
  const BenchWindow window;
  ReportWindow* report = window.OpenReport();
  window.all_spins->click();
  CatchUp(report, kMaxResults);
  QWidget* viewport = report->findChild<QAbstractScrollArea*>("BalanceChart")->viewport();
  const QPoint middle = viewport->rect().center();
  for (auto _ : state) {
    QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    report->repaint();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, middle);
    report->repaint();
  }
}
BENCHMARK(BM_ReportZoomsAndRepaints)->Unit(benchmark::kMillisecond);

// With all 10000 spins shown, a new table limit (the risk figures and the
// stake chart's limit line and mark) until the report has repainted.
void BM_ReportTableLimitRepaint(benchmark::State& state) {
  const BenchWindow window;
  ReportWindow* report = window.OpenReport();
  window.all_spins->click();
  CatchUp(report, kMaxResults);
  auto* limit = report->findChild<QSpinBox*>("TableLimit");
  int value = 1000;
  for (auto _ : state) {
    value = value == 1000 ? 300 : 1000;
    limit->setValue(value);
    report->repaint();
  }
}
BENCHMARK(BM_ReportTableLimitRepaint)->Unit(benchmark::kMillisecond);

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
    setFixedSize(TForm1::kNarrowOuterWidth - 2 * TForm1::kFrameThickness, TForm1::kClientHeight);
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
