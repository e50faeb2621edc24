#include "report_window/session/session_charts.h"

#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "report_window/charts/balance_band_series.h"
#include "report_window/charts/round_ticks.h"
#include "report_window/charts/spin_chart_view.h"
#include "report_window/common/figure_text.h"
#include "report_window/common/result_colour.h"

namespace {

QPen LinePen(const QColor& colour, qreal width, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour);
  pen.setWidthF(width);
  pen.setStyle(style);
  return pen;
}

// Shows [low, high] widened to round ticks, with room for the markers.
void FitValues(QValueAxis* axis, double low, double high) {
  const double step = RoundStep(high - low, 5);
  double bottom = std::floor(low / step) * step;
  double top = std::ceil(high / step) * step;
  if (bottom == low) bottom -= step / 2;
  if (top == high) top += step / 2;
  SetRangeAndStep(axis, bottom, top, step);
}

// At most this many columns of points go to a chart: one per two pixels of
// its plot area at the window's size, with a column's lowest and highest
// point that still draws every peak; few enough that a redraw stays cheap (a
// line series strokes its whole outline again on every change).
constexpr qsizetype kColumns = 400;

// The points as a chart of kColumns columns shows them: each run of spins
// that falls into one column keeps its lowest and highest point, in spin
// order, so every peak and trough still shows. Short runs pass whole.
QList<QPointF> Envelope(const QList<QPointF>& points) {
  if (points.size() <= 2 * kColumns) return points;
  QList<QPointF> kept;
  kept.reserve(2 * kColumns + 1);
  const qsizetype per_column = (points.size() + kColumns - 1) / kColumns;
  for (qsizetype first = 0; first < points.size(); first += per_column) {
    const qsizetype end = std::min(points.size(), first + per_column);
    qsizetype low = first, high = first;
    for (qsizetype i = first + 1; i < end; ++i) {
      if (points[i].y() < points[low].y()) low = i;
      if (points[i].y() > points[high].y()) high = i;
    }
    kept.append(points[std::min(low, high)]);
    if (low != high) kept.append(points[std::max(low, high)]);
  }
  if (kept.back() != points.back()) kept.append(points.back());
  return kept;
}

// The points of spins low to high (one more at each end, so the line runs
// to the plot's edges), as the chart shows them. points[i] is spin
// points[0].x() + i.
QList<QPointF> Shown(const QList<QPointF>& points, double low, double high) {
  if (points.isEmpty()) return {};
  const double first = points.front().x();
  const auto from = static_cast<qsizetype>(
      std::clamp<double>(std::floor(low - first) - 1, 0, static_cast<double>(points.size())));
  const auto to = static_cast<qsizetype>(
      std::clamp<double>(std::ceil(high - first) + 2, 0, static_cast<double>(points.size())));
  return Envelope(points.mid(from, to - from));
}

template <typename Series>
Series* AddSeries(SpinChartView* view, const QString& name) {
  auto* series = new Series;
  series->setName(name);
  view->chart()->addSeries(series);
  series->attachAxis(view->SpinAxis());
  series->attachAxis(view->ValueAxis());
  return series;
}

QScatterSeries* AddPoint(SpinChartView* view, const QString& name, const QColor& colour) {
  auto* point = AddSeries<QScatterSeries>(view, name);
  point->setColor(colour);
  point->setMarkerSize(10);
  return point;
}

const QColor kDrawdownColour(0xe0, 0x6c, 0x00);

// Replaces the series' points unless they are those it holds already: a
// replace redraws the series even when nothing changed.
void ReplaceIfChanged(QXYSeries* series, const QList<QPointF>& points) {
  if (series->count() == points.size() && series->points() == points) return;
  series->replace(points);
}

}  // namespace

SessionCharts::SessionCharts(QWidget* parent) : QWidget(parent) {
  BuildBalanceChart();
  BuildLevelChart();
  BuildStakeChart();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(balance_view_, 3);
  layout->addWidget(level_view_, 2);
  layout->addWidget(stake_view_, 2);
  for (int i = 0; i < 3; ++i) {
    SpinChartView* view = Views()[i];
    // Room for the axes' titles and labels, so they never turn into "…".
    view->setMinimumSize(360, view == balance_view_ ? 200 : 170);
    connect(view->chart(), &QChart::plotAreaChanged, this, [this, i] { AlignPlotAreas(i); });
    connect(view->SpinAxis(), &QValueAxis::rangeChanged, this, &SessionCharts::FollowSpinRange);
  }
}

