// The program: the application object, its one window, and the event loop.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <memory>

#include "core/model_state.h"
#include "ui/tform1.h"
#include "ui/tarvik_icon.xpm"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setWindowIcon(QIcon(QPixmap(tarvik_icon_xpm)));

  // The model lives as long as the program.
  const auto model = std::make_unique<tarvik::ModelState>();
  TForm1 Form1(*model);
  Form1.show();
  return application.exec();
}
