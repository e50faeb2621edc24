// The program: the command line, the application object, its one window,
// and the event loop. `tarvik FILE` starts in FILE's folder and loads FILE;
// `tarvik FOLDER` starts in FOLDER (window/command_line.h).
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <memory>

#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "window/command_line.h"
#include "window/interface_language.h"
#include "window/program_icon.h"
#include "window/tform1.h"
#include "window/window_fonts.h"

namespace {

// Prints the answer to a request that needs no window; returns the exit code.
int Answer(CommandLine::Request request, const std::string& mistake = {}) {
  switch (request) {
    case CommandLine::Request::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Request::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Request::kMistake:
      std::fprintf(stderr, "tarvik: %s\nTry 'tarvik --help'.\n", mistake.c_str());
      return 2;
    case CommandLine::Request::kOpenWindow:
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before Qt, which would want a display.
  if (const auto early = EarlyRequest(argc, argv); early != CommandLine::Request::kOpenWindow) {
    return Answer(early);
  }
  QApplication application(argc, argv);
  application.setWindowIcon(QIcon(ProgramIcon()));

  // Before the window is built, which lists the folder current then.
  // argv as the system passed it, less Qt's own options.
  CommandLine command_line = ParseCommandLine(ProgramArguments(argc, argv));
  if (command_line.request != CommandLine::Request::kOpenWindow) {
    return Answer(command_line.request, command_line.mistake);
  }
  UseInterfaceLanguage(command_line.language.value_or(DesktopLanguage()));
  UseWindowFaceInDialogs();
  if (command_line.file) EnterFolderOf(*command_line.file);

  // The model and the folder the chooser lists live as long as the program.
  const auto model = std::make_unique<tarvik::ModelState>();
  const tarvik::ResultsFolder current_folder(".");
  TForm1 Form1(*model, current_folder);
  Form1.show();
  if (command_line.file) Form1.SelectAndLoadFile(*command_line.file);
  return application.exec();
}
