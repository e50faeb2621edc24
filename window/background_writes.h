// BackgroundWrites: runs file writes one at a time on a thread of its own,
// so a slow disk never holds up the window, and reports each end back on
// the thread that owns the object (the interface thread).
//
// The job must touch nothing the interface thread uses until its `done`
// has been called. Destroying the object waits for the job running; `done`
// of a job that ends after the object is gone is never called.
#ifndef TARVIK_WINDOW_BACKGROUND_WRITES_H_
#define TARVIK_WINDOW_BACKGROUND_WRITES_H_

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>

#include "core/failure.h"

class BackgroundWrites : public QObject {
  Q_OBJECT

 public:
  // The failure as it was raised, so its own kind can be told (rethrow it to
  // read it): always a tarvik::Failure or a class of it; null when the job
  // succeeded.
  using Done = std::function<void(const std::exception_ptr& failure)>;

  explicit BackgroundWrites(QObject* parent = nullptr);
  ~BackgroundWrites() override;

  // Runs the job after any queued before it; `done` gets what it raised, a
  // Failure (anything else becomes one in its own words) or nothing.
  void Run(std::function<void()> job, Done done);

 private:
  QThread thread_;
  QObject* worker_;  // lives on thread_, deleted with it
};

#endif  // TARVIK_WINDOW_BACKGROUND_WRITES_H_
