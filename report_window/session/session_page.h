// SessionPage: the report window's first page, "Сессия": the session's
// spins replayed under the report's rules (ReplayFollower), shown as the
// balance, level and stake charts (SessionCharts), the summary (SummaryBox),
// the luck against random sessions of the same system (LuckBox) and the
// risk of the table limit (RiskBox). Where the replay stops because its
// figures leave 64 bits, the page says so and every figure, the luck and the
// risk are of the spins played before.
//
// Show() replays the results under the rules: results that only grew are
// played on from where they were, so a spin entered costs one spin; new
// rules start afresh. Luck, then the band a fair wheel gives the system
// behind the balance line, and any chance too slow for the window's thread
// are measured by a LuckRunner off it, started once the window has
// repainted and only while the window is on screen, and shown when they
// arrive; a newer Show() or StopLuck() cancels them. The charts are drawn
// only while the page is in front (SetInFront()): a spin followed behind
// another page costs them nothing, and they catch up in one step when the
// page comes to the front or the report is saved (SavedCharts()).
//
// The page copies what it is given; its parent, the report window, owns it,
// and the saver, whose actions the charts' menus offer, must outlive it.
#ifndef TARVIK_REPORT_WINDOW_SESSION_SESSION_PAGE_H_
#define TARVIK_REPORT_WINDOW_SESSION_SESSION_PAGE_H_

#include <QList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/luck/luck.h"
#include "analysis/session/summary.h"
#include "report_window/module_export.h"
#include "report_window/rules/report_rules.h"
#include "report_window/saving/report_html.h"

class LuckBox;
class LuckRunner;
class ReplayFollower;
class ReportSaver;
class RiskBox;
class SessionCharts;
class SummaryBox;
struct RiskAnswer;

class TARVIK_REPORT_MODULE_API SessionPage : public QWidget {
  Q_OBJECT

 public:
  // rules: those the charts' table limit starts with.
  SessionPage(const ReportRules& rules, ReportSaver* saver, QWidget* parent);
  ~SessionPage() override;

  void Show(const std::vector<int32_t>& results, const ReportRules& rules);
  // Whether the page is the one in front; the charts catch up when it comes.
  void SetInFront(bool in_front);
  // Cancels whatever luck is being measured; nothing of it is shown.
  void StopLuck();

  // Whether the luck of the spins shown is on screen.
  bool LuckShown() const { return luck_shown_; }
  // The band last shown behind the balance line (empty while luck runs; it
  // comes just after the luck figures, from the same random sessions).
  const tarvik::BalanceBand& Band() const { return band_; }
  bool BandShown() const { return !band_.spins.empty(); }
  // The charts, brought up to date, as the saved report shows them.
  QList<HtmlChart> SavedCharts() const;

 signals:
  // Luck has just been shown.
  void LuckUpdated();

 protected:
  void customEvent(QEvent* event) override;

 private:
  void ShowRisk();
  void ShowSlowRisk(const RiskAnswer& risk);
  void ShowLuck(const tarvik::LuckReport& report);
  void ShowBand(const tarvik::LuckReport& report);
  void ClearLuck(const QString& status);
  // `unchanged_rows` counts the rows as they were at the last update.
  void UpdateCharts(size_t unchanged_rows);
  void BringChartsUpToDate() const;

  SessionCharts* charts_ = nullptr;
  SummaryBox* summary_box_ = nullptr;
  LuckBox* luck_box_ = nullptr;
  RiskBox* risk_box_ = nullptr;
  LuckRunner* luck_runner_ = nullptr;

  int64_t played_ = 0;                      // how many spins are shown
  bool out_of_range_ = false;               // the replay stopped at 64 bits
  ReportRules rules_;                       // those of the replay shown
  bool risk_waits_ = false;                 // the risk comes with the luck
  std::unique_ptr<ReplayFollower> replay_;  // under rules_; the charts read its rows
  tarvik::SessionSummary summary_;
  tarvik::BalanceBand band_;
  bool in_front_ = true;  // the first page is in front until told otherwise
  bool luck_shown_ = false;
  bool luck_start_posted_ = false;
  mutable bool charts_behind_ = false;        // the charts wait for their page
  mutable size_t charts_unchanged_rows_ = 0;  // rows as the charts last drew them
  // The follower whose rows the charts drew, while they wait behind another
  // page after new rules replaced it: it must outlive their next Show().
  mutable std::unique_ptr<ReplayFollower> drawn_replay_;
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_SESSION_PAGE_H_
