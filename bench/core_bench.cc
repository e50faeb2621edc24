// Reader throughput beside a plain buffered read of the same bytes (the
// window's load with its misread count should stay within 1.25x), and the
// engine's cost per spin with a display that does nothing.
//
//   ./build/bench/core_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only
//
// The input files are written once to a fresh folder in $TMPDIR (or /tmp),
// removed at exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <immintrin.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/format/plain_results.h"
#include "core/platform/read_only_file.h"
#include "core/processor_features.h"
#include "core/progression.h"
#include "core/reading_check.h"
#include "core/results_reader.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvik;

constexpr size_t kMiB = 1 << 20;

const fs::path& BenchFolder() {
  static const testing::TempDir folder;
  return folder.path();
}

std::string WriteRepeated(const std::string& name, const std::string& unit, size_t size) {
  const fs::path path = BenchFolder() / name;
  std::string chunk;
  while (chunk.size() < kMiB) chunk += unit;
  chunk.resize(kMiB);
  std::ofstream out(path, std::ios::binary);
  for (size_t written = 0; written < size; written += chunk.size()) out << chunk;
  return path.string();
}

// A file that is one hole of that size: every byte reads as NUL.
std::string WriteSparse(const std::string& name, off_t size) {
  const fs::path path = BenchFolder() / name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, size) != 0) std::abort();
  ::close(fd);
  return path.string();
}

std::string WriteTenThousandResults() {
  const fs::path path = BenchFolder() / "ten-thousand.txt";
  std::ofstream(path, std::ios::binary)
      << testing::ResultsText(testing::RandomResults(1, kMaxResults, 36));
  return path.string();
}

// What reading the bytes costs with no scanning at all: the same block size.
void PlainRead(benchmark::State& state, const std::string& path) {
  const auto buffer = std::make_unique<char[]>(kReadBlockBytes);
  size_t bytes = 0;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    ssize_t n;
    while ((n = ::read(fd, buffer.get(), kReadBlockBytes)) > 0) bytes += n;
    ::close(fd);
    benchmark::DoNotOptimize(buffer[0]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

#if defined(TARVIK_CAN_BUILD_AVX2)
// The least any scan of the bytes can add to a plain read: each block read
// is gone over once more, two 32-byte loads a 64-byte block, ORed together,
// as by the cheapest scan there is. The window's load cannot go below it.
TARVIK_TARGET_AVX2 void PlainReadAndTouch(benchmark::State& state, const std::string& path) {
  const auto buffer = std::make_unique<char[]>(kReadBlockBytes);
  size_t bytes = 0;
  __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    ssize_t n;
    while ((n = ::read(fd, buffer.get(), kReadBlockBytes)) > 0) {
      for (const char* block = buffer.get(); block + 64 <= buffer.get() + n; block += 64) {
        low = _mm256_or_si256(low, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block)));
        high =
            _mm256_or_si256(high, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32)));
      }
      bytes += n;
    }
    ::close(fd);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
#endif

void ReadResults(benchmark::State& state, const std::string& path) {
  const auto table = std::make_unique<ResultArray>();
  const size_t file_size = fs::file_size(path);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadResultsFile(path, *table));
  }
  state.SetBytesProcessed(static_cast<int64_t>(file_size * state.iterations()));
}

std::string WriteCommaSeparated(size_t size) {
  const fs::path path = BenchFolder() / "comma-separated.txt";
  std::mt19937 random(2);
  std::string chunk;
  while (chunk.size() < kMiB) chunk += std::to_string(random() % 37) + ", ";
  std::ofstream out(path, std::ios::binary);
  for (size_t written = 0; written < size; written += chunk.size()) out << chunk;
  return path.string();
}

