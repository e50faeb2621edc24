// WheelPage: the report window's "Колесо" page: is the wheel fair, judged
// by the spins played so far (analysis/fairness/fairness.h). The verdict in words
// above, the 37 pockets' counts in wheel order (WheelChart) in the middle,
// the bias monitor (MonitorPanel) under it, its intervals on the pocket
// bars, and the pockets', groups', runs' and sectors' figures below.
//
// Show() tallies the spins played (only those added, when the spins played
// before are still the first ones) and, while the page is on screen, shows
// at once every figure but the sectors' chances; a page not on screen does
// its analysis when it shows, so a replay watched on another page costs a
// tally of the new spins. The sectors' chances are simulated (about 0.1 s at
// 10000 spins, more than a spin may take): a WheelRunner computes the whole
// report off the window's thread, only while the page is on screen, so a
// replay watched on another page or with the report closed costs no
// simulations. A newer
// Show() drops the answer for an older one (they are tagged), and hiding the
// page drops any run. The page copies what it is given; its parent (the
// report window) owns it.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_WHEEL_PAGE_H_
#define TARVIK_REPORT_WINDOW_WHEEL_WHEEL_PAGE_H_

#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/fairness/fairness.h"
#include "report_window/module_export.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;
class MonitorPanel;
class PocketIntervals;
class WheelChart;
class WheelRunner;

class TARVIK_REPORT_MODULE_API WheelPage : public QWidget {
  Q_OBJECT

 public:
  explicit WheelPage(QWidget* parent = nullptr);

  // The results played, in order; values outside 0 to 36 are left out.
  void Show(std::span<const int32_t> played);

  // For tests and benchmarks: the report for the spins last given (analysed
  // now if the page has not shown them yet, the monitor's figures too), and
  // whether its sectors' chances are simulated and shown.
  const tarvik::FairnessReport& ShownReport();
  // The bias monitor beside the chart, following the same spins.
  MonitorPanel* Monitor() const { return monitor_; }
  bool SectorsShown() const { return sectors_shown_; }
  // The figures below the chart, for the saved report.
  const QGridLayout* FiguresGrid() const { return grid_; }

 signals:
  // For tests: the sectors' chances have just been shown.
  void SectorsUpdated();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* AddFigure(QGridLayout* grid, const QString& heading, const QString& name);
  void RequestSectors();
  void ShowSectors(const tarvik::FairnessReport& report, quint64 tag);
  void ShowReport();
  // The exact figures of the spins tallied, shown; the sectors requested.
  void Analyse();

  tarvik::FairnessOptions options_;
  tarvik::FairnessTally tally_;
  tarvik::FairnessReport report_;
  std::vector<int32_t> tallied_;  // the spins in tally_
  bool stale_ = false;            // report_ is not yet the tally's
  quint64 tag_ = 0;               // of the latest Show()
  bool sectors_shown_ = false;
  bool sectors_requested_ = false;
  WheelRunner* runner_ = nullptr;
  WheelChart* chart_ = nullptr;  // once the page has been shown
  MonitorPanel* monitor_ = nullptr;
  PocketIntervals* intervals_ = nullptr;  // with the chart
  QVBoxLayout* chart_place_ = nullptr;
  QGridLayout* grid_ = nullptr;  // the figures below the chart
  QLabel* verdict_ = nullptr;
  QLabel* spins_ = nullptr;
  QLabel* pockets_ = nullptr;
  QLabel* hottest_ = nullptr;
  QLabel* coldest_ = nullptr;
  std::vector<QLabel*> groups_;
  QLabel* colour_run_ = nullptr;
  QLabel* runs_without_ = nullptr;
  QLabel* runs_test_ = nullptr;
  std::vector<QLabel*> sectors_;
  QLabel* sectors_note_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_WHEEL_PAGE_H_
