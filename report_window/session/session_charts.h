// SessionCharts: three charts over the spins played, on one spin axis:
// - the balance (`BalanceChart`), its lowest and highest points marked and
//   the largest drawdown shaded as a light box from its peak to its trough,
//   under the line, so the line stays visible however long the session;
// - the level (`LevelChart`);
// - the stake placed on each spin (`StakeChart`), with the table limit drawn
//   as a line and the first spin whose stake went past it marked.
// Each axis is titled ("Спин", "Баланс", "Уровень", "Ставка"). The plot
// areas share their left and right edges (a chart with narrower value
// labels gets a wider left margin) and their spin range: zooming or panning
// one (SpinChartView) moves all three.
//
// Show() is told how many leading rows are as the last Show() was given
// them: it keeps their points and appends only the new rows' (a spin
// entered costs one spin's points, not the session's), and rebuilds every
// point when an earlier row changed. A series whose points, or an axis whose
// range, come out as they were is left alone, so it does not redraw. Each
// series' points are replaced in one call; a zoom redraws only the spins it
// shows. Pointing at a chart shows the spin, result, balance and
// level (and the stake on the stake chart) under the pointer. The rows given
// to Show() are read while pointing, so they must outlive the next Show()
// call or the charts.
#ifndef TARVIK_REPORT_WINDOW_SESSION_SESSION_CHARTS_H_
#define TARVIK_REPORT_WINDOW_SESSION_SESSION_CHARTS_H_

#include <QList>
#include <QPointF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/luck/luck.h"
#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "report_window/module_export.h"

class BalanceBandSeries;
class QAreaSeries;
class QLineSeries;
class QScatterSeries;
class SpinChartView;

class TARVIK_REPORT_MODULE_API SessionCharts : public QWidget {
  Q_OBJECT

 public:
  explicit SessionCharts(QWidget* parent = nullptr);
  ~SessionCharts() override;

  // unchanged_rows: how many leading rows of `rows` are the rows, in the
  // same vector, that the last Show() was given (0: rebuild every point).
  void Show(const std::vector<tarvik::LedgerRow>& rows, const tarvik::SessionSummary& summary,
            size_t unchanged_rows = 0);
  // The fair wheel's band behind the balance line (empty: none), for the
  // rows last shown; the balance axis widens towards it, by at most half
  // the balance's span each way.
  void ShowBand(const tarvik::BalanceBand& band);
  // The table limit the stake chart draws, in money.
  void SetTableLimit(int64_t limit);

  // The charts, top to bottom.
  QList<SpinChartView*> Views() const { return {balance_view_, level_view_, stake_view_}; }
  // For tests: the first spin whose stake went past the table limit, 0 if none.
  int64_t FirstSpinPastLimit() const { return first_past_limit_; }

 private:
  void BuildBalanceChart();
  void BuildLevelChart();
  void BuildStakeChart();
  void AlignPlotAreas(int changed);
  void FollowSpinRange(double low, double high);
  void ShowLimit();
  void KeepPoints(const std::vector<tarvik::LedgerRow>& rows, size_t unchanged_rows);

  SpinChartView* balance_view_ = nullptr;
  SpinChartView* level_view_ = nullptr;
  std::unique_ptr<BalanceBandSeries> band_;
  SpinChartView* stake_view_ = nullptr;
  QLineSeries* balance_line_ = nullptr;
  QAreaSeries* drawdown_span_ = nullptr;
  QScatterSeries* lowest_point_ = nullptr;
  QScatterSeries* highest_point_ = nullptr;
  QLineSeries* level_line_ = nullptr;
  QLineSeries* stake_line_ = nullptr;
  QLineSeries* limit_line_ = nullptr;
  QScatterSeries* past_limit_point_ = nullptr;

  // Every point of each line; the series hold those of the spins shown.
  QList<QPointF> balance_points_, level_points_, stake_points_;
  const std::vector<tarvik::LedgerRow>* rows_ = nullptr;
  int64_t table_limit_ = 0;
  int64_t first_past_limit_ = 0;
  int64_t lowest_stake_ = 0, largest_stake_ = 0;
  double full_low_ = 0, full_high_ = 1;  // the spin axis' whole range
  bool following_ = false;
  // Where each chart's plot area starts without its extra margin.
  std::array<qreal, 3> natural_left_{};
};

#endif  // TARVIK_REPORT_WINDOW_SESSION_SESSION_CHARTS_H_
