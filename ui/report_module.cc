#include "ui/report_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "ui/report_view.h"

namespace {

QString& FileChosenByTest() {
  static QString path;
  return path;
}

}  // namespace

QStringList ReportModuleCandidates(const QString& program_folder) {
  const QDir folder(program_folder);
  return {QDir::cleanPath(folder.filePath(QStringLiteral(TARVIK_REPORT_MODULE_FROM_PROGRAM))),
          folder.filePath(QStringLiteral(TARVIK_REPORT_MODULE_FILE_NAME))};
}

ReportView* MakeReportView(QWidget* main_window, QString* failure) {
  // Not remembered: once loaded, loading again only finds it loaded; after a
  // failure, a module put in place meanwhile is found.
  const QStringList candidates =
      FileChosenByTest().isEmpty() ? ReportModuleCandidates(QCoreApplication::applicationDirPath())
                                   : QStringList{FileChosenByTest()};
  for (const QString& path : candidates) {
    if (!QFileInfo::exists(path)) continue;
    QLibrary module(path);  // stays loaded when this goes
    if (!module.load()) {
      *failure = module.errorString();
      return nullptr;
    }
    const auto factory = reinterpret_cast<ReportWindowFactory>(module.resolve(TARVIK_REPORT_WINDOW_FACTORY));
    if (factory == nullptr) {
      *failure = QStringLiteral("в %1 нет %2")
                     .arg(QDir::toNativeSeparators(path), QStringLiteral(TARVIK_REPORT_WINDOW_FACTORY));
      return nullptr;
    }
    return factory(main_window);
  }
  *failure = QStringLiteral("не найден %1")
                 .arg(QDir::toNativeSeparators(candidates.join(QStringLiteral(", "))));
  return nullptr;
}

void UseReportModuleFile(const QString& path) { FileChosenByTest() = path; }
