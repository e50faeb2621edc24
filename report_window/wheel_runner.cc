/*
 * Runs one fairness analysis at a time on ReportWorkers through a single future watcher. Request()
 * starts the job if the runner is idle; otherwise it keeps only the newest job as pending and
 * marks the running answer as unwanted. Finished() starts any pending job, or else emits the
 * answer unless it was dropped.
 */
#include "report_window/wheel_runner.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "report_window/worker_pool.h"

WheelRunner::WheelRunner(const tarvik::FairnessOptions& options, QObject* parent)
    : QObject(parent), options_(options) {
  connect(&watcher_, &QFutureWatcherBase::finished, this, &WheelRunner::Finished);
}

WheelRunner::~WheelRunner() {
  Cancel();
  watcher_.waitForFinished();
}

void WheelRunner::Request(const tarvik::FairnessTally& tally, quint64 tag) {
  pending_ = Job{tally, tag};
  if (watcher_.isRunning()) {
    dropped_ = true;  // Finished() starts the pending job
    return;
  }
  Start(*std::exchange(pending_, std::nullopt));
}

void WheelRunner::Cancel() {
  pending_.reset();
  dropped_ = true;
}

void WheelRunner::Start(const Job& job) {
  dropped_ = false;
  running_tag_ = job.tag;
  watcher_.setFuture(QtConcurrent::run(ReportWorkers(), [tally = job.tally, options = options_] {
    YieldToInterface();
    return tarvik::AnalyseFairness(tally, options);
  }));
}

void WheelRunner::Finished() {
  if (pending_) {
    Start(*std::exchange(pending_, std::nullopt));
    return;
  }
  // Start() clears dropped_, so only a job not overtaken or cancelled is delivered.
  if (!dropped_) emit Analysed(watcher_.result(), running_tag_);
}
