// Whole-process start-up probe for scripts/bench-startup.sh: starts as the
// program does and quits as soon as the window has painted once.
//
//   start_probe window   the program's own start: icon, model, the current
//                        folder, TForm1, shown
//   start_probe bare     a bare Qt window of the same size, for comparison
//
// Runs on whatever platform QT_QPA_PLATFORM names (the script uses offscreen).
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

#include "core/model_state.h"
#include "core/results_folder.h"
#include "ui/program_icon.h"
#include "ui/tform1.h"

namespace {

// Quits the application once the watched window has painted.
class QuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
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
  QApplication application(argc, argv);
  QuitAfterPaint quit;
  if (bare) {
    QWidget window;
    window.setFixedSize(481, 312);
    window.installEventFilter(&quit);
    window.show();
    return application.exec();
  }
  // As app/main.cc does.
  application.setWindowIcon(QIcon(ProgramIcon()));
  const auto model = std::make_unique<tarvik::ModelState>();
  const tarvik::ResultsFolder current_folder(".");
  TForm1 Form1(*model, current_folder);
  Form1.installEventFilter(&quit);
  Form1.show();
  return application.exec();
}
