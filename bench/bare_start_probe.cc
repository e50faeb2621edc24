// The comparison for start_probe: a program that links only Qt Widgets and
// shows a bare window of the main window's size, quitting once it has
// painted.
//
//   bare_start_probe         the bare window, no text
//   bare_start_probe label   the same with one label in the window's 13 px
//                            bold face: what any window that shows text in
//                            that face pays to set up fonts and draw glyphs
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "bench/start_probe_stages.h"
#include "window/tform1.h"  // the size only; nothing of the window is linked
#include "window/window_fonts.h"

int main(int argc, char* argv[]) {
  using start_probe::Stage;
  start_probe::Begin();
  const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
  QApplication application(argc, argv);
  Stage("application");
  QWidget window;
  window.setFixedSize(TForm1::kNarrowOuterWidth - 2 * TForm1::kFrameThickness,
                      TForm1::kClientHeight);
  if (label) {
    auto* caption = new QLabel(QStringLiteral("Баланс"), &window);
    caption->setFont(ControlFont());
  }
  return start_probe::ShowAndRun(window);
}
