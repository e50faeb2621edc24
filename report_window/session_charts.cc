#include "report_window/session_charts.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "report_window/balance_band_series.h"
#include "report_window/figure_text.h"

namespace {

QPen LinePen(const QColor& colour, qreal width) {
  QPen pen(colour);
  pen.setWidthF(width);
  return pen;
}

// A round step (1, 2 or 5 times a power of ten, at least 1) that cuts a
// span into about `parts` parts.
double RoundStep(double span, int parts) {
  const double raw = std::max(1.0, span / parts);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double scaled = raw / power;
  return (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * power;
}

// Ticks at round values counted from 0, so labels read 2500, 5000, ...
void SetRoundTicks(QValueAxis* axis, double step) {
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
}

// Shows [low, high] widened to round ticks, with room for the markers.
void FitValues(QValueAxis* axis, double low, double high) {
  const double step = RoundStep(high - low, 5);
  SetRoundTicks(axis, step);
  double bottom = std::floor(low / step) * step;
  double top = std::ceil(high / step) * step;
  if (bottom == low) bottom -= step / 2;
  if (top == high) top += step / 2;
  axis->setRange(bottom, top);
}

// At most this many columns of points go to a chart: one per two pixels of
// its plot area at the window's size, with a column's lowest and highest
// point that still draws every peak; few enough that a redraw stays cheap (a
// line series strokes its whole outline again on every change).
constexpr qsizetype kColumns = 400;

// The points as a chart of kColumns columns shows them: each run of spins
// that falls into one column keeps its lowest and highest point, in spin
// order, so every peak and trough still shows. Short sessions pass whole.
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

}  // namespace

// A chart of one session figure over the spins, which names what lies under
// the pointer.
class SpinChartView : public QChartView {
 public:
  SpinChartView(const char* name, QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QLatin1String(name));
    setMouseTracking(true);
    chart()->legend()->setAlignment(Qt::AlignTop);
    chart()->legend()->setFont(ChartLegendFont());
    chart()->setMargins(QMargins(0, 0, 0, 0));
    chart()->setBackgroundRoundness(0);
  }

  // The rows the pointer reads, and a series on the chart's axes, by which
  // the pointer's place turns into a spin.
  void SetRows(const std::vector<tarvik::LedgerRow>* rows, QLineSeries* axes_series) {
    rows_ = rows;
    axes_series_ = axes_series;
  }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override {
    QChartView::mouseMoveEvent(event);
    const QPointF at = mapToScene(event->position().toPoint());
    if (rows_ == nullptr || axes_series_ == nullptr || !chart()->plotArea().contains(at)) {
      QToolTip::hideText();
      return;
    }
    const double x = chart()->mapToValue(at, axes_series_).x();
    const auto spin = static_cast<qsizetype>(std::clamp<double>(std::round(x), 0, rows_->size()));
    QToolTip::showText(event->globalPosition().toPoint(), PointText(spin), this);
  }

 private:
  QString PointText(qsizetype spin) const {
    if (spin == 0)
      return QCoreApplication::translate("SessionCharts", "До первого спина: баланс 0, счет 1");
    const tarvik::LedgerRow& row = (*rows_)[static_cast<size_t>(spin - 1)];
    return QCoreApplication::translate("SessionCharts", "Спин %1: результат %2, баланс %3, счет %4")
        .arg(NumberText(row.spin), NumberText(row.result), NumberText(row.balance),
             NumberText(row.level));
  }

  const std::vector<tarvik::LedgerRow>* rows_ = nullptr;
  QLineSeries* axes_series_ = nullptr;
};

SessionCharts::SessionCharts(QWidget* parent) : QWidget(parent) {
  BuildBalanceChart();
  BuildLevelChart();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(balance_view_, 3);
  layout->addWidget(level_view_, 2);
  for (SpinChartView* view : {balance_view_, level_view_}) {
    connect(view->chart(), &QChart::plotAreaChanged, this, &SessionCharts::AlignPlotAreas);
  }
}

SessionCharts::~SessionCharts() = default;

void SessionCharts::ShowBand(const tarvik::BalanceBand& band) {
  band_->Show(band);
  if (band.spins.empty()) return;
  // The axis widens for the band by at most half the balance's own span on
  // each side, so the balance line keeps half the chart's height however
  // wide a fair wheel spreads the system; a band wider still runs off it.
  const double shown_low = balance_value_axis_->min(), shown_high = balance_value_axis_->max();
  const double reach = (shown_high - shown_low) / 2;
  const double low = std::max(
      shown_low - reach, static_cast<double>(*std::min_element(band.low.begin(), band.low.end())));
  const double high =
      std::min(shown_high + reach,
               static_cast<double>(*std::max_element(band.high.begin(), band.high.end())));
  if (low < shown_low || high > shown_high) {
    FitValues(balance_value_axis_, std::min(low, shown_low), std::max(high, shown_high));
  }
}

