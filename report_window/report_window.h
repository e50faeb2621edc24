// ReportWindow: the report on the session being replayed, a window of its
// own beside the main window: the balance and level charts, the session's
// summary, its luck against random sessions and the exact risk of a table
// limit, all for the spins played so far.
//
// It is built into the report module (window/report_module_loader.h loads
// it), which exports it for the tests. ShowSession() takes what it needs from
// the model at the call (the ledger is replayed through analysis/, never read
// from the window), so the model need only outlive the call. Luck is
// measured by a LuckRunner off the window's thread and shown when it
// arrives; a newer session cancels it. The window's parent is the main
// window, which it must not outlive.
#ifndef TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_
#define TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_

#include <array>
#include <vector>

#include "analysis/ledger.h"
#include "analysis/luck.h"
#include "analysis/summary.h"
#include "core/model_state.h"
#include "report_window/module_export.h"
#include "report_window/report_saver.h"
#include "report_window/report_view.h"

class QGridLayout;
class QLabel;
class QSpinBox;
class LuckRunner;
class ReportSaver;
class SessionCharts;

class TARVIK_REPORT_MODULE_API ReportWindow : public ReportView {
  Q_OBJECT
  // For tests that load the module rather than link it: SpinsShown and
  // LuckShown by name.
  Q_PROPERTY(qint64 spinsShown READ SpinsShown)
  Q_PROPERTY(bool luckShown READ LuckShown)

 public:
  // The table limit the risk part starts with.
  static constexpr int kDefaultTableLimit = 1000;
  // The least size of the window; below the report's own it scrolls.
  static constexpr QSize kLeastSize{420, 320};

  explicit ReportWindow(QWidget* main_window);

  void ShowSession(const tarvik::ModelState& model, const QString& file_name) override;

  // For tests and benchmarks: the spins the window shows, and whether their
  // luck is on screen.
  qint64 SpinsShown() const { return summary_.spins; }
  bool LuckShown() const { return luck_shown_; }

  // For tests: who is asked where a chart or the report is saved (a file
  // dialog unless set).
  void SetSavePathAsker(SavePathAsker asker);
  // The whole report as one self-contained HTML page, as "Сохранить отчёт…"
  // saves it.
  QByteArray SavedHtml() const;

 signals:
  // For tests: luck has just been shown.
  void LuckUpdated();

 protected:
  void hideEvent(QHideEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  void BuildSummary(QGridLayout* grid);
  QWidget* BuildLuckBox();
  QWidget* BuildRiskBox();
  void ShowSummary();
  void ShowRisk();
  void ShowLuck(const tarvik::LuckReport& report);
  void ClearLuck(const QString& status);

  SessionCharts* charts_ = nullptr;
  ReportSaver* saver_ = nullptr;
  std::vector<QLabel*> summary_values_;                 // in the order of the summary table
  std::array<std::array<QLabel*, 4>, 4> luck_cells_{};  // figure x (session, rank, p5, p95)
  QLabel* luck_status_ = nullptr;
  QSpinBox* table_limit_ = nullptr;
  QLabel* risk_caption_ = nullptr;
  QLabel* risk_single_zero_ = nullptr;
  QLabel* risk_double_zero_ = nullptr;
  LuckRunner* luck_runner_ = nullptr;

  std::vector<tarvik::LedgerRow> ledger_rows_;  // the charts point into it
  tarvik::SessionSummary summary_;
  bool luck_shown_ = false;
  bool luck_start_posted_ = false;
};

#endif  // TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_
