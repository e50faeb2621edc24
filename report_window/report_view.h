// ReportView: what the main window asks of its report window. The report
// window lives in a module of its own, which window/report_module_loader.h
// loads the first time the user opens a report, so the program starts
// without the chart library; the main window reaches it only through this
// interface.
//
// ShowSession() takes what it needs from the model during the call, so the
// model need only outlive the call. A view's parent is the main window,
// which it must not outlive.
#ifndef TARVIK_REPORT_WINDOW_REPORT_VIEW_H_
#define TARVIK_REPORT_WINDOW_REPORT_VIEW_H_

#include <QString>
#include <QWidget>

#include <optional>

#include "analysis/luck/system_sampler.h"
#include "core/model_state.h"

class ReportView : public QWidget {
 public:
  using QWidget::QWidget;

  // Shows the first SpinsPlayed spins of a loaded model; file_name is the
  // results file's name, for the title.
  virtual void ShowSession(const tarvik::ModelState& model, const QString& file_name) = 0;

  // A warning shown at the report's top (the main window's rules misread the
  // file: numbers missed, values off the wheel), until replaced; an empty one
  // shows none.
  virtual void SetReadingWarning(const QString& warning) = 0;

  // The system and table rules the report shows, for the ledger the main
  // window saves; nothing while they are the window's own play.
  virtual std::optional<tarvik::SystemPlay> ChosenPlay() const = 0;
};

// The module's entry points, looked up by these names: what the module was
// built against (checked before anything else is called), and a new report
// window whose parent is main_window.
#define TARVIK_REPORT_INTERFACE_ENTRY "TarvikReportInterface"
using ReportInterfaceEntry = const char* (*)();
#define TARVIK_REPORT_WINDOW_FACTORY "TarvikMakeReportWindow"
using ReportWindowFactory = ReportView* (*)(QWidget* main_window);

#endif  // TARVIK_REPORT_WINDOW_REPORT_VIEW_H_