void SessionCharts::AlignPlotAreas() {
  // Each chart places its plot area after its value labels; the narrower
  // labels get the difference as an extra left margin, so the spin axes line
  // up. Settles in one step: a margin only changes when the labels do.
  QChart* charts[] = {balance_view_->chart(), level_view_->chart()};
  qreal natural[2], widest = 0;
  for (int i = 0; i < 2; ++i) {
    natural[i] = charts[i]->plotArea().left() - charts[i]->margins().left();
    widest = std::max(widest, natural[i]);
  }
  for (int i = 0; i < 2; ++i) {
    const int extra = qRound(widest - natural[i]);
    if (charts[i]->margins().left() != extra) charts[i]->setMargins(QMargins(extra, 0, 0, 0));
  }
}

namespace {

QValueAxis* AddAxis(QChart* chart, Qt::Alignment where) {
  auto* axis = new QValueAxis;
  axis->setLabelFormat(QStringLiteral("%.0f"));
  axis->setLabelsFont(ReportWindowFont());
  chart->addAxis(axis, where);
  return axis;
}

template <typename Series>
Series* AddSeries(QChart* chart, const QString& name, QValueAxis* x, QValueAxis* y) {
  auto* series = new Series;
  series->setName(name);
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  return series;
}

}  // namespace

void SessionCharts::BuildBalanceChart() {
  balance_view_ = new SpinChartView("BalanceChart", this);
  QChart* chart = balance_view_->chart();
  balance_spin_axis_ = AddAxis(chart, Qt::AlignBottom);
  balance_value_axis_ = AddAxis(chart, Qt::AlignLeft);
  QValueAxis* const x = balance_spin_axis_;
  QValueAxis* const y = balance_value_axis_;
  band_ = std::make_unique<BalanceBandSeries>(chart, x, y);
  balance_line_ = AddSeries<QLineSeries>(chart, tr("Баланс"), x, y);
  balance_line_->setPen(LinePen(QColor(0x1f, 0x4e, 0x9a), 1));
  drawdown_line_ = AddSeries<QLineSeries>(chart, tr("Наибольшая просадка"), x, y);
  drawdown_line_->setPen(LinePen(QColor(0xe0, 0x6c, 0x00), 3));
  lowest_point_ = AddSeries<QScatterSeries>(chart, tr("Минимум"), x, y);
  lowest_point_->setColor(QColor(0xc0, 0x10, 0x10));
  lowest_point_->setMarkerSize(10);
  highest_point_ = AddSeries<QScatterSeries>(chart, tr("Максимум"), x, y);
  highest_point_->setColor(QColor(0x10, 0x90, 0x30));
  highest_point_->setMarkerSize(10);
  balance_view_->SetRows(nullptr, balance_line_);
}

void SessionCharts::BuildLevelChart() {
  level_view_ = new SpinChartView("LevelChart", this);
  QChart* chart = level_view_->chart();
  level_spin_axis_ = AddAxis(chart, Qt::AlignBottom);
  level_value_axis_ = AddAxis(chart, Qt::AlignLeft);
  level_line_ = AddSeries<QLineSeries>(chart, tr("Счет"), level_spin_axis_, level_value_axis_);
  level_line_->setPen(LinePen(QColor(0x50, 0x50, 0x50), 1));
}

void SessionCharts::Show(const std::vector<tarvik::LedgerRow>& rows,
                         const tarvik::SessionSummary& summary) {
  // Spin 0 is the start: balance 0, level 1.
  QList<QPointF> balance, level;
  balance.reserve(static_cast<qsizetype>(rows.size()) + 1);
  level.reserve(static_cast<qsizetype>(rows.size()) + 1);
  balance.append(QPointF(0, 0));
  level.append(QPointF(0, 1));
  for (const tarvik::LedgerRow& row : rows) {
    balance.append(QPointF(row.spin, static_cast<double>(row.balance)));
    level.append(QPointF(row.spin, row.level));
  }
  // The axes first: a series redraws whenever its axes change.
  const double last_spin = std::max<double>(1, static_cast<double>(rows.size()));
  // A little room at both ends, so markers on the first or last spin show whole.
  const double room = std::max(0.25, last_spin / 100);
  for (QValueAxis* spins : {balance_spin_axis_, level_spin_axis_}) {
    SetRoundTicks(spins, RoundStep(last_spin, 8));
    spins->setRange(-room, last_spin + room);
  }
  FitValues(balance_value_axis_, summary.balance.lowest, summary.balance.highest);
  FitValues(level_value_axis_, summary.level.lowest, summary.level.highest);

  const auto& dd = summary.drawdown;
  drawdown_line_->replace(dd.amount > 0
                              ? Envelope(balance.mid(dd.from_spin, dd.to_spin - dd.from_spin + 1))
                              : QList<QPointF>{});
  balance_line_->replace(Envelope(balance));
  level_line_->replace(Envelope(level));
  lowest_point_->replace({QPointF(summary.balance.lowest_spin, summary.balance.lowest)});
  highest_point_->replace({QPointF(summary.balance.highest_spin, summary.balance.highest)});
  balance_view_->SetRows(&rows, balance_line_);
  level_view_->SetRows(&rows, level_line_);
}
