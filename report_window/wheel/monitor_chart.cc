#include "report_window/wheel/monitor_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QList>
#include <QLogValueAxis>
#include <QPointF>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <span>

#include "report_window/charts/chart_frame.h"
#include "report_window/common/figure_text.h"

namespace {

constexpr double kLowest = 1e-4, kHighest = 1e30;
// More than two points a column of the widest chart is more than it can show.
constexpr size_t kColumns = 600;

// The history's lowest and highest log e-value in each of `columns` runs of
// spins, in spin order, from the start (spin 0, log e-value 0) on.
QList<QPointF> LogEnvelope(std::span<const double> log_e, size_t columns) {
  QList<QPointF> kept;
  const size_t n = log_e.size() + 1;
  const auto value = [&](size_t spin) { return spin == 0 ? 0.0 : log_e[spin - 1]; };
  const auto point = [&](size_t spin) { return QPointF(static_cast<double>(spin), value(spin)); };
  const size_t per_column = (n + columns - 1) / columns;
  const size_t most = 2 * columns + 1;
  kept.reserve(static_cast<qsizetype>(most));
  for (size_t first = 0; first < n; first += per_column) {
    const size_t end = std::min(n, first + per_column);
    size_t low = first, high = first;
    for (size_t i = first + 1; i < end; ++i) {
      if (value(i) < value(low)) low = i;
      if (value(i) > value(high)) high = i;
    }
    kept.append(point(std::min(low, high)));
    if (low != high) kept.append(point(std::max(low, high)));
  }
  if (kept.back().x() != static_cast<double>(n - 1)) kept.append(point(n - 1));
  return kept;
}

double Drawn(double log_e) { return std::clamp(std::exp(log_e), kLowest, kHighest); }

// A power of ten at or below the value, and one at or above it.
double DecadeBelow(double value) { return std::pow(10.0, std::floor(std::log10(value))); }
double DecadeAbove(double value) { return std::pow(10.0, std::ceil(std::log10(value))); }

}  // namespace

MonitorChart::MonitorChart(double alpha, QWidget* parent)
    : QChartView(new QChart, parent), alpha_(alpha) {
  setObjectName(QStringLiteral("MonitorChart"));
  setRenderHint(QPainter::Antialiasing, false);
  QChart* chart = this->chart();
  FrameChart(chart);

  spins_axis_ = new QValueAxis;
  spins_axis_->setLabelFormat(QStringLiteral("%.0f"));
  spins_axis_->setLabelsFont(ReportWindowFont());
  spins_axis_->setTitleText(tr("Спин"));
  spins_axis_->setTitleFont(ReportWindowFont());
  chart->addAxis(spins_axis_, Qt::AlignBottom);
  // The series are drawn on a log axis, whose labels a printf format writes
  // ("1e+06"); its decades are named by an axis of their own beside it,
  // without an exponent.
  e_axis_ = new QLogValueAxis;
  e_axis_->setBase(10);
  e_axis_->setLabelsVisible(false);
  e_axis_->setLineVisible(false);
  chart->addAxis(e_axis_, Qt::AlignLeft);
  decades_ = new QCategoryAxis;
  decades_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  decades_->setGridLineVisible(false);
  decades_->setLabelsFont(ReportWindowFont());
  decades_->setTitleText(tr("E-значение"));
  decades_->setTitleFont(ReportWindowFont());
  chart->addAxis(decades_, Qt::AlignLeft);

  level_ = new QLineSeries(this);
  level_->setName(tr("тревога, 1/α"));
  QPen dashed(QColor(0xc0, 0x00, 0x00));
  dashed.setWidthF(1.5);
  dashed.setStyle(Qt::DashLine);
  level_->setPen(dashed);
  e_values_ = new QLineSeries(this);
  e_values_->setName(tr("e-значение"));
  QPen line(QColor(0x1f, 0x4e, 0x9a));
  line.setWidthF(1.5);
  e_values_->setPen(line);
  alarm_ = new QScatterSeries(this);
  alarm_->setName(tr("тревога"));
  alarm_->setMarkerSize(9);
  alarm_->setColor(QColor(0xc0, 0x00, 0x00));
  for (QAbstractSeries* series :
       std::initializer_list<QAbstractSeries*>{level_, e_values_, alarm_}) {
    chart->addSeries(series);
    series->attachAxis(spins_axis_);
    series->attachAxis(e_axis_);
  }
  Show({}, 0, std::nullopt);
}

