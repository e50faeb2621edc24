// tarvik-report on a folder of many empty results files, in every output
// mode, as a user runs it: the program started, its output thrown away. The
// benchmark's time is the run's wall time; its counters are the CPU time
// (user and system) and the peak resident memory of the run, from the
// system's account of the child.
//
//   ./build/bench/report_folder_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
//
// The folder (kFiles files) is made once in a fresh folder in $TMPDIR (or
// /tmp), removed at exit.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 100000;

const std::string& Folder() {
  static const tarvik::testing::TempDir dir;
  static const std::string folder = [] {
    const fs::path path = dir.path() / "folder";
    fs::create_directory(path);
    for (int i = 1; i <= kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%06d.txt", i);
      const int fd = ::open((path / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) ::close(fd);
    }
    return path.string();
  }();
  return folder;
}

struct ChildRun {
  bool exited = false;
  rusage usage{};
};

// Runs tarvik-report with the mode's words and the folder, standard output
// and error to /dev/null.
ChildRun RunReport(const std::vector<std::string>& mode) {
  std::vector<std::string> words = {TARVIK_REPORT_PATH};
  words.insert(words.end(), mode.begin(), mode.end());
  words.push_back(Folder());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  ChildRun run;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    run.exited = ::wait4(child, &status, 0, &run.usage) == child && WIFEXITED(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

void BM_ReportFolder(benchmark::State& state, std::vector<std::string> mode) {
  Folder();  // made before the clock starts
  double user = 0, system = 0, peak_mib = 0;
  for (auto _ : state) {
    const ChildRun run = RunReport(mode);
    if (!run.exited) {
      state.SkipWithError("tarvik-report did not exit");
      return;
    }
    user += Seconds(run.usage.ru_utime);
    system += Seconds(run.usage.ru_stime);
    peak_mib = std::max(peak_mib, static_cast<double>(run.usage.ru_maxrss) / 1024.0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["user_s"] = user / runs;
  state.counters["sys_s"] = system / runs;
  state.counters["peak_MiB"] = peak_mib;
  state.counters["files"] = kFiles;
}

#define FOLDER_MODE(name, ...)                                                    \
  BENCHMARK_CAPTURE(BM_ReportFolder, name, std::vector<std::string>{__VA_ARGS__}) \
      ->Unit(benchmark::kMillisecond)                                             \
      ->UseRealTime()                                                             \
      ->Iterations(1)

FOLDER_MODE(text);
FOLDER_MODE(json, "--json");
FOLDER_MODE(luck0, "--luck", "0");
FOLDER_MODE(ledger, "--ledger");
FOLDER_MODE(fairness, "--fairness");
FOLDER_MODE(fairness_json, "--fairness", "--json");
FOLDER_MODE(compare_luck0, "--compare", "--luck", "0");
FOLDER_MODE(compare_luck0_json, "--compare", "--luck", "0", "--json");

}  // namespace

BENCHMARK_MAIN();
