// The program: the application object, its one window, and the event loop.
// `tarvik FILE` starts in FILE's folder and loads FILE into the window.
#include <QApplication>
#include <QIcon>
#include <memory>
#include <optional>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "window/command_line.h"
#include "window/program_icon.h"
#include "window/tform1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setWindowIcon(QIcon(ProgramIcon()));

  // Before the window is built, which lists the folder current then.
  // argv as the system passed it, less Qt's own options.
  std::optional<CommandLineFile> file = FileToOpen(ProgramArguments(argc, argv));
  if (file) EnterFolderOf(*file);

  // The model and the folder the chooser lists live as long as the program.
  const auto model = std::make_unique<tarvik::ModelState>();
  const tarvik::ResultsFolder current_folder(".");
  TForm1 Form1(*model, current_folder);
  Form1.show();
  if (file) Form1.SelectAndLoadFile(*file);
  return application.exec();
}
