// The report window's module: found where it is installed with the program,
// loaded on the first request and kept loaded for the rest of the run.
//
// The module is looked for only at absolute paths from the program's own
// folder, taken when the program starts (later, a program file replaced by
// an upgrade has no folder to ask for): on Linux first at the path from
// there to the installed module, fixed when the program is built; then in
// the program's folder itself (the build tree, Windows and macOS bundles).
// Never the current folder, which holds the user's results files, and
// nothing the environment names. A module built against other declarations
// of what the two pass each other (an upgrade under a running program) is
// refused before the program calls into it beyond asking; a file that is not
// a plain file, or is cut short, is refused before it is loaded
// (window/module_file_check.h). A module that
// cannot be had is a tarvik::Failure, said as a fragment after the caller's
// heading.
#ifndef TARVIK_WINDOW_REPORT_MODULE_LOADER_H_
#define TARVIK_WINDOW_REPORT_MODULE_LOADER_H_

#include <QString>
#include <QStringList>

#include "core/failure.h"

class QWidget;
class ReportView;

// Where the module is looked for, in order, for a program in program_folder.
QStringList ReportModuleCandidates(const QString& program_folder);

// A new report window from the module. Raises a tarvik::Failure saying why
// when the module cannot be found or loaded, or is not the one this program
// was built with.
ReportView* MakeReportView(QWidget* main_window, const QString& program_folder);

// For tests and benchmarks, whose programs do not sit where the module is
// built: the module's file to load instead, named before the first request.
void UseReportModuleFile(const QString& path);

#endif  // TARVIK_WINDOW_REPORT_MODULE_LOADER_H_
