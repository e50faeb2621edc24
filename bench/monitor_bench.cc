// The bias monitor: one spin's update after 0, 10000 and a million spins
// (it must stay within 10 us whatever the count, so the pad can follow it),
// a take-back at 10000 spins, and the report with every cell's interval.
//
//   ./build/bench/monitor_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/monitor/bias_monitor.h"
#include "analysis/monitor/monitor_report.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

// One spin added to a monitor that has seen range(0) spins.
void BM_MonitorSpin(benchmark::State& state) {
  const std::vector<int32_t> before =
      testing::RandomResults(1, static_cast<size_t>(state.range(0)), 36);
  const std::vector<int32_t> next = testing::RandomResults(2, 4096, 36);
  BiasMonitor monitor;
  monitor.Add(before);
  size_t i = 0;
  for (auto _ : state) {
    monitor.Add(next[i++ % next.size()]);
    benchmark::DoNotOptimize(monitor.log_e_value());
  }
}
BENCHMARK(BM_MonitorSpin)->Arg(0)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The last spin taken back at 10000 spins, and played again.
void BM_MonitorTakeBack(benchmark::State& state) {
  const std::vector<int32_t> results = testing::RandomResults(1, 10000, 36);
  BiasMonitor monitor;
  monitor.Add(results);
  for (auto _ : state) {
    monitor.KeepFirst(std::span(results).first(results.size() - 1));
    monitor.Add(results.back());
    benchmark::DoNotOptimize(monitor.log_e_value());
  }
}
BENCHMARK(BM_MonitorTakeBack)->Unit(benchmark::kMicrosecond);

void BM_MonitorReport(benchmark::State& state) {
  BiasMonitor monitor;
  monitor.Add(testing::RandomResults(1, 10000, 36));
  for (auto _ : state) {
    const MonitorReport report = ReportMonitor(monitor);
    benchmark::DoNotOptimize(report.best);
  }
}
BENCHMARK(BM_MonitorReport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvik

BENCHMARK_MAIN();
