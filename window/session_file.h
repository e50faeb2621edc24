// SessionFile: the results file the main window's session came from, as the
// window opened it: a name in a held folder (the chooser's), or a path.
// The folder must outlive every SessionFile naming it; the chooser's does,
// as it outlives the main window.
#ifndef TARVIK_WINDOW_SESSION_FILE_H_
#define TARVIK_WINDOW_SESSION_FILE_H_

#include <QString>
#include <string>

namespace tarvik {
class ResultsFolder;
}  // namespace tarvik

struct SessionFile {
  const tarvik::ResultsFolder* folder = nullptr;  // set: `name` is a name in it
  std::string name;                               // the file layer's bytes
  QString shown;                                  // for people
};

#endif  // TARVIK_WINDOW_SESSION_FILE_H_
