// ComparisonPage: the report's "Сравнение" page: every betting system
// replayed on the same spins under the same table rules, one sortable table
// row each (final balance, lowest, drawdown, largest stake, turnover,
// expected loss, how and after which spin the session ended, luck rank,
// and the chance of the limit or of ruin), and the balance curves of the
// systems ticked in the table on one chart over the same spin axis, named
// by a legend under the chart that wraps rather than cutting names short.
//
// SetSession() copies the results; the page replays them when it is shown
// (at once when it is visible), so a hidden page costs nothing. Each system
// is followed (ReplayFollower): results that only grew are played on from
// where they were, a take-back from a state saved shortly before, and new
// rules start every system afresh, so a spin entered costs eight spins
// played, not eight replays. The slow
// figures come from a ComparisonRunner and fill their cells as they arrive;
// a newer session or rule cancels them. Its parent must outlive it, as
// every widget's.
#ifndef TARVIK_REPORT_WINDOW_COMPARISON_COMPARISON_PAGE_H_
#define TARVIK_REPORT_WINDOW_COMPARISON_COMPARISON_PAGE_H_

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/session/summary.h"
#include "analysis/systems/betting_system.h"
#include "report_window/comparison/comparison_runner.h"
#include "report_window/module_export.h"
#include "report_window/rules/report_rules.h"

class QChartView;
class QLabel;
class QLineSeries;
class QProgressBar;
class QTableWidget;
class QValueAxis;
class ReplayFollower;
class WrappingLegend;

class TARVIK_REPORT_MODULE_API ComparisonPage : public QWidget {
  Q_OBJECT

 public:
  // The table's columns, in order.
  enum Column {
    kSystemColumn,
    kFinalColumn,
    kLowestColumn,
    kDrawdownColumn,
    kLargestStakeColumn,
    kTurnoverColumn,
    kExpectedLossColumn,
    kEndColumn,
    kEndSpinColumn,
    kLuckColumn,
    kChanceColumn,
    kColumnCount
  };
  static constexpr size_t kSystems = tarvik::kAllSystems.size();

  explicit ComparisonPage(QWidget* parent = nullptr);
  ~ComparisonPage() override;

  void SetSession(const std::vector<int32_t>& results, const ReportRules& rules);
  // Brings the table's replayed figures up to the session last set, even
  // while the page is not on screen (for a saved report); the slow figures
  // still come only while it is.
  void BringUpToDate() {
    if (stale_) Refresh();
  }

  // For tests and benchmarks: whether every slow figure has arrived, and
  // what the page shows.
  bool Complete() const { return arrived_ == 2 * kSystems; }
  QTableWidget* Table() const { return table_; }
  QChartView* Chart() const { return chart_view_; }
  WrappingLegend* Legend() const { return legend_; }
  // The table row that shows system i (kAllSystems' order), wherever sorting put it.
  int RowOf(size_t system) const;

 signals:
  // For tests: every slow figure is shown.
  void Completed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  void Refresh();
  void ShowOdds(const SystemOdds& odds);
  // Sets a figure's cell, keeping the item (and the table's layout) when
  // the figure is unchanged.
  void SetCell(int row, int column, const QString& text, double key);
  // Shows the ticked systems' curves; new_balances: their points changed.
  void ShowCurves(bool new_balances);

  std::vector<int32_t> results_;
  ReportRules rules_;
  bool stale_ = false;
  std::array<tarvik::SessionSummary, kSystems> summaries_{};
  // Each system's play of results_ under followed_rules_; balances from spin 1.
  std::array<std::unique_ptr<ReplayFollower>, kSystems> followers_;
  ReportRules followed_rules_;
  size_t arrived_ = 0;
  ComparisonRunner::Figures figures_{};  // what the runner ranks, once started
  bool start_posted_ = false;

  QTableWidget* table_ = nullptr;
  QChartView* chart_view_ = nullptr;
  WrappingLegend* legend_ = nullptr;
  QValueAxis* spin_axis_ = nullptr;
  QValueAxis* value_axis_ = nullptr;
  std::array<QLineSeries*, kSystems> curves_{};
  QProgressBar* progress_ = nullptr;
  QLabel* note_ = nullptr;
  ComparisonRunner* runner_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_COMPARISON_COMPARISON_PAGE_H_
