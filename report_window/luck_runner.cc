#include "report_window/luck_runner.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "report_window/worker_pool.h"

RiskAnswer MeasureRisk(const tarvik::SystemPlay& play, int64_t spins, tarvik::ChanceScope scope) {
  RiskAnswer answer;
  answer.spins = spins;
  const tarvik::ChainOptions chains = tarvik::DefaultChainOptions(scope);
  const tarvik::Wheel wheels[] = {tarvik::Wheel::SingleZero, tarvik::Wheel::DoubleZero};
  for (size_t w = 0; w < 2; ++w) {
    // The report always names a table limit, so there is always a risk.
    answer.risk[w] = tarvik::ChancesOfSession(play, wheels[w], spins, chains)
                         .Risk()
                         .value_or(tarvik::RiskFigure{});
  }
  return answer;
}

LuckRunner::LuckRunner(int threads, QObject* parent) : QObject(parent), threads_(threads) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &LuckRunner::Finished);
}

LuckRunner::~LuckRunner() {
  Cancel();
  watcher_.waitForFinished();
}

void LuckRunner::Request(const tarvik::SessionFigures& recorded, int64_t spins,
                         const tarvik::SystemPlay& play, bool with_risk) {
  pending_ = Job{recorded, spins, play, with_risk};
  if (watcher_.isRunning()) {
    cancel_->store(true);  // Finished() starts the pending job
    return;
  }
  Start(*std::exchange(pending_, std::nullopt));
}

void LuckRunner::Cancel() {
  pending_.reset();
  if (cancel_) cancel_->store(true);
}

void LuckRunner::Start(const Job& job) {
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  tarvik::LuckOptions options;
  options.threads = threads_;
  // The flag lives in the task as well, so it stays valid however the task
  // and this runner end. Answers on the way are posted to the runner, which
  // drops them once the flag is set, and Qt drops them with the runner.
  auto cancel = cancel_;
  options.progress = [this, cancel, sessions = options.sessions](int64_t done) {
    const int percent = static_cast<int>(100 * done / sessions);
    QMetaObject::invokeMethod(
        this,
        [this, cancel, percent] {
          if (!cancel->load()) emit Progress(percent);
        },
        Qt::QueuedConnection);
  };
  watcher_.setFuture(QtConcurrent::run(ReportWorkers(), [this, job, options, cancel]() mutable {
    YieldToInterface();
    options.cancel = cancel.get();
    if (job.with_risk) {
      const RiskAnswer risk = MeasureRisk(job.play, job.spins);
      if (cancel->load()) return std::optional<tarvik::LuckReport>();
      QMetaObject::invokeMethod(
          this,
          [this, cancel, risk] {
            if (!cancel->load()) emit RiskMeasured(risk);
          },
          Qt::QueuedConnection);
    }
    std::optional<tarvik::LuckWithPaths> kept =
        tarvik::MeasureSystemLuckKeepingPaths(job.recorded, job.spins, options, job.play);
    if (!kept || cancel->load()) return std::optional<tarvik::LuckReport>();
    // The figures at once; the band's sorting follows.
    QMetaObject::invokeMethod(
        this,
        [this, cancel, luck = kept->luck] {
          if (!cancel->load()) emit Measured(luck);
        },
        Qt::QueuedConnection);
    kept->luck.band = kept->Band();
    return std::optional<tarvik::LuckReport>(std::move(kept->luck));
  }));
}

void LuckRunner::Finished() {
  const std::optional<tarvik::LuckReport> report = watcher_.result();
  if (pending_) {
    Start(*std::exchange(pending_, std::nullopt));
    return;
  }
  if (report && !cancel_->load()) emit BandMeasured(*report);
}
