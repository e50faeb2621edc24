// The report window's module: found beside the program, loaded on the first
// request and kept loaded for the rest of the run.
//
// The module is looked for only where it is installed with the program: at
// the path from the program's folder to the installed module (fixed when the
// program is built), then in the program's folder (the build tree, Windows
// and macOS bundles). Never the current folder, which holds the
// user's results files, and nothing the environment names.
#ifndef TARVIK_UI_REPORT_MODULE_H_
#define TARVIK_UI_REPORT_MODULE_H_

#include <QString>
#include <QStringList>

class QWidget;
class ReportView;

// Where the module is looked for, in order, for a program in program_folder.
QStringList ReportModuleCandidates(const QString& program_folder);

// A new report window from the module, or nullptr with *failure saying why
// the module could not be loaded.
ReportView* MakeReportView(QWidget* main_window, QString* failure);

// Tests and benchmarks, whose programs do not sit where the module is built,
// name the module's file themselves before the first request.
void UseReportModuleFile(const QString& path);

#endif  // TARVIK_UI_REPORT_MODULE_H_
