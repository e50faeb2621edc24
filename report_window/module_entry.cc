// The report module's entry points, the symbols the program looks up when it
// loads the module (window/report_module_loader.h).
#include "report_window/report_view.h"
#include "report_window/report_window.h"

extern "C" Q_DECL_EXPORT const char* TarvikReportInterface() { return TARVIK_REPORT_INTERFACE; }

extern "C" Q_DECL_EXPORT ReportView* TarvikMakeReportWindow(QWidget* main_window) {
  return new ReportWindow(main_window);
}
