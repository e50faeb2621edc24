// WheelRunner: the whole fairness analysis of a session, sectors' simulated
// chances included, off the window's thread, one run at a time.
//
// Request() copies the tally; a run still going for an older request goes on
// (the analysis cannot be stopped halfway, and takes about 0.1 s at 10000
// spins) but its answer is dropped, and the newest request starts as soon
// as it ends, so only the latest request's report is delivered, through
// Analysed(), on the runner's own thread, with the tag it was requested
// with. The destructor waits for a run still going, so the worker never
// outlives the runner.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_RUNNER_H_
#define TARVIK_REPORT_WINDOW_WHEEL_RUNNER_H_

#include <QFutureWatcher>
#include <QObject>
#include <optional>

#include "analysis/fairness.h"

class WheelRunner : public QObject {
  Q_OBJECT

 public:
  explicit WheelRunner(const tarvik::FairnessOptions& options, QObject* parent = nullptr);
  ~WheelRunner() override;

  void Request(const tarvik::FairnessTally& tally, quint64 tag);
  // Drops any pending or running request; nothing is delivered for it.
  void Cancel();

 signals:
  void Analysed(const tarvik::FairnessReport& report, quint64 tag);

 private:
  struct Job {
    tarvik::FairnessTally tally;
    quint64 tag = 0;
  };
  void Start(const Job& job);
  void Finished();

  tarvik::FairnessOptions options_;
  QFutureWatcher<tarvik::FairnessReport> watcher_;
  quint64 running_tag_ = 0;
  bool dropped_ = false;  // the running job's answer is not wanted
  std::optional<Job> pending_;
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_RUNNER_H_