SessionCharts::~SessionCharts() = default;

void SessionCharts::ShowBand(const tarvik::BalanceBand& band) {
  band_->Show(band);
  if (band.spins.empty()) return;
  // The axis widens for the band by at most half the balance's own span on
  // each side, so the balance line keeps half the chart's height however
  // wide a fair wheel spreads the system; a band wider still runs off it.
  QValueAxis* const axis = balance_view_->ValueAxis();
  const double shown_low = axis->min(), shown_high = axis->max();
  const double reach = (shown_high - shown_low) / 2;
  const double low = std::max(
      shown_low - reach, static_cast<double>(*std::min_element(band.low.begin(), band.low.end())));
  const double high =
      std::min(shown_high + reach,
               static_cast<double>(*std::max_element(band.high.begin(), band.high.end())));
  if (low < shown_low || high > shown_high) {
    FitValues(axis, std::min(low, shown_low), std::max(high, shown_high));
  }
}

void SessionCharts::AlignPlotAreas(int changed) {
  // Each chart places its plot area after its value labels; the narrower
  // labels get the difference as an extra left margin, so the spin axes line
  // up. A chart's natural edge is read only when its own plot area has just
  // been laid out (its margin and plot area agree then); a margin only
  // changes when some chart's labels do, so this settles.
  const QList<SpinChartView*> views = Views();
  QChart* chart = views[changed]->chart();
  natural_left_[static_cast<size_t>(changed)] = chart->plotArea().left() - chart->margins().left();
  const qreal widest = *std::max_element(natural_left_.begin(), natural_left_.end());
  for (qsizetype i = 0; i < views.size(); ++i) {
    QChart* each = views[i]->chart();
    const int extra = qRound(widest - natural_left_[static_cast<size_t>(i)]);
    if (each->margins().left() != extra) each->setMargins(QMargins(extra, 0, 0, 0));
  }
}

void SessionCharts::BuildBalanceChart() {
  balance_view_ = new SpinChartView(QStringLiteral("BalanceChart"),
                                    QCoreApplication::translate("SessionCharts", "Баланс"), this);
  // The fair wheel's band and the shaded box go first, so the line is drawn
  // over them.
  band_ = std::make_unique<BalanceBandSeries>(balance_view_->chart(), balance_view_->SpinAxis(),
                                              balance_view_->ValueAxis());
  drawdown_span_ = AddSeries<QAreaSeries>(
      balance_view_, QCoreApplication::translate("SessionCharts", "Наибольшая просадка"));
  drawdown_span_->setUpperSeries(new QLineSeries(drawdown_span_));
  drawdown_span_->setLowerSeries(new QLineSeries(drawdown_span_));
  QColor fill = kDrawdownColour;
  fill.setAlpha(55);
  drawdown_span_->setBrush(fill);
  QColor edge = kDrawdownColour;
  edge.setAlpha(150);
  drawdown_span_->setPen(LinePen(edge, 1));
  balance_line_ =
      AddSeries<QLineSeries>(balance_view_, QCoreApplication::translate("SessionCharts", "Баланс"));
  balance_line_->setPen(LinePen(QColor(0x1f, 0x4e, 0x9a), 1));
  lowest_point_ = AddPoint(balance_view_, QCoreApplication::translate("SessionCharts", "Минимум"),
                           QColor(0xc0, 0x10, 0x10));
  highest_point_ = AddPoint(balance_view_, QCoreApplication::translate("SessionCharts", "Максимум"),
                            QColor(0x10, 0x90, 0x30));
  // The lowest and highest points are marked on the line and named in the
  // summary: their legend entries would push the others out of a narrow
  // report (at 1920 x 1080 at scale 2 every entry was cut).
  for (QAbstractSeries* point : {static_cast<QAbstractSeries*>(lowest_point_),
                                 static_cast<QAbstractSeries*>(highest_point_)}) {
    for (QLegendMarker* marker : balance_view_->chart()->legend()->markers(point)) {
      marker->setVisible(false);
    }
  }
  balance_view_->AddPointerMarker(QColor(0x1f, 0x4e, 0x9a));
}

void SessionCharts::BuildLevelChart() {
  level_view_ = new SpinChartView(QStringLiteral("LevelChart"),
                                  QCoreApplication::translate("SessionCharts", "Уровень"), this);
  level_line_ =
      AddSeries<QLineSeries>(level_view_, QCoreApplication::translate("SessionCharts", "Счет"));
  level_line_->setPen(LinePen(QColor(0x50, 0x50, 0x50), 1));
  level_view_->AddPointerMarker(QColor(0x50, 0x50, 0x50));
}