// The plain format of other tools, strict, results going to a sink that only
// counts them, as tarvik-report's summary takes them.
void ReadPlainFormat(benchmark::State& state, const std::string& path) {
  const auto buffer = std::make_unique<char[]>(kReadBlockBytes);
  const size_t file_size = fs::file_size(path);
  int64_t results = 0;
  for (auto _ : state) {
    ReadOnlyFile file(path);
    PlainResultsScanner scanner(PlainResultsScanner::Mode::kStrict,
                                [&](std::span<const int32_t> r) { results += r.size(); });
    while (const size_t n = file.Read(buffer.get(), kReadBlockBytes)) {
      scanner.Feed(std::string_view(buffer.get(), n));
    }
    scanner.Finish();
    file.Close();
  }
  benchmark::DoNotOptimize(results);
  state.SetBytesProcessed(static_cast<int64_t>(file_size * state.iterations()));
}

// The window's load: the results read by its rules and the runs of digits
// counted for the misread notice, as one pass.
void LoadAndCheck(benchmark::State& state, const std::string& path) {
  const auto model = std::make_unique<ModelState>();
  const size_t file_size = fs::file_size(path);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LoadAndCheckResults(*model, path).plain_numbers);
  }
  state.SetBytesProcessed(static_cast<int64_t>(file_size * state.iterations()));
}

class NullDisplay : public Display {
 public:
  void InsertHistoryLine(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
  void RefreshDisplay() override {}
};

void PlayAll(benchmark::State& state, const std::string& path) {
  const auto model = std::make_unique<ModelState>();
  LoadResults(*model, path);
  NullDisplay display;
  for (auto _ : state) {
    state.PauseTiming();
    ResetModel(*model);
    state.ResumeTiming();
    PlayAllSpins(*model, display);
  }
  state.SetItemsProcessed(state.iterations() * model->ResultCount);
  state.counters["ns_per_spin"] =
      benchmark::Counter(static_cast<double>(state.iterations() * model->ResultCount),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string digits = WriteRepeated("digits.txt", "0123456789", 64 * kMiB);
  const std::string dashes = WriteRepeated("dash-five.txt", "-5", 64 * kMiB);
  // The window's own form: its load stops once the table holds the results
  // it can play, as a long recording's does.
  const std::string window_form = WriteRepeated(
      "window-form.txt", testing::ResultsText(testing::RandomResults(3, 25000, 36), 25, "\r\n"),
      64 * kMiB);
  const std::string results = WriteTenThousandResults();
  const std::pair<const char*, std::string> inputs[] = {{"digits_64MiB", digits},
                                                        {"dash5_64MiB", dashes},
                                                        {"window_form_64MiB", window_form},
                                                        {"results_10000", results}};
  for (const auto& [name, path] : inputs) {
    benchmark::RegisterBenchmark((std::string("PlainRead/") + name).c_str(), PlainRead, path);
#if defined(TARVIK_CAN_BUILD_AVX2)
    if (ProcessorHasAvx2()) {
      benchmark::RegisterBenchmark((std::string("PlainReadAndTouch/") + name).c_str(),
                                   PlainReadAndTouch, path);
    }
#endif
    benchmark::RegisterBenchmark((std::string("ReadResultsFile/") + name).c_str(), ReadResults,
                                 path);
    benchmark::RegisterBenchmark((std::string("LoadAndCheck/") + name).c_str(), LoadAndCheck, path);
  }
  // Only the reader: a plain read of 32 GiB of NULs would take a minute.
  const std::string sparse = WriteSparse("sparse-32GiB.txt", off_t{32} << 30);
  benchmark::RegisterBenchmark("ReadResultsFile/sparse_32GiB", ReadResults, sparse)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PlayAllSpins", PlayAll, results);
  const std::string commas = WriteCommaSeparated(64 * kMiB);
  benchmark::RegisterBenchmark("PlainRead/comma_separated_64MiB", PlainRead, commas);
  benchmark::RegisterBenchmark("PlainFormat/comma_separated_64MiB", ReadPlainFormat, commas);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
