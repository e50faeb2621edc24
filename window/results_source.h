// ResultsSource: where the window loaded a results file from, so the same
// file can be read again: by its name (the file system's bytes) in the held
// folder the chooser lists, or by a path (the command line's when its folder
// could not be entered, a dropped file's). It loads the file by the window's
// rules, checking in the same pass how they read it (core/reading_check.h),
// or as a plain list of numbers, and names it for people.
//
// A source in the folder keeps a reference to the folder, which must outlive
// it (the window's folder outlives the window).
#ifndef TARVIK_WINDOW_RESULTS_SOURCE_H_
#define TARVIK_WINDOW_RESULTS_SOURCE_H_

#include <QString>
#include <string>

#include "core/model_state.h"
#include "core/reading_check.h"
#include "core/results_reader.h"

namespace tarvik {
class ResultsFolder;
}  // namespace tarvik

class ResultsSource {
 public:
  static ResultsSource InFolder(const tarvik::ResultsFolder& folder, std::string name);
  // `path` as the file layer takes it; `shown` names it for people.
  static ResultsSource AtPath(std::string path, QString shown);

  // The file's name or path for people.
  const QString& Shown() const { return shown_; }
  // Its name without a folder, for people: a title, a label.
  QString ShownName() const;
  // The folder the file is named in, or null for a file named by its path.
  const tarvik::ResultsFolder* Folder() const { return folder_; }
  // The name in Folder(), or the path: the file layer's bytes.
  const std::string& NameOrPath() const { return name_or_path_; }

  // LoadAndCheckResults of core/reading_check.h.
  tarvik::ReadingCheck LoadAndCheck(tarvik::ModelState& model,
                                    const tarvik::ReadProgress& progress) const;
  // LoadPlainResults of core/plain_load.h; a file that is not a list of
  // pockets fails with its name, line and column.
  void LoadAsNumberList(tarvik::ModelState& model, const tarvik::ReadProgress& progress) const;

 private:
  const tarvik::ResultsFolder* folder_ = nullptr;  // null for a path
  std::string name_or_path_;
  QString shown_;
};

#endif  // TARVIK_WINDOW_RESULTS_SOURCE_H_