void SessionCharts::BuildStakeChart() {
  stake_view_ = new SpinChartView(QStringLiteral("StakeChart"),
                                  QCoreApplication::translate("SessionCharts", "Ставка"), this);
  stake_line_ =
      AddSeries<QLineSeries>(stake_view_, QCoreApplication::translate("SessionCharts", "Ставка"));
  stake_line_->setPen(LinePen(QColor(0x6a, 0x3d, 0x9a), 1));
  limit_line_ = AddSeries<QLineSeries>(stake_view_, QString());
  limit_line_->setPen(LinePen(QColor(0xc0, 0x10, 0x10), 1.5, Qt::DashLine));
  past_limit_point_ = AddPoint(stake_view_, QString(), QColor(0xc0, 0x10, 0x10));
  stake_view_->AddPointerMarker(QColor(0x6a, 0x3d, 0x9a));
}

void SessionCharts::KeepPoints(const std::vector<tarvik::LedgerRow>& rows, size_t unchanged_rows) {
  // Spin 0 is the start: balance 0, level 1; the first stake is on spin 1.
  const size_t held =
      balance_points_.isEmpty() ? 0 : static_cast<size_t>(balance_points_.size()) - 1;
  const size_t kept = rows_ == &rows ? std::min({unchanged_rows, held, rows.size()}) : 0;
  if (kept == 0) {
    balance_points_.clear();
    level_points_.clear();
    stake_points_.clear();
    balance_points_.append(QPointF(0, 0));
    level_points_.append(QPointF(0, 1));
  } else {
    balance_points_.resize(static_cast<qsizetype>(kept) + 1);
    level_points_.resize(static_cast<qsizetype>(kept) + 1);
    stake_points_.resize(static_cast<qsizetype>(kept));
  }
  balance_points_.reserve(static_cast<qsizetype>(rows.size()) + 1);
  level_points_.reserve(static_cast<qsizetype>(rows.size()) + 1);
  stake_points_.reserve(static_cast<qsizetype>(rows.size()));
  // The stakes' extremes over the kept rows: carried on when nothing was
  // taken away, counted again when rows were.
  const size_t counted_from = kept == held && kept > 0 ? kept : 0;
  if (counted_from == 0) {
    lowest_stake_ = rows.empty() ? 0 : rows.front().stake;
    largest_stake_ = lowest_stake_;
  }
  for (size_t i = counted_from; i < rows.size(); ++i) {
    const tarvik::LedgerRow& row = rows[i];
    if (i >= kept) {
      const auto spin = static_cast<double>(row.spin);
      balance_points_.append(QPointF(spin, static_cast<double>(row.balance)));
      level_points_.append(QPointF(spin, static_cast<double>(row.level)));
      stake_points_.append(QPointF(spin, static_cast<double>(row.stake)));
    }
    lowest_stake_ = std::min(lowest_stake_, row.stake);
    largest_stake_ = std::max(largest_stake_, row.stake);
  }
  rows_ = &rows;
}

