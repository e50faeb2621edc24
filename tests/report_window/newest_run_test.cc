// NewestRun, the report runners' shared part: one job at a time off the
// interface thread, the newest request wins, and nothing of a job no longer
// wanted reaches the owner, not even what it posted before it was dropped.
// Jobs are held at a gate, so each case decides what runs when.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "report_window/common/newest_run.h"

namespace {

using IntRun = NewestRun<int, int>;

// What the jobs do, and what reached the owner's thread.
struct Jobs {
  QSemaphore started;  // a job has begun and waits at the gate
  QSemaphore gate;     // lets one waiting job go on
  QMutex mutex;
  QList<int> run;          // the jobs begun, in order
  QList<int> saw_dropped;  // the jobs that found their flag set at the gate
  QStringList reached;     // on the owner's thread: posts and answers

  // Posts a note, waits at the gate, answers ten times the job.
  int Work(int job, const IntRun::Task& task) {
    {
      QMutexLocker lock(&mutex);
      run.append(job);
    }
    task.Post([this, job] { reached.append(QStringLiteral("note %1").arg(job)); });
    started.release();
    if (!gate.tryAcquire(1, 10000)) return -1;
    if (task.Dropped()) {
      QMutexLocker lock(&mutex);
      saw_dropped.append(job);
    }
    return 10 * job;
  }
  QList<int> Run() {
    QMutexLocker lock(&mutex);
    return run;
  }
  QList<int> SawDropped() {
    QMutexLocker lock(&mutex);
    return saw_dropped;
  }
};

// Waits for a job to begin while the owner's thread handles its events, as
// a job that follows another is started from them.
bool BeginsWhileServed(QSemaphore& started) {
  QDeadlineTimer deadline(10000);
  while (!started.tryAcquire()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace

class NewestRunTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheNewestRequestIsAnswered() {
    // Requests while a job runs replace each other; the running job is told,
    // and what it posted before being told is dropped with its answer.
    QObject owner;
    Jobs jobs;
    IntRun run(
        &owner, [&](int job, const IntRun::Task& task) { return jobs.Work(job, task); },
        [&](int answer) { jobs.reached.append(QStringLiteral("answer %1").arg(answer)); });
    run.Request(1);
    QVERIFY(jobs.started.tryAcquire(1, 10000));
    run.Request(2);
    run.Request(3);
    jobs.gate.release();  // job 1 ends; job 3 starts in its place
    QVERIFY(BeginsWhileServed(jobs.started));
    jobs.gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(jobs.reached.size(), 2, 10000);
    QCOMPARE(jobs.reached, (QStringList{QStringLiteral("note 3"), QStringLiteral("answer 30")}));
    QCOMPARE(jobs.Run(), (QList<int>{1, 3}));
    QCOMPARE(jobs.SawDropped(), (QList<int>{1}));
  }

  void aRequestWithNothingRunningStartsAtOnce() {
    // One after another, each answered, posts before its answer.
    QObject owner;
    Jobs jobs;
    IntRun run(
        &owner, [&](int job, const IntRun::Task& task) { return jobs.Work(job, task); },
        [&](int answer) { jobs.reached.append(QStringLiteral("answer %1").arg(answer)); });
    QStringList expected;
    for (const int job : {4, 5, 6}) {
      run.Request(job);
      QVERIFY(jobs.started.tryAcquire(1, 10000));
      jobs.gate.release();
      expected << QStringLiteral("note %1").arg(job) << QStringLiteral("answer %1").arg(10 * job);
      QTRY_COMPARE_WITH_TIMEOUT(jobs.reached, expected, 10000);
    }
    QVERIFY(jobs.SawDropped().isEmpty());
  }

  void dropForgetsThePendingAndTheRunningJob() {
    QObject owner;
    Jobs jobs;
    IntRun run(
        &owner, [&](int job, const IntRun::Task& task) { return jobs.Work(job, task); },
        [&](int answer) { jobs.reached.append(QStringLiteral("answer %1").arg(answer)); });
    run.Request(1);
    QVERIFY(jobs.started.tryAcquire(1, 10000));
    run.Request(2);
    run.Drop();
    jobs.gate.release();
    // Job 1 ends unanswered and job 2 never runs: the next request is the
    // only one answered, whether job 1 has ended by then or not.
    run.Request(7);
    QVERIFY(BeginsWhileServed(jobs.started));
    jobs.gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(jobs.reached.size(), 2, 10000);
    QCOMPARE(jobs.reached, (QStringList{QStringLiteral("note 7"), QStringLiteral("answer 70")}));
    QCOMPARE(jobs.Run(), (QList<int>{1, 7}));
    QCOMPARE(jobs.SawDropped(), (QList<int>{1}));
  }

  void theDestructorWaitsForTheRunningJob() {
    QObject owner;
    Jobs jobs;
    std::atomic<bool> ended = false;
    int answers = 0;
    std::thread opener;
    {
      IntRun run(
          &owner,
          [&](int job, const IntRun::Task& task) {
            const int answer = jobs.Work(job, task);
            ended = true;
            return answer;
          },
          [&](int) { ++answers; });
      run.Request(1);
      QVERIFY(jobs.started.tryAcquire(1, 10000));
      // The job is let go only once the destructor is waiting for it.
      opener = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        jobs.gate.release();
      });
    }
    opener.join();
    QVERIFY(ended);
    QCOMPARE(jobs.SawDropped(), (QList<int>{1}));
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    QVERIFY(jobs.reached.isEmpty());
  }

  void aJobWithoutAnAnswerTellsItsEnd() {
    // A void job: what it posts arrives, in order, then its end.
    QObject owner;
    QStringList reached;
    using VoidRun = NewestRun<int, void>;
    VoidRun run(
        &owner,
        [&reached](int job, const VoidRun::Task& task) {
          for (int step = 1; step <= job; ++step) {
            task.Post([&reached, step] { reached.append(QString::number(step)); });
          }
        },
        [&reached] { reached.append(QStringLiteral("end")); });
    run.Request(3);
    QTRY_COMPARE_WITH_TIMEOUT(reached.size(), 4, 10000);
    QCOMPARE(reached, (QStringList{"1", "2", "3", "end"}));
  }
};

QTEST_GUILESS_MAIN(NewestRunTest)
#include "newest_run_test.moc"
