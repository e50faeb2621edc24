/*
 * Runs every system's comparison figures as one job of a NewestRun. It first measures each
 * system's single-zero risk chance with MeasureRisk, then each system's luck with
 * MeasureSystemLuck. Each figure is sent as one SystemOdds through Measured(), with Progress()
 * after it. The work counts as kSystems + 1 equal shares, one for all the chances and one for each
 * luck, and both loops stop between systems once the task is dropped.
 */
#include "report_window/comparison/comparison_runner.h"

#include <utility>

#include "analysis/luck/system_sampler.h"
#include "report_window/common/newest_run.h"
#include "report_window/session/luck_runner.h"

ComparisonRunner::ComparisonRunner(int threads, QObject* parent)
    : QObject(parent), threads_(threads) {
  run_ = std::make_unique<Run>(this, [this](const Job& job, const Run::Task& task) {
    constexpr size_t kSystems = tarvik::kAllSystems.size();
    const auto deliver = [this, &task](const SystemOdds& odds) {
      task.Post([this, odds] { emit Measured(odds); });
    };
    // The chances count as one share of the work, each luck as another.
    const auto progress = [this, &task](int64_t percent) {
      task.Post([this, percent] { emit Progress(static_cast<int>(percent)); });
    };
    // The chances come first because they are quick; risk[0] is the single-zero wheel, the first
    // of the two wheels MeasureRisk fills.
    for (size_t i = 0; i < kSystems && !task.Dropped(); ++i) {
      tarvik::SystemPlay play = job.rules.Play();
      play.kind = tarvik::kAllSystems[i];
      const RiskAnswer risk = MeasureRisk(play, job.spins, tarvik::ChanceScope::kEverySystem);
      SystemOdds odds;
      odds.system = i;
      odds.chance = risk.risk[0].chance;
      odds.method = risk.risk[0].method;
      deliver(odds);
      // With 5 systems, the third chance gives 100 * 3 / 30 = 10: the first share of 100 / 6,
      // split evenly among the chances, using integer division.
      progress(static_cast<int64_t>(100 * (i + 1) / (kSystems * (kSystems + 1))));
    }
    for (size_t i = 0; i < kSystems && !task.Dropped(); ++i) {
      tarvik::SystemPlay play = job.rules.Play();
      play.kind = tarvik::kAllSystems[i];
      tarvik::LuckOptions options;
      options.threads = threads_;
      // The luck measure watches the task's own flag, so dropping the task can also stop a luck
      // partway through one system.
      options.cancel = task.Flag();
      // A luck's progress is the shares already done plus its own fraction of one share: with 5
      // systems, luck 0 halfway through its sessions gives 100 / 6 + 50 / 6 = 16 + 8 = 24.
      options.progress = [&](int64_t done) {
        const int64_t shares = static_cast<int64_t>(kSystems + 1);
        progress(100 * (static_cast<int64_t>(i) + 1) / shares +
                 100 * done / options.sessions / shares);
      };
      std::optional<tarvik::LuckReport> luck =
          tarvik::MeasureSystemLuck(job.recorded[i], job.spins, options, play);
      // An empty report ends the job at once: no later luck is measured and the closing 100 is
      // never posted.
      if (!luck) return;
      SystemOdds odds;
      odds.system = i;
      odds.luck = std::move(luck);
      deliver(odds);
    }
    progress(100);
  });
}

// run_ cancels the run and waits for it.
ComparisonRunner::~ComparisonRunner() = default;

void ComparisonRunner::Request(const Figures& recorded, int64_t spins, const ReportRules& rules) {
  run_->Request(Job{recorded, spins, rules});
}

void ComparisonRunner::Cancel() { run_->Drop(); }
