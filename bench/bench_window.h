// What the window benchmarks share: the main window opened over a folder
// (the report module from the build, the report's rules from settings of
// its own, the folder's first file selected), a clock that notes when a
// window's repaint has ended, and the processor time of the calling
// thread, to tell the interface thread's own work from waiting for the
// processor.
//
// The folder and the model given to OpenBenchWindow() must outlive the
// window; the settings folder lives for the whole run. Runs offscreen.
#ifndef TARVIK_BENCH_BENCH_WINDOW_H_
#define TARVIK_BENCH_BENCH_WINDOW_H_

#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QObject>
#include <QSettings>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "tests/support/temp_dir.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

namespace bench {

// The main window over `folder`, shown, with the folder's first file selected.
inline std::unique_ptr<TForm1> OpenBenchWindow(tarvik::ModelState& model,
                                               const tarvik::ResultsFolder& folder) {
  UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
  // The report's rules from settings of its own: the window's play, and the
  // user's settings untouched.
  static const tarvik::testing::TempDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromStdString(settings.path().string()));
  auto form = std::make_unique<TForm1>(model, folder);
  form->show();
  auto* files = form->findChild<QListView*>("FileListBox1");
  files->setCurrentIndex(files->model()->index(0, 0));
  return form;
}

// Nanoseconds of processor time the calling thread has used.
inline int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Notes when a window's repaint that showed what was awaited has ended: the
// window's update request is handled by repainting, and the next event
// anywhere comes after that. What is awaited is a set of widgets that must
// each have painted, in one repaint or over several, in repaints that began
// once `ready` held (the window showing the new state, not one before it):
// those given, and those added after Start() as they turn out to change.
// By default, the main window and its fields.
class RepaintClock : public QObject {
 public:
  explicit RepaintClock(QWidget* window)
      : RepaintClock(window, {window->findChild<QWidget*>(QStringLiteral("Edit10"))}) {}
  RepaintClock(
      QWidget* window, std::vector<QWidget*> awaited,
      std::function<bool()> ready = [] { return true; })
      : window_(window), awaited_(std::move(awaited)), ready_(std::move(ready)) {
    qApp->installEventFilter(this);
  }
  ~RepaintClock() override { qApp->removeEventFilter(this); }
  // What the next repaints must show, from the next Start().
  void Await(std::vector<QWidget*> awaited) { awaited_ = std::move(awaited); }
  // Since Start(), a widget changed that the repaint must show too (unless
  // it has ended already).
  void AlsoAwait(QWidget* widget) {
    if (painted_ns_ < 0 && std::find(also_.begin(), also_.end(), widget) == also_.end()) {
      also_.push_back(widget);
    }
  }
  void Start() {
    timer_.start();
    painting_ = false;
    also_.clear();
    painted_.clear();
    painted_ns_ = -1;
  }
  // Nanoseconds from Start() to the end of the window's repaint in which
  // the last awaited widget painted; -1 while there was none.
  int64_t PaintedNs() {
    if (painting_) Finish();
    return painted_ns_;
  }
  int64_t ElapsedNs() const { return timer_.nsecsElapsed(); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (painting_ && event->type() == QEvent::Paint) {
      painted_.insert(receiver);
      return false;  // part of the repaint
    }
    if (painting_) Finish();
    if (painted_ns_ < 0 && receiver == window_ && event->type() == QEvent::UpdateRequest &&
        ready_()) {
      painting_ = true;
    }
    return false;
  }

 private:
  void Finish() {
    painting_ = false;
    const auto painted = [this](QWidget* w) { return painted_.count(w) != 0; };
    if (std::all_of(awaited_.begin(), awaited_.end(), painted) &&
        std::all_of(also_.begin(), also_.end(), painted)) {
      painted_ns_ = timer_.nsecsElapsed();
    }
  }
  QWidget* window_;
  std::vector<QWidget*> awaited_;
  std::vector<QWidget*> also_;
  std::function<bool()> ready_;
  QElapsedTimer timer_;
  bool painting_ = false;
  std::set<QObject*> painted_;
  int64_t painted_ns_ = -1;
};

}  // namespace bench

#endif  // TARVIK_BENCH_BENCH_WINDOW_H_
