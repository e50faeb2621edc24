// The spin pad at 10000 results: from the key that enters the 10000th spin
// (Enter in the pad's number field) until the main window has repainted
// it, and until the open report has caught up and repainted too; and the
// write that follows on its own thread: SpinRecorder's append and flush of
// one spin, and the atomic rewrite of a take-back, on this machine's disk
// (the system's temporary folder). Runs offscreen.
//
//   ./build/bench/spin_pad_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "bench/bench_window.h"
#include "core/format/window_form_writer.h"
#include "core/platform/results_folder.h"
#include "core/spin_recorder.h"
#include "report_window/report_window.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "window/spin_pad.h"
#include "window/tform1.h"

namespace {

using namespace tarvik;

std::string WindowForm(const std::vector<int32_t>& results) {
  std::string text;
  WindowFormWriter writer;
  writer.Append(results, text);
  return text;
}

using bench::RepaintClock;

// A window with a file of 9999 results loaded and played, and the pad
// continuing it: the next spin entered is the 10000th.
struct PadAtTenThousand {
  PadAtTenThousand() {
    dir.WriteFile("long.txt", WindowForm(testing::RandomResults(5, kMaxResults - 1, 36)));
    folder = std::make_unique<tarvik::ResultsFolder>(dir.path().string());
    form = bench::OpenBenchWindow(*model, *folder);
    form->findChild<QPushButton*>("Button8")->click();
    form->findChild<QPushButton*>("Button7")->click();
    form->findChild<QAction*>("SpinPadAction")->trigger();
    pad = form->findChild<SpinPad*>("SpinPad");
    pad->findChild<QPushButton*>("AppendButton")->click();
    number = pad->findChild<QLineEdit*>("NumberEdit");
    QApplication::processEvents();
  }
  void WaitWritten() const {
    while (pad->Busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  // Back to 9999 results (Ctrl+Z, as a player takes a spin back), the
  // window settled; false when the spin was not taken back.
  bool TakeBack() const {
    QTest::keyClick(number, Qt::Key_Z, Qt::ControlModifier);
    WaitWritten();
    QApplication::processEvents();
    form->repaint();
    return model->SpinsPlayed == kMaxResults - 1;
  }

  testing::TempDir dir;
  std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
  std::unique_ptr<tarvik::ResultsFolder> folder;
  std::unique_ptr<TForm1> form;
  SpinPad* pad = nullptr;
  QLineEdit* number = nullptr;
};

void BM_PadKeyToWindowRepainted(benchmark::State& state) {
  const PadAtTenThousand pad;
  RepaintClock clock(pad.form.get());
  for (auto _ : state) {
    QTest::keyClick(pad.number, Qt::Key_7);
    clock.Start();
    QTest::keyClick(pad.number, Qt::Key_Return);
    while (clock.PaintedNs() < 0 && clock.ElapsedNs() < 2'000'000'000) {
      QApplication::processEvents();
    }
    const int64_t painted = clock.PaintedNs();
    if (painted < 0 || pad.model->SpinsPlayed != kMaxResults) {
      state.SkipWithError("the 10000th spin was not shown");
      break;
    }
    state.SetIterationTime(static_cast<double>(painted) * 1e-9);
    pad.WaitWritten();
    if (!pad.TakeBack()) {
      state.SkipWithError("the 10000th spin was not taken back");
      break;
    }
  }
}
BENCHMARK(BM_PadKeyToWindowRepainted)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same key until the open report shows the 10000th spin, repainted,
// with one of its pages in front (0 "Сессия", 1 "Сравнение", 2 "Колесо"):
// until the report's repaints that the window system asks for once it has
// shown the spin have painted the page and each chart on it whose drawing
// changed (a paint forced at once would paint the whole window, and one
// waited for without knowing what changed could end before a chart).
// With luck 1, the session's luck is being measured on its thread when the
// key comes (as it is while a player records spin after spin), as far as it
// has started within 5 s: on the other pages their own runs share the
// processor with it. The counter ui_cpu_ms is the interface thread's own
// processor time per key.
void BM_PadKeyToReportRepainted(benchmark::State& state) {
  const PadAtTenThousand pad;
  pad.form->findChild<QAction*>("ReportAction")->trigger();
  auto* report = pad.form->findChild<ReportWindow*>("ReportWindow");
  auto* pages = report->findChild<QTabWidget*>("ReportPages");
  pages->setCurrentIndex(static_cast<int>(state.range(0)));
  const bool with_luck = state.range(1) != 0;
  auto* luck_progress = report->findChild<QProgressBar*>("LuckProgress");
  // Every wait is bounded: a report that never shows or paints the spin is
  // an error, never a run that does not end.
  const auto wait_until = [](const std::function<bool()>& done, int64_t ms) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) QApplication::processEvents();
    return done();
  };
  RepaintClock clock(report, {}, [&] { return report->SpinsShown() == kMaxResults; });
  // A chart's drawing changes through its scene, which tells it before the
  // window's repaint; the charts not in view are left out.
  const QObject scene_watch;
  for (auto* view : report->findChildren<QGraphicsView*>()) {
    QObject::connect(view->scene(), &QGraphicsScene::changed, &scene_watch, [&clock, view] {
      if (view->isVisible()) clock.AlsoAwait(view->viewport());
    });
  }
  int64_t interface_cpu_ns = 0;
  for (auto _ : state) {
    if (!wait_until([&] { return report->SpinsShown() == kMaxResults - 1; }, 5000)) {
      state.SkipWithError("the report did not follow the take-back");
      break;
    }
    if (with_luck) {
      wait_until([&] { return luck_progress->value() != 0 || report->LuckShown(); }, 5000);
    }
    clock.Await({pages->currentWidget()});
    QTest::keyClick(pad.number, Qt::Key_7);
    clock.Start();
    const int64_t cpu_before = bench::ThreadCpuNs();
    QTest::keyClick(pad.number, Qt::Key_Return);
    wait_until([&] { return clock.PaintedNs() >= 0; }, 5000);
    const int64_t painted = clock.PaintedNs();
    if (painted < 0) {
      state.SkipWithError(report->SpinsShown() == kMaxResults
                              ? "the report did not repaint the 10000th spin"
                              : "the report did not show the 10000th spin");
      break;
    }
    state.SetIterationTime(static_cast<double>(painted) * 1e-9);
    interface_cpu_ns += bench::ThreadCpuNs() - cpu_before;
    pad.WaitWritten();
    if (!pad.TakeBack()) {
      state.SkipWithError("the 10000th spin was not taken back");
      break;
    }
  }
  // The interface thread's own processor time per key, in milliseconds: the
  // rest of the wall time is waiting for the processor.
  state.counters["ui_cpu_ms"] = benchmark::Counter(static_cast<double>(interface_cpu_ns) * 1e-6,
                                                   benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PadKeyToReportRepainted)
    ->ArgNames({"page", "luck"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The write behind a spin: append and flush, at the end of 10000 results.
void BM_RecorderEnterOneSpin(benchmark::State& state) {
  testing::TempDir dir;
  dir.WriteFile("long.txt", WindowForm(testing::RandomResults(6, kMaxResults, 36)));
  const tarvik::ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::AppendTo(folder, "long.txt");
  for (auto _ : state) {
    recorder->Enter(17);  // crosses a page once in 1365: then a rewrite
  }
}
BENCHMARK(BM_RecorderEnterOneSpin)->Unit(benchmark::kMillisecond)->Iterations(200);

// A take-back at 10000 results: the file rewritten, flushed, renamed and
// its folder flushed (the spin is entered again untimed).
void BM_RecorderTakeBack(benchmark::State& state) {
  testing::TempDir dir;
  dir.WriteFile("long.txt", WindowForm(testing::RandomResults(7, kMaxResults - 1, 36)));
  const tarvik::ResultsFolder folder(dir.path().string());
  auto recorder = SpinRecorder::AppendTo(folder, "long.txt");
  for (auto _ : state) {
    state.PauseTiming();
    recorder->Enter(17);
    state.ResumeTiming();
    recorder->TakeBack();
  }
}
BENCHMARK(BM_RecorderTakeBack)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
