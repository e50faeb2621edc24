// LuckRunner: measures luck off the window's thread, one run at a time.
//
// Request() asks for the luck of a session; a run still going for an older
// request is cancelled (through LuckOptions::cancel) and the newest request
// starts as soon as it has stopped, so only the latest session's report is
// ever delivered, through Measured(), on the runner's own thread. The
// destructor cancels the run and waits for it, so the worker never outlives
// the runner; requests are copied, so nothing the caller passes need outlive
// the call.
#ifndef TARVIK_REPORT_WINDOW_LUCK_RUNNER_H_
#define TARVIK_REPORT_WINDOW_LUCK_RUNNER_H_

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

#include "analysis/luck.h"
#include "report_window/module_export.h"

class TARVIK_REPORT_MODULE_API LuckRunner : public QObject {
  Q_OBJECT

 public:
  // threads: how many the runs use (LuckOptions::threads, 0 for every core).
  explicit LuckRunner(int threads, QObject* parent = nullptr);
  ~LuckRunner() override;

  void Request(const tarvik::SessionFigures& recorded, int64_t spins);
  // Drops any pending or running request; nothing is delivered for it.
  void Cancel();

 signals:
  void Measured(const tarvik::LuckReport& report);

 private:
  struct Job {
    tarvik::SessionFigures recorded;
    int64_t spins = 0;
  };
  void Start(const Job& job);
  void Finished();

  int threads_;
  QFutureWatcher<std::optional<tarvik::LuckReport>> watcher_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::optional<Job> pending_;
};

#endif  // TARVIK_REPORT_WINDOW_LUCK_RUNNER_H_