QString MonitorChart::DecadeText(int power) {
  if (power < -3 || power > 5) return QStringLiteral("10^%1").arg(power);
  if (power >= 0) return NumberText(static_cast<int64_t>(std::llround(std::pow(10.0, power))));
  return DecimalText(std::pow(10.0, power), -power);
}

void MonitorChart::ShowDecades(double low, double high) {
  for (const QString& label : decades_->categoriesLabels()) decades_->remove(label);
  decades_->setRange(low, high);
  decades_->setStartValue(low);
  // Every decade when few, every second or third when the span is wide.
  const int first = static_cast<int>(std::ceil(low - 1e-6));
  const int last = static_cast<int>(std::floor(high + 1e-6));
  const int step = std::max(1, (last - first + 9) / 10);
  // Multiples of the step, so 1 (10^0) is always named.
  const int from = static_cast<int>(std::ceil(static_cast<double>(first) / step)) * step;
  for (int power = from; power <= last; power += step) decades_->append(DecadeText(power), power);
}

qsizetype MonitorChart::Points() const { return e_values_->count(); }  // the start included

void MonitorChart::Show(std::span<const double> log_e, size_t kept,
                        std::optional<int64_t> alarm_spin) {
  // The series holds the start, 1 before the first spin, and a point a spin.
  const bool thin = log_e.size() + 1 > 2 * kColumns;
  // A thinned line holds no run of spins to keep: it is drawn again whole.
  if (thin || thinned_) {
    if (!thin) e_values_->clear();
    kept = 0;
  }
  const auto count = static_cast<size_t>(e_values_->count());
  const size_t shown = count > 0 ? count - 1 : 0;
  kept = std::min({kept, shown, log_e.size()});
  // The axes first: a series redraws whenever its axes change.
  if (kept < shown || kept == 0) {
    lowest_ = highest_ = 1;
    for (size_t i = 0; i < kept; ++i) {
      lowest_ = std::min(lowest_, Drawn(log_e[i]));
      highest_ = std::max(highest_, Drawn(log_e[i]));
    }
  }
  for (size_t i = kept; i < log_e.size(); ++i) {
    lowest_ = std::min(lowest_, Drawn(log_e[i]));
    highest_ = std::max(highest_, Drawn(log_e[i]));
  }
  const double level = 1 / alpha_;
  // A hair beyond the decades, so that rounding keeps their labels in range.
  const double bottom = DecadeBelow(std::min(lowest_, 0.1)) * (1 - 1e-9);
  const double top = DecadeAbove(std::max(highest_, level) * 5) * (1 + 1e-9);
  if (e_axis_->min() != bottom || e_axis_->max() != top) {
    e_axis_->setRange(bottom, top);
    ShowDecades(std::log10(bottom), std::log10(top));
  }
  const double last = std::max<double>(10, static_cast<double>(log_e.size()));
  if (spins_axis_->min() != 0 || spins_axis_->max() != last) spins_axis_->setRange(0, last);

  if (thin) {
    // A long watch is drawn as each column's lowest and highest value, so a
    // spin costs the same redraw after ten thousand spins as after a thousand.
    QList<QPointF> points = LogEnvelope(log_e, kColumns);
    for (QPointF& point : points) point.setY(point.x() == 0 ? 1.0 : Drawn(point.y()));
    e_values_->replace(points);
  } else if (log_e.empty()) {
    if (count > 0) e_values_->clear();
  } else {
    if (kept < shown) {
      e_values_->removePoints(static_cast<int>(kept + 1), static_cast<int>(shown - kept));
    }
    QList<QPointF> points;
    const size_t added = log_e.size() - kept + 1;
    points.reserve(static_cast<qsizetype>(added));
    if (count == 0) points.append(QPointF(0, 1));
    for (size_t i = kept; i < log_e.size(); ++i) {
      points.append(QPointF(static_cast<double>(i + 1), Drawn(log_e[i])));
    }
    if (count == 0) {
      e_values_->replace(points);
    } else if (!points.isEmpty()) {
      e_values_->append(points);
    }
  }
  thinned_ = thin;
  const QList<QPointF> across = {QPointF(0, level), QPointF(last, level)};
  if (level_->points() != across) level_->replace(across);
  QList<QPointF> alarm;
  if (alarm_spin && *alarm_spin <= static_cast<int64_t>(log_e.size())) {
    alarm.append(QPointF(static_cast<double>(*alarm_spin),
                         Drawn(log_e[static_cast<size_t>(*alarm_spin - 1)])));
  }
  if (alarm_->points() != alarm) alarm_->replace(alarm);
}
