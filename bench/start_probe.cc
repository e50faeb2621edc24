// Whole-process start-up probe for scripts/bench-startup.sh: starts as the
// program does (window/main.cc: icon, model, the current folder, TForm1, shown)
// and quits as soon as the window has painted once. Its comparison,
// bare_start_probe, is a program of its own that links only Qt Widgets.
//
// Runs on whatever platform QT_QPA_PLATFORM names (the script uses
// offscreen); see start_probe_stages.h for what it can say about a start.
#include <QApplication>
#include <QIcon>
#include <memory>

#include "bench/start_probe_stages.h"
#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "window/program_icon.h"
#include "window/tform1.h"

int main(int argc, char* argv[]) {
  using start_probe::Stage;
  start_probe::Begin();
  QApplication application(argc, argv);
  Stage("application");
  application.setWindowIcon(QIcon(ProgramIcon()));
  Stage("icon");
  const auto model = std::make_unique<tarvik::ModelState>();
  const tarvik::ResultsFolder current_folder(".");
  Stage("model and folder");
  TForm1 Form1(*model, current_folder);
  return start_probe::ShowAndRun(Form1);
}
