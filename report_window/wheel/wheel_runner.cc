#include "report_window/wheel/wheel_runner.h"

#include "report_window/common/newest_run.h"

WheelRunner::WheelRunner(const tarvik::FairnessOptions& options, QObject* parent)
    : QObject(parent), options_(options) {
  // The analysis cannot stop halfway, so the task's flag goes unread.
  run_ = std::make_unique<Run>(
      this,
      [options = options_](const Job& job, const Run::Task&) {
        return Answer{tarvik::AnalyseFairness(job.tally, options), job.tag};
      },
      [this](const Answer& answer) { emit Analysed(answer.report, answer.tag); });
}

// run_ drops the run and waits for it.
WheelRunner::~WheelRunner() = default;

void WheelRunner::Request(const tarvik::FairnessTally& tally, quint64 tag) {
  run_->Request(Job{tally, tag});
}

void WheelRunner::Cancel() { run_->Drop(); }