void SessionCharts::Show(const std::vector<tarvik::LedgerRow>& rows,
                         const tarvik::SessionSummary& summary, size_t unchanged_rows) {
  KeepPoints(rows, unchanged_rows);
  // The value axes first: a series redraws whenever its axes change.
  FitValues(balance_view_->ValueAxis(), static_cast<double>(summary.balance.lowest),
            static_cast<double>(summary.balance.highest));
  FitValues(level_view_->ValueAxis(), static_cast<double>(summary.level.lowest),
            static_cast<double>(summary.level.highest));

  const auto& dd = summary.drawdown;
  if (dd.amount > 0) {
    const double peak = static_cast<double>(dd.amount + balance_points_[dd.to_spin].y());
    const double trough = balance_points_[dd.to_spin].y();
    const auto from = static_cast<double>(dd.from_spin), to = static_cast<double>(dd.to_spin);
    ReplaceIfChanged(drawdown_span_->upperSeries(), {QPointF(from, peak), QPointF(to, peak)});
    ReplaceIfChanged(drawdown_span_->lowerSeries(), {QPointF(from, trough), QPointF(to, trough)});
  } else {
    ReplaceIfChanged(drawdown_span_->upperSeries(), {});
    ReplaceIfChanged(drawdown_span_->lowerSeries(), {});
  }
  ReplaceIfChanged(lowest_point_, {QPointF(static_cast<double>(summary.balance.lowest_spin),
                                           static_cast<double>(summary.balance.lowest))});
  ReplaceIfChanged(highest_point_, {QPointF(static_cast<double>(summary.balance.highest_spin),
                                            static_cast<double>(summary.balance.highest))});

  // The balance and level lines start at spin 0, the stake line at spin 1.
  // The result is named in its colour, as the wheel shows it (a rich text).
  const auto text = [this](bool stake_line) {
    return [this, stake_line](qsizetype index) {
      const qsizetype spin = stake_line ? index + 1 : index;
      if (spin == 0)
        return QCoreApplication::translate("SessionCharts", "До первого спина: баланс 0, счет 1");
      const tarvik::LedgerRow& row = (*rows_)[static_cast<size_t>(spin - 1)];
      if (stake_line) {
        return QCoreApplication::translate("SessionCharts",
                                           "Спин %1: результат %2, ставка %3, баланс %4, счет %5")
            .arg(NumberText(row.spin), ResultHtml(row.result), NumberText(row.stake),
                 NumberText(row.balance), NumberText(row.level));
      }
      return QCoreApplication::translate("SessionCharts",
                                         "Спин %1: результат %2, баланс %3, счет %4")
          .arg(NumberText(row.spin), ResultHtml(row.result), NumberText(row.balance),
               NumberText(row.level));
    };
  };
  balance_view_->SetPointing(&balance_points_, text(false));
  level_view_->SetPointing(&level_points_, text(false));
  stake_view_->SetPointing(&stake_points_, text(true));

  // A little room at both ends, so markers on the first or last spin show whole.
  const double last_spin = std::max<double>(1, static_cast<double>(rows.size()));
  const double room = std::max(0.25, last_spin / 100);
  full_low_ = -room;
  full_high_ = last_spin + room;
  following_ = true;
  for (SpinChartView* view : Views()) view->SetFullSpinRange(full_low_, full_high_);
  following_ = false;
  ShowLimit();  // fits the stake axis and draws the points of the spins shown
}

void SessionCharts::SetTableLimit(int64_t limit) {
  if (limit == table_limit_) return;
  table_limit_ = limit;
  if (rows_ != nullptr) ShowLimit();
}

void SessionCharts::ShowLimit() {
  first_past_limit_ = 0;
  for (const tarvik::LedgerRow& row : *rows_) {
    if (row.stake > table_limit_) {
      first_past_limit_ = row.spin;
      break;
    }
  }
  // The limit widens the axis only when it is near the stakes; far above,
  // it would flatten them, so the legend names it instead.
  const bool limit_on_axis = table_limit_ <= 3 * std::max<int64_t>(largest_stake_, 1);
  FitValues(
      stake_view_->ValueAxis(), static_cast<double>(lowest_stake_),
      static_cast<double>(limit_on_axis ? std::max(largest_stake_, table_limit_) : largest_stake_));
  QValueAxis* spins = stake_view_->SpinAxis();
  limit_line_->setName((limit_on_axis
                            ? QCoreApplication::translate("SessionCharts", "Лимит стола %1")
                            : QCoreApplication::translate("SessionCharts", "Лимит стола %1 (выше)"))
                           .arg(NumberText(table_limit_)));
  ReplaceIfChanged(limit_line_, {QPointF(full_low_, static_cast<double>(table_limit_)),
                                 QPointF(full_high_, static_cast<double>(table_limit_))});
  if (first_past_limit_ > 0) {
    past_limit_point_->setName(
        QCoreApplication::translate("SessionCharts", "Сверх лимита со спина %1")
            .arg(NumberText(first_past_limit_)));
    ReplaceIfChanged(past_limit_point_,
                     {stake_points_[static_cast<qsizetype>(first_past_limit_ - 1)]});
  } else {
    past_limit_point_->setName(
        QCoreApplication::translate("SessionCharts", "Сверх лимита: ни разу"));
    ReplaceIfChanged(past_limit_point_, {});
  }
  FollowSpinRange(spins->min(), spins->max());
}

void SessionCharts::FollowSpinRange(double low, double high) {
  if (following_) return;
  following_ = true;
  for (SpinChartView* view : Views()) {
    SetRangeAndStep(view->SpinAxis(), low, high, SpinStep(high - low));
  }
  following_ = false;
  ReplaceIfChanged(balance_line_, Shown(balance_points_, low, high));
  ReplaceIfChanged(level_line_, Shown(level_points_, low, high));
  ReplaceIfChanged(stake_line_, Shown(stake_points_, low, high));
}
