/*
 * Builds ResultsSource values and sends each load to the folder-relative or the path-based
 * overload of the core loaders, according to whether a folder was given. The shown_ text is used
 * only for names meant for people and for error messages.
 */
#include "window/results_source.h"

#include <QFileInfo>

#include "core/format/plain_results.h"
#include "core/plain_load.h"
#include "window/file_list.h"

ResultsSource ResultsSource::InFolder(const tarvik::ResultsFolder& folder, std::string name) {
  ResultsSource source;
  source.folder_ = &folder;
  // shown_ is decoded from name before name is moved from on the next line.
  source.shown_ = DecodeFileName(name);
  source.name_or_path_ = std::move(name);
  return source;
}

ResultsSource ResultsSource::AtPath(std::string path, QString shown) {
  ResultsSource source;
  source.name_or_path_ = std::move(path);
  source.shown_ = std::move(shown);
  return source;
}

tarvik::ReadingCheck ResultsSource::LoadAndCheck(tarvik::ModelState& model,
                                                 const tarvik::ReadProgress& progress) const {
  return folder_ != nullptr ? tarvik::LoadAndCheckResults(model, *folder_, name_or_path_, progress)
                            : tarvik::LoadAndCheckResults(model, name_or_path_, progress);
}

QString ResultsSource::ShownName() const { return QFileInfo(shown_).fileName(); }

void ResultsSource::LoadAsNumberList(tarvik::ModelState& model,
                                     const tarvik::ReadProgress& progress) const {
  try {
    if (folder_ != nullptr) {
      tarvik::LoadPlainResults(model, *folder_, name_or_path_, progress);
    } else {
      tarvik::LoadPlainResults(model, name_or_path_, progress);
    }
  } catch (const tarvik::PlainFormatError& error) {
    // As tarvik-report says it: "other.txt: line 12, column 5: 41 is not a pocket".
    throw tarvik::Failure(QFileInfo(shown_).fileName().toStdString() + ": " + error.what(),
                          tarvik::Failure::Wording::kFragment);
  }
}
