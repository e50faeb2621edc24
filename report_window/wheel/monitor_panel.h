// MonitorPanel: the bias monitor on the "Колесо" page: its verdict, the
// global e-value with the cell that drives it, the best bet's edge with
// its lower bound, the Kelly stake or "not yet", and the e-value over the
// spins (MonitorChart). Every figure has a tooltip that explains it.
//
// Follow() keeps a tarvik::BiasMonitor on the results played: spins added
// are added (a few microseconds each), and a take-back or another file
// brings the monitor back to the first spins they share (KeepFirst, from
// the counts) and plays on from there, so the chart's line is the same as
// a replay from the first spin gives. The report, whose intervals cost
// about a millisecond, is made only while the panel is on screen, or when
// it shows; each new one is given to Reported() (the page draws its
// intervals on the pocket bars). The panel copies what it is given; its
// parent (the page) owns it.
#ifndef TARVIK_REPORT_WINDOW_WHEEL_MONITOR_PANEL_H_
#define TARVIK_REPORT_WINDOW_WHEEL_MONITOR_PANEL_H_

#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/monitor/bias_monitor.h"
#include "analysis/monitor/monitor_report.h"
#include "report_window/module_export.h"

class QLabel;
class QVBoxLayout;
class MonitorChart;

class TARVIK_REPORT_MODULE_API MonitorPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MonitorPanel(QWidget* parent = nullptr);

  // The results played, in order.
  void Follow(std::span<const int32_t> played);

  // For tests: the report of the results last followed (made now if not yet).
  const tarvik::MonitorReport& ShownReport();
  const tarvik::BiasMonitor& monitor() const { return monitor_; }
  MonitorChart* chart() const { return chart_; }

 signals:
  void Reported(const tarvik::MonitorReport& report);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Report();

  tarvik::BiasMonitor monitor_;
  tarvik::MonitorReport report_;
  std::vector<int32_t> followed_;
  bool stale_ = true;
  size_t chart_kept_ = 0;  // the chart's leading points still the monitor's
  QLabel* verdict_ = nullptr;
  QLabel* e_value_ = nullptr;
  QLabel* best_bet_ = nullptr;
  QLabel* kelly_ = nullptr;
  QVBoxLayout* chart_place_ = nullptr;
  MonitorChart* chart_ = nullptr;  // once the panel has been shown
};

#endif  // TARVIK_REPORT_WINDOW_WHEEL_MONITOR_PANEL_H_
