// The report module's entry point: the one symbol the program looks up when
// it loads the module (ui/report_module.h).
#include "ui/report_view.h"
#include "ui/report_window.h"

extern "C" Q_DECL_EXPORT ReportView* TarvikMakeReportWindow(QWidget* main_window) {
  return new ReportWindow(main_window);
}
