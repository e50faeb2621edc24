// The report window's keyboard shortcuts and its short help: what each page
// does, the keys, and where the manual is. AddReportShortcuts() gives the
// window its actions (F1 for the help, Ctrl+1 to Ctrl+3 for the pages,
// Ctrl+W to close); they belong to the window, as do the pages they switch.
#ifndef TARVIK_REPORT_WINDOW_REPORT_HELP_H_
#define TARVIK_REPORT_WINDOW_REPORT_HELP_H_

#include <QString>

#include "report_window/module_export.h"

class QTabWidget;
class QWidget;

// The help's text, in the interface's language.
TARVIK_REPORT_MODULE_API QString ReportHelpText();

// Adds the shortcuts to `window`, whose pages are `pages`; F1 shows the
// help in a box over the window.
void AddReportShortcuts(QWidget* window, QTabWidget* pages);

#endif  // TARVIK_REPORT_WINDOW_REPORT_HELP_H_
