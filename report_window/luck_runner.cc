#include "report_window/luck_runner.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

LuckRunner::LuckRunner(int threads, QObject* parent) : QObject(parent), threads_(threads) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &LuckRunner::Finished);
}

LuckRunner::~LuckRunner() {
  Cancel();
  watcher_.waitForFinished();
}

void LuckRunner::Request(const tarvik::SessionFigures& recorded, int64_t spins) {
  pending_ = Job{recorded, spins};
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
  // and this runner end.
  watcher_.setFuture(QtConcurrent::run([job, options, cancel = cancel_]() mutable {
    options.cancel = cancel.get();
    return tarvik::MeasureLuck(job.recorded, job.spins, options);
  }));
}

void LuckRunner::Finished() {
  const std::optional<tarvik::LuckReport> report = watcher_.result();
  if (pending_) {
    Start(*std::exchange(pending_, std::nullopt));
    return;
  }
  if (report && !cancel_->load()) emit Measured(*report);
}
