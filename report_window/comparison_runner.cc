/*
 * Runs the comparison's figures on the report worker pool, one job at a time, watched by watcher_.
 * Request() keeps only the newest job in pending_. If a job is running, it sets that job's cancel
 * flag, and Finished() starts the pending job once the worker returns. Each job gets a fresh
 * shared flag, copied into the worker and into every posted answer. An answer is emitted on the
 * runner's thread only while its own flag is still clear, so a cancelled job's late answers are
 * dropped.
 */
#include "report_window/comparison_runner.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "analysis/system_sampler.h"
#include "report_window/luck_runner.h"
#include "report_window/worker_pool.h"

ComparisonRunner::ComparisonRunner(int threads, QObject* parent)
    : QObject(parent), threads_(threads) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &ComparisonRunner::Finished);
}

ComparisonRunner::~ComparisonRunner() {
  // Cancelling first makes the wait short; waiting keeps the worker, which uses this, from
  // outliving the runner.
  Cancel();
  watcher_.waitForFinished();
}

void ComparisonRunner::Request(const Figures& recorded, int64_t spins, const ReportRules& rules) {
  pending_ = Job{recorded, spins, rules};
  if (watcher_.isRunning()) {
    // cancel_ is non-null here, since a running watcher means Start() has already made one.
    cancel_->store(true);  // Finished() starts the pending job
    return;
  }
  Start(*std::exchange(pending_, std::nullopt));
}

void ComparisonRunner::Cancel() {
  // pending_ is cleared first, so Finished() finds nothing to start once the cancelled job ends.
  pending_.reset();
  if (cancel_) cancel_->store(true);
}

void ComparisonRunner::Deliver(const std::shared_ptr<std::atomic<bool>>& cancel,
                               const SystemOdds& odds) {
  QMetaObject::invokeMethod(
      this,
      [this, cancel, odds] {
        // The flag is checked on the runner's thread at delivery time, so an answer posted just
        // before a cancel is still dropped.
        if (!cancel->load()) emit Measured(odds);
      },
      Qt::QueuedConnection);
}

void ComparisonRunner::Start(const Job& job) {
  // Each job gets a new flag: the old job keeps its own, already set, and cannot clear the new
  // one.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  watcher_.setFuture(
      QtConcurrent::run(ReportWorkers(), [this, job, cancel = cancel_, threads = threads_] {
        YieldToInterface();
        constexpr size_t kSystems = tarvik::kAllSystems.size();
        // The chances count as one share of the work, each luck as another.
        const auto progress = [this, cancel](int64_t percent) {
          QMetaObject::invokeMethod(
              this,
              [this, cancel, percent] {
                if (!cancel->load()) emit Progress(static_cast<int>(percent));
              },
              Qt::QueuedConnection);
        };
        for (size_t i = 0; i < kSystems && !cancel->load(); ++i) {
          tarvik::SystemPlay play = job.rules.Play();
          play.kind = tarvik::kAllSystems[i];
          const RiskAnswer risk = MeasureRisk(play, job.spins, tarvik::ChanceScope::kEverySystem);
          SystemOdds odds;
          odds.system = i;
          odds.chance = risk.risk[0].chance;
          odds.method = risk.risk[0].method;
          Deliver(cancel, odds);
          progress(static_cast<int64_t>(100 * (i + 1) / (kSystems * (kSystems + 1))));
        }
        for (size_t i = 0; i < kSystems && !cancel->load(); ++i) {
          tarvik::SystemPlay play = job.rules.Play();
          play.kind = tarvik::kAllSystems[i];
          tarvik::LuckOptions options;
          options.threads = threads;
          // The raw pointer stays valid for the whole run because the worker holds its own copy of
          // the shared flag.
          options.cancel = cancel.get();
          options.progress = [&](int64_t done) {
            const int64_t shares = static_cast<int64_t>(kSystems + 1);
            progress(100 * (static_cast<int64_t>(i) + 1) / shares +
                     100 * done / options.sessions / shares);
          };
          std::optional<tarvik::LuckReport> luck =
              tarvik::MeasureSystemLuck(job.recorded[i], job.spins, options, play);
          if (!luck) return;
          SystemOdds odds;
          odds.system = i;
          odds.luck = std::move(luck);
          Deliver(cancel, odds);
        }
        progress(100);
      }));
}

void ComparisonRunner::Finished() {
  // A job cancelled with nothing pending just ends here; its answers were already filtered by its
  // flag.
  if (pending_) Start(*std::exchange(pending_, std::nullopt));
}
