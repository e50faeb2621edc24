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
#ifndef TARVIK_REPORT_WINDOW_WHEEL_WHEEL_RUNNER_H_
#define TARVIK_REPORT_WINDOW_WHEEL_WHEEL_RUNNER_H_

#include <QObject>
#include <memory>

#include "analysis/fairness/fairness.h"

template <typename Job, typename Answer>
class NewestRun;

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
  struct Answer {
    tarvik::FairnessReport report;
    quint64 tag = 0;  // the job's
  };
  using Run = NewestRun<Job, Answer>;

  tarvik::FairnessOptions options_;
  std::unique_ptr<Run> run_;
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_WHEEL_RUNNER_H_
