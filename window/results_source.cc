#include "window/results_source.h"

#include <QFileInfo>

#include "core/format/plain_results.h"
#include "core/plain_load.h"
#include "core/progression.h"
#include "window/file_list.h"

ResultsSource ResultsSource::InFolder(const tarvik::ResultsFolder& folder, std::string name) {
  ResultsSource source;
  source.folder_ = &folder;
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

QString ResultsSource::ShownName() const { return QFileInfo(shown_).fileName(); }

void ResultsSource::Load(tarvik::ModelState& model, const tarvik::ReadProgress& progress) const {
  if (folder_ != nullptr) {
    tarvik::LoadResults(model, *folder_, name_or_path_, progress);
  } else {
    tarvik::LoadResults(model, name_or_path_, progress);
  }
}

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

std::optional<tarvik::ReadingCheck> ResultsSource::Check(
    const tarvik::ModelState& model, const tarvik::ReadProgress& progress) const {
  return folder_ != nullptr ? tarvik::CheckReading(model, *folder_, name_or_path_, progress)
                            : tarvik::CheckReading(model, name_or_path_, progress);
}
