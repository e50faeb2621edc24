/*
 * Runs write jobs on a private thread through a worker object and sends each outcome back as a
 * queued call to the object's own thread.
 */
#include "window/background_writes.h"

#include <QPointer>
#include <exception>

BackgroundWrites::BackgroundWrites(QObject* parent) : QObject(parent), worker_(new QObject) {
  thread_.setObjectName(QStringLiteral("BackgroundWrites"));
  // Calls queued to worker_ run on thread_ in the order they were sent, one at a time.
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

BackgroundWrites::~BackgroundWrites() {
  thread_.quit();
  // wait blocks until thread_ stops, so no running job outlives this object.
  thread_.wait();
}

void BackgroundWrites::Run(std::function<void()> job, Done done) {
  QPointer<BackgroundWrites> self(this);
  QMetaObject::invokeMethod(
      worker_,
      [self, job = std::move(job), done = std::move(done)] {
        std::exception_ptr failure;
        try {
          job();
        } catch (const tarvik::Failure&) {
          failure = std::current_exception();
        } catch (const std::exception& error) {
          // Other standard exceptions are wrapped, so done only ever sees a Failure or null.
          failure = std::make_exception_ptr(
              tarvik::Failure(error.what(), tarvik::Failure::Wording::kSentence));
        }
        // QPointer turns null once this object is destroyed, so the done of a job that ends too
        // late is dropped.
        if (self.isNull()) return;
        QMetaObject::invokeMethod(
            self.data(), [done, failure] { done(failure); }, Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
}
