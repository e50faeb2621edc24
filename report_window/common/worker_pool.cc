#include "report_window/common/worker_pool.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Nice 10: a worker gets about a tenth of a processor the interface thread
// also wants, and still its share against other programs' builds, which
// commonly run at the same niceness.
constexpr int kWorkerNiceness = 10;

}  // namespace

QThreadPool* ReportWorkers() {
  // Room for the three runners at once (luck, comparison, wheel); luck
  // starts its own helpers beside its task.
  static QThreadPool* const pool = [] {
    auto* workers = new QThreadPool;
    workers->setMaxThreadCount(std::max(3, QThread::idealThreadCount()));
    return workers;
  }();
  return pool;
}

void YieldToInterface() {
#if defined(__linux__)
  // On Linux the niceness is the thread's own, and a thread it starts
  // inherits it.
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  if (getpriority(PRIO_PROCESS, thread) < kWorkerNiceness) {
    setpriority(PRIO_PROCESS, thread, kWorkerNiceness);
  }
#endif
}

int LuckThreads() { return std::max(1, QThread::idealThreadCount() - 1); }
