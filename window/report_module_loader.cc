#include "window/report_module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <optional>

#include "report_window/report_view.h"
#include "window/module_file_check.h"

namespace {

QString& FileChosenByTest() {
  static QString path;
  return path;
}

[[noreturn]] void FailToLoad(const QString& why) {
  throw tarvik::Failure(why.toStdString(), tarvik::Failure::Wording::kFragment);
}

}  // namespace

QStringList ReportModuleCandidates(const QString& program_folder) {
  const QDir folder(program_folder);
  QStringList candidates;
#if defined(TARVIK_REPORT_MODULE_FROM_PROGRAM)
  candidates << QDir::cleanPath(folder.filePath(QStringLiteral(TARVIK_REPORT_MODULE_FROM_PROGRAM)));
#endif
  candidates << folder.filePath(QStringLiteral(TARVIK_REPORT_MODULE_FILE_NAME));
  return candidates;
}

ReportView* MakeReportView(QWidget* main_window, const QString& program_folder) {
  // Not remembered: once loaded, loading again only finds it loaded; after a
  // failure, a module put in place meanwhile is found.
  const QStringList candidates = FileChosenByTest().isEmpty()
                                     ? ReportModuleCandidates(program_folder)
                                     : QStringList{FileChosenByTest()};
  for (const QString& path : candidates) {
    // A relative path would be read from the current folder.
    if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path)) continue;
    // A file the loader would map past its end, or wait on, is refused first.
    if (const std::optional<QString> problem = ModuleFileProblem(path)) FailToLoad(*problem);
    QLibrary module(path);  // stays loaded when this goes
    if (!module.load()) FailToLoad(module.errorString());
    const auto interface =
        reinterpret_cast<ReportInterfaceEntry>(module.resolve(TARVIK_REPORT_INTERFACE_ENTRY));
    const auto factory =
        reinterpret_cast<ReportWindowFactory>(module.resolve(TARVIK_REPORT_WINDOW_FACTORY));
    if (interface == nullptr || factory == nullptr) {
      FailToLoad(QCoreApplication::translate("ReportModuleLoader", "в %1 нет %2")
                     .arg(QDir::toNativeSeparators(path),
                          QStringLiteral(TARVIK_REPORT_INTERFACE_ENTRY
                                         ", " TARVIK_REPORT_WINDOW_FACTORY)));
    }
    if (qstrcmp(interface(), TARVIK_REPORT_INTERFACE) != 0) {
      FailToLoad(QCoreApplication::translate(
                     "ReportModuleLoader",
                     "%1 собран для другой версии программы; перезапустите программу")
                     .arg(QDir::toNativeSeparators(path)));
    }
    return factory(main_window);
  }
  FailToLoad(QCoreApplication::translate("ReportModuleLoader", "не найден %1")
                 .arg(QDir::toNativeSeparators(candidates.join(QStringLiteral(", ")))));
}

void UseReportModuleFile(const QString& path) { FileChosenByTest() = path; }
