// NewestRun<Job, Answer>: the part every report runner shares: one job at a
// time, run off the interface thread on ReportWorkers() after
// YieldToInterface(); the newest request wins and a late answer is dropped.
//
// Request() keeps the job as the pending one. With nothing running it starts
// at once; otherwise the running job's flag is set (a job that looks at it
// stops early, one that cannot stop goes on) and the pending job starts as
// soon as the running one ends, its answer unused; jobs requested meanwhile
// replace each other, so only the newest ever runs. Drop() forgets the
// pending job and sets the running one's flag. The answer of a job that ends
// with its flag unset goes to `deliver` on the owner's thread.
//
// A job's work gets a Task: its flag, shared with the task so it stays valid
// however the task and the runner end, and Post() for answers on the way:
// they reach the owner's thread in order, and are dropped there once the flag
// is set (and by Qt with the owner). The work posts through its Task, not
// through the owner's pointer to this, which may be cleared while the
// destructor waits. The
// destructor sets the flag and waits for the running job, so the work, which
// may use the owner, never outlives it; the owner must outlive this. Used by
// the runners' .cc files only, so their headers need no QtConcurrent.
#ifndef TARVIK_REPORT_WINDOW_COMMON_NEWEST_RUN_H_
#define TARVIK_REPORT_WINDOW_COMMON_NEWEST_RUN_H_

#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "report_window/common/worker_pool.h"

namespace newest_run {
// What takes a job's answer, or is told a job without one has ended.
template <typename Answer>
struct DeliverOf {
  using type = std::function<void(Answer answer)>;
};
template <>
struct DeliverOf<void> {
  using type = std::function<void()>;
};
}  // namespace newest_run

template <typename Job, typename Answer>
class NewestRun {
 public:
  // What a job's work sees of its run.
  class Task {
   public:
    // Whether the answer is no longer wanted; the work may stop early.
    bool Dropped() const { return dropped_->load(); }
    // The same, for work that polls a flag itself (LuckOptions::cancel).
    const std::atomic<bool>* Flag() const { return dropped_.get(); }
    // Runs `answer` on the owner's thread unless the answer is no longer
    // wanted by then.
    template <typename Answered>
    void Post(Answered answer) const {
      QMetaObject::invokeMethod(
          owner_,
          [dropped = dropped_, answer = std::move(answer)] {
            if (!dropped->load()) answer();
          },
          Qt::QueuedConnection);
    }

   private:
    friend class NewestRun;
    Task(QObject* owner, std::shared_ptr<const std::atomic<bool>> dropped)
        : owner_(owner), dropped_(std::move(dropped)) {}

    QObject* owner_;
    std::shared_ptr<const std::atomic<bool>> dropped_;
  };
  // Runs on a worker thread.
  using Work = std::function<Answer(const Job& job, const Task& task)>;
  // Runs on the owner's thread with the answer of a job still wanted.
  using Deliver = typename newest_run::DeliverOf<Answer>::type;

  NewestRun(QObject* owner, Work work, Deliver deliver = {})
      : owner_(owner), work_(std::move(work)), deliver_(std::move(deliver)) {
    QObject::connect(&watcher_, &QFutureWatcherBase::finished, &watcher_, [this] { Finished(); });
  }
  ~NewestRun() {
    Drop();
    watcher_.waitForFinished();
  }
  NewestRun(const NewestRun&) = delete;
  NewestRun& operator=(const NewestRun&) = delete;

  void Request(Job job) {
    pending_ = std::move(job);
    if (watcher_.isRunning()) {
      dropped_->store(true);  // Finished() starts the pending job
      return;
    }
    Start();
  }

  void Drop() {
    pending_.reset();
    if (dropped_) dropped_->store(true);
  }

 private:
  void Start() {
    dropped_ = std::make_shared<std::atomic<bool>>(false);
    watcher_.setFuture(QtConcurrent::run(
        ReportWorkers(),
        [this, job = *std::exchange(pending_, std::nullopt), task = Task(owner_, dropped_)] {
          YieldToInterface();
          return work_(job, task);
        }));
  }

  void Finished() {
    if (pending_) {
      Start();
      return;
    }
    if (dropped_->load() || !deliver_) return;
    if constexpr (std::is_void_v<Answer>) {
      deliver_();
    } else {
      deliver_(watcher_.result());
    }
  }

  QObject* const owner_;
  const Work work_;
  const Deliver deliver_;
  QFutureWatcher<Answer> watcher_;
  std::shared_ptr<std::atomic<bool>> dropped_;  // the running job's flag
  std::optional<Job> pending_;
};

#endif  // TARVIK_REPORT_WINDOW_COMMON_NEWEST_RUN_H_
