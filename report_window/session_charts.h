// SessionCharts: the balance over the spins played (`BalanceChart`, with its
// lowest and highest points and the largest drawdown marked) and, beneath
// it, the level over the same spins (`LevelChart`), on one spin axis: both
// plot areas share their left and right edges (the chart with the narrower
// value labels gets a wider left margin) and their spin range.
//
// Show() replaces each series' points in one call, so the cost is one
// rebuild per update however many spins there are. Pointing at either chart
// shows the spin, result, balance and level under the pointer. The rows
// given to Show() are read while pointing, so they must outlive the next
// Show() call or the charts.
#ifndef TARVIK_REPORT_WINDOW_SESSION_CHARTS_H_
#define TARVIK_REPORT_WINDOW_SESSION_CHARTS_H_

#include <QWidget>
#include <memory>
#include <vector>

#include "analysis/ledger.h"
#include "analysis/luck.h"
#include "analysis/summary.h"

class BalanceBandSeries;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class SpinChartView;

class SessionCharts : public QWidget {
  Q_OBJECT

 public:
  explicit SessionCharts(QWidget* parent = nullptr);
  ~SessionCharts() override;

  void Show(const std::vector<tarvik::LedgerRow>& rows, const tarvik::SessionSummary& summary);
  // The fair wheel's band behind the balance line (empty: none), for the
  // rows last shown; the balance axis widens towards it, by at most half
  // the balance's span each way.
  void ShowBand(const tarvik::BalanceBand& band);

 private:
  void BuildBalanceChart();
  void BuildLevelChart();
  void AlignPlotAreas();

  SpinChartView* balance_view_ = nullptr;
  SpinChartView* level_view_ = nullptr;
  std::unique_ptr<BalanceBandSeries> band_;
  QLineSeries* balance_line_ = nullptr;
  QLineSeries* drawdown_line_ = nullptr;
  QScatterSeries* lowest_point_ = nullptr;
  QScatterSeries* highest_point_ = nullptr;
  QLineSeries* level_line_ = nullptr;
  QValueAxis* balance_spin_axis_ = nullptr;
  QValueAxis* balance_value_axis_ = nullptr;
  QValueAxis* level_spin_axis_ = nullptr;
  QValueAxis* level_value_axis_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_CHARTS_H_
