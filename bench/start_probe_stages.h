// What the start-up probes share: quitting once the watched window has
// painted, and, on request, where a start's time and memory go.
//
//   TARVIK_PROBE_STAGES=1   each step's time since the program began, with
//                           resident memory split into private memory and
//                           pages of mapped files, on standard error
//   TARVIK_PROBE_SMAPS=FILE the memory map, each mapping's resident size,
//                           copied to FILE as the program ends (Linux)
#ifndef TARVIK_BENCH_START_PROBE_STAGES_H_
#define TARVIK_BENCH_START_PROBE_STAGES_H_

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace start_probe {

inline const auto kProgramStart = std::chrono::steady_clock::now();

inline void Stage(const char* name) {
  static const bool shown = qEnvironmentVariableIsSet("TARVIK_PROBE_STAGES");
  if (!shown) return;
  const std::chrono::duration<double, std::milli> since =
      std::chrono::steady_clock::now() - kProgramStart;
  long anon = -1, file = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      std::sscanf(line, "RssAnon: %ld", &anon);
      std::sscanf(line, "RssFile: %ld", &file);
    }
    std::fclose(status);
  }
  std::fprintf(stderr, "%8.2f ms  anon %6ld KiB  file %6ld KiB  %s\n", since.count(), anon, file,
               name);
}

inline void SaveMemoryMap() {
  Stage("exit");
  const QByteArray target = qgetenv("TARVIK_PROBE_SMAPS");
  if (target.isEmpty()) return;
  std::FILE* from = std::fopen("/proc/self/smaps", "r");
  std::FILE* to = std::fopen(target.constData(), "w");
  if (from != nullptr && to != nullptr) {
    char line[4096];
    while (std::fgets(line, sizeof line, from)) std::fputs(line, to);
  }
  if (from != nullptr) std::fclose(from);
  if (to != nullptr) std::fclose(to);
}

// Call first in main.
inline void Begin() {
  Stage("main");
  std::atexit(SaveMemoryMap);
}

// Quits the application once the watched window has painted. The window's
// own paint event comes before its children's, which paint in the same pass,
// before the quit is handled.
class QuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      Stage("first paint");
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

// Shows the built window and runs the event loop until it has painted,
// noting each step.
inline int ShowAndRun(QWidget& window) {
  Stage("window built");
  QuitAfterPaint quit;
  window.installEventFilter(&quit);
  window.show();
  Stage("shown");
  const int status = QCoreApplication::exec();
  Stage("event loop ended");
  return status;
}

}  // namespace start_probe

#endif  // TARVIK_BENCH_START_PROBE_STAGES_H_
