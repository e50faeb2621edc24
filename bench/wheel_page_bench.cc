// The report window's "Колесо" page at 10000 spins, offscreen: what an
// update costs the window's thread (the exact figures, the chart and the
// texts, repainted), the whole report's update with the page in front, and
// how long the sectors' simulation takes to arrive off the thread. Each
// measurement starts once the simulation of the one before has ended (it
// takes 0.1 s or more), so the runs are held to ten iterations.
//
//   ./build/bench/wheel_page_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <memory>
#include <span>

#include "core/display.h"
#include "core/progression.h"
#include "report_window/report_window.h"
#include "report_window/wheel/wheel_page.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tarvik;

struct Quiet : tarvik::Display {
  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override {}
};

// A model with 10000 results loaded and played, and a report window over it
// showing the "Колесо" page.
struct Session {
  Session() {
    testing::TempDir dir;
    const std::string file = dir.WriteFile(
        "results.txt", testing::ResultsText(testing::RandomResults(1, kMaxResults, 36)));
    LoadResults(*model, file);
    Quiet quiet;
    PlayAllSpins(*model, quiet);
    report = std::make_unique<ReportWindow>(nullptr);
    report->show();
    page = report->findChild<WheelPage*>("WheelPage");
    auto* pages = report->findChild<QTabWidget*>("ReportPages");
    pages->setCurrentIndex(pages->indexOf(page));
    report->ShowSession(*model, QStringLiteral("results.txt"));
    Settle();
  }
  std::span<const int32_t> Played() const {
    return {model->ResultsTable.data(), static_cast<size_t>(model->SpinsPlayed)};
  }
  // Lets a simulation still running end, so it does not share the processor
  // with the next measurement.
  void Settle() const {
    while (!page->SectorsShown()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  std::unique_ptr<ModelState> model = std::make_unique<ModelState>();
  std::unique_ptr<ReportWindow> report;
  WheelPage* page = nullptr;
};

// The page's own update on the window's thread: retally, exact analysis,
// chart and texts, repainted. The simulation it starts runs on another.
void BM_WheelPageUpdate(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    state.PauseTiming();
    session.Settle();
    state.ResumeTiming();
    session.page->Show(session.Played());
    session.page->repaint();
  }
  if (session.page->ShownReport().spins != kMaxResults) state.SkipWithError("not every spin shown");
}
BENCHMARK(BM_WheelPageUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole report's update after a spin, with the "Колесо" page in front:
// ShowSession (the ledger, the summary, the risk and the page) and a repaint.
void BM_ReportUpdateOnWheelPage(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    state.PauseTiming();
    session.Settle();
    state.ResumeTiming();
    session.report->ShowSession(*session.model, QStringLiteral("results.txt"));
    session.report->repaint();
  }
}
BENCHMARK(BM_ReportUpdateOnWheelPage)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the update until the sectors' simulated chances are on the page.
void BM_WheelPageSectorsArrive(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    state.PauseTiming();
    session.Settle();
    state.ResumeTiming();
    session.page->Show(session.Played());
    session.Settle();
    session.page->repaint();
  }
}
BENCHMARK(BM_WheelPageSectorsArrive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
