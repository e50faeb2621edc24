// ReportWindow: the report on the session being replayed, a window of its
// own beside the main window: the balance and level charts, the session's
// summary, its luck against random sessions and the exact risk of a table
// limit on the first page, "Сессия", and whether the wheel is fair on the
// page "Колесо" (WheelPage), all for the spins played so far.
//
// Above its pages a RulesPanel names the betting system and table rules the
// spins are replayed under (the main window's own play by default, where
// the report is the window's session exactly); changing one replays them at
// once. The first page, "Сессия", is that replay; the second, "Сравнение"
// (ComparisonPage), every system on the same spins. The main window's own
// figures never change with the panel.
//
// It is built into the report module (window/report_module_loader.h loads
// it), which exports it for the tests. ShowSession() copies the results
// played (the ledger is replayed through analysis/, never read from the
// window), so the model need only outlive the call. Luck, then the band a
// fair wheel gives the system, and any chance too slow for the window's
// thread are measured by a LuckRunner off it and shown when they arrive; a
// newer session or rule cancels them. The window's parent is the main
// window, which it must not outlive.
#ifndef TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_
#define TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_

#include <array>
#include <memory>
#include <vector>

#include "analysis/ledger.h"
#include "analysis/luck.h"
#include "analysis/summary.h"
#include "core/model_state.h"
#include "report_window/module_export.h"
#include "report_window/report_rules.h"
#include "report_window/report_saver.h"
#include "report_window/report_view.h"

class ComparisonPage;
class QGridLayout;
class QLabel;
class QProgressBar;
class QTabWidget;
class LuckRunner;
class ReplayFollower;
class RulesPanel;
class ReportSaver;
class SessionCharts;
class WheelPage;
struct RiskAnswer;

class TARVIK_REPORT_MODULE_API ReportWindow : public ReportView {
  Q_OBJECT
  // For tests that load the module rather than link it: SpinsShown,
  // LuckShown and BandShown by name.
  Q_PROPERTY(qint64 spinsShown READ SpinsShown)
  Q_PROPERTY(bool luckShown READ LuckShown)
  Q_PROPERTY(bool bandShown READ BandShown)

 public:
  // The table limit the risk part starts with.
  static constexpr int kDefaultTableLimit = 1000;
  static_assert(kDefaultTableLimit == ReportRules::kDefaultTableLimit);
  // The least size of the window; below the report's own it scrolls.
  static constexpr QSize kLeastSize{420, 320};

  explicit ReportWindow(QWidget* main_window);
  ~ReportWindow() override;

  void ShowSession(const tarvik::ModelState& model, const QString& file_name) override;
  void SetReadingWarning(const QString& warning) override;
  std::optional<tarvik::SystemPlay> ChosenPlay() const override;

  // For tests and benchmarks: the spins the window shows, and whether their
  // luck is on screen.
  qint64 SpinsShown() const { return played_; }
  bool LuckShown() const { return luck_shown_; }
  // The rules panel, and the comparison page once it has been shown.
  RulesPanel* Rules() const { return rules_panel_; }
  ComparisonPage* Comparison() const { return comparison_; }
  // The band last shown behind the balance line (empty while luck runs; it
  // comes just after the luck figures, from the same random sessions).
  const tarvik::BalanceBand& Band() const { return band_; }
  bool BandShown() const { return !band_.spins.empty(); }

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
  void BuildSummary(QWidget* box);
  QWidget* BuildLuckBox();
  QWidget* BuildRiskBox();
  // Replays the spins played under the panel's rules, and shows them.
  void Replay();
  QWidget* BuildReadingWarning();
  void ShowSummary();
  void ShowRisk();
  void ShowSlowRisk(const RiskAnswer& risk);
  void ShowLuck(const tarvik::LuckReport& report);
  void ShowBand(const tarvik::LuckReport& report);
  void ClearLuck(const QString& status);
  // The session charts are drawn only while their page is in front: a spin
  // followed behind another page costs them nothing, and they catch up, in
  // one step, when the page comes to the front or the report is saved.
  // `unchanged_rows` counts the rows as they were at the last update.
  void UpdateCharts(size_t unchanged_rows);
  void BringChartsUpToDate() const;

  RulesPanel* rules_panel_ = nullptr;
  QTabWidget* pages_ = nullptr;
  ComparisonPage* comparison_ = nullptr;
  QLabel* reading_warning_ = nullptr;  // at the top, hidden while empty
  SessionCharts* charts_ = nullptr;
  ReportSaver* saver_ = nullptr;
  std::vector<QLabel*> summary_values_;                 // in the order of the summary table
  std::array<std::array<QLabel*, 4>, 4> luck_cells_{};  // figure x (session, rank, p5, p95)
  QLabel* luck_status_ = nullptr;
  QProgressBar* luck_progress_ = nullptr;
  QLabel* risk_caption_ = nullptr;
  QLabel* risk_single_zero_ = nullptr;
  QLabel* risk_double_zero_ = nullptr;
  QString double_zero_why_;  // why the double-zero chance is the lower one
  LuckRunner* luck_runner_ = nullptr;
  WheelPage* wheel_page_ = nullptr;  // the "Колесо" page

  std::vector<int32_t> results_;            // the spins played, as results
  int64_t played_ = 0;                      // how many: results_.size()
  ReportRules rules_;                       // those of the replay shown
  bool risk_waits_ = false;                 // the risk comes with the luck
  std::unique_ptr<ReplayFollower> replay_;  // under rules_; the charts read its rows
  tarvik::SessionSummary summary_;
  tarvik::BalanceBand band_;
  bool luck_shown_ = false;
  bool luck_start_posted_ = false;
  mutable bool charts_behind_ = false;        // the charts wait for their page
  mutable size_t charts_unchanged_rows_ = 0;  // rows as the charts last drew them
  // The follower whose rows the charts drew, while they wait behind another
  // page after new rules replaced it: it must outlive their next Show().
  mutable std::unique_ptr<ReplayFollower> drawn_replay_;
};

#endif  // TARVIK_REPORT_WINDOW_REPORT_WINDOW_H_
