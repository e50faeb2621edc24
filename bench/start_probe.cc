// Whole-process start-up probe for scripts/bench-startup.sh: starts as the
// program does and quits as soon as the window has painted once.
//
//   start_probe window   the program's own start: icon, model, the current
//                        folder, TForm1, shown
//   start_probe bare     a bare Qt window of the same size, for comparison
//   start_probe label    the bare window with one label in the window's
//                        font: it pays for setting up fonts, as any window
//                        that shows text does, and the bare one does not
//
// Runs on whatever platform QT_QPA_PLATFORM names (the script uses offscreen).
// With TARVIK_PROBE_STAGES set it writes to standard error how long each step
// took since main began, to show where a start's time goes.
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/model_state.h"
#include "core/results_folder.h"
#include "ui/program_icon.h"
#include "ui/tform1.h"
#include "ui/window_fonts.h"

namespace {

const auto kMainStart = std::chrono::steady_clock::now();
const bool kShowStages = qEnvironmentVariableIsSet("TARVIK_PROBE_STAGES");

// The time since main began, and resident memory as the kernel splits it:
// private memory, and pages of mapped files (libraries, fonts) touched.
void Stage(const char* name) {
  if (!kShowStages) return;
  const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - kMainStart;
  long anon = -1, file = -1;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
      std::sscanf(line, "RssAnon: %ld", &anon);
      std::sscanf(line, "RssFile: %ld", &file);
    }
    std::fclose(status);
  }
  std::fprintf(stderr, "%8.2f ms  anon %6ld KiB  file %6ld KiB  %s\n", since.count(), anon, file, name);
}

// Quits the application once the watched window has painted.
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

}  // namespace

int main(int argc, char* argv[]) {
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
  Stage("main");
  QApplication application(argc, argv);
  Stage("application");
  QuitAfterPaint quit;
  if (bare || label) {
    QWidget window;
    window.setFixedSize(TForm1::kNarrowWidth - 2 * TForm1::kFrame, TForm1::kClientHeight);
    if (label) {
      auto* caption = new QLabel(QStringLiteral("Баланс"), &window);
      caption->setFont(Bold10());
    }
    Stage("window built");
    window.installEventFilter(&quit);
    window.show();
    Stage("shown");
    return application.exec();
  }
  // As app/main.cc does.
  application.setWindowIcon(QIcon(ProgramIcon()));
  Stage("icon");
  const auto model = std::make_unique<tarvik::ModelState>();
  const tarvik::ResultsFolder current_folder(".");
  Stage("model and folder");
  TForm1 Form1(*model, current_folder);
  Stage("window built");
  Form1.installEventFilter(&quit);
  Form1.show();
  Stage("shown");
  return application.exec();
}
