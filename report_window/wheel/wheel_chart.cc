#include "report_window/wheel/wheel_chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>

#include "core/progression.h"
#include "report_window/charts/chart_frame.h"
#include "report_window/common/figure_text.h"

namespace {

// Indexed as the colour sets: red, black, zero.
size_t ColourIndex(int pocket) {
  switch (tarvik::ClassifyResult(pocket)) {
    case tarvik::ResultColour::Red:
      return 0;
    case tarvik::ResultColour::Black:
      return 1;
    case tarvik::ResultColour::Zero:
      break;
  }
  return 2;
}

// A round step (1, 2 or 5 times a power of ten, at least 1) that cuts a
// span into about `parts` parts.
double RoundStep(double span, int parts) {
  const double raw = std::max(1.0, span / parts);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double scaled = raw / power;
  return (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * power;
}

// A horizontal line across every bar: the bars of categories 0 to 36 sit
// from -0.5 to 36.5 on the category axis.
QList<QPointF> Across(double y) {
  return {QPointF(-0.5, y), QPointF(tarvik::kWheelPockets - 0.5, y)};
}

// Replaces the series' points unless they are those it holds already: a
// replace redraws the series even when nothing changed.
void ReplaceIfChanged(QXYSeries* series, const QList<QPointF>& points) {
  if (series->count() == points.size() && series->points() == points) return;
  series->replace(points);
}

// The cache of bands stays small however many counts a session passes through.
constexpr size_t kBandsKept = 1024;

}  // namespace

QColor PocketColour(int pocket) {
  static const std::array<QColor, 3> colours = {QColor(0xc0, 0x00, 0x00), QColor(0x00, 0x00, 0x00),
                                                QColor(0x00, 0x80, 0x00)};
  return colours[ColourIndex(pocket)];
}

std::pair<int64_t, int64_t> FairPocketBand(int64_t spins) {
  if (spins <= 0) return {0, 0};
  // Each end is a percentile as statistics defines it for a count, the
  // smallest k with P(X <= k) >= q, which is Boost's quantile rounded up.
  // (Its default rounds the lower end down, a count wider than it need be.)
  using RoundUp = boost::math::policies::policy<
      boost::math::policies::discrete_quantile<boost::math::policies::integer_round_up>>;
  const boost::math::binomial_distribution<double, RoundUp> fair(static_cast<double>(spins),
                                                                 1.0 / tarvik::kWheelPockets);
  return {std::llround(boost::math::quantile(fair, 0.025)),
          std::llround(boost::math::quantile(fair, 0.975))};
}

WheelChart::WheelChart(QWidget* parent) : QChartView(new QChart, parent) {
  setObjectName(QStringLiteral("WheelChart"));
  setRenderHint(QPainter::Antialiasing, false);
  QChart* chart = this->chart();
  FrameChart(chart);

  auto* pockets_axis = new QBarCategoryAxis;
  QStringList numbers;
  for (const int pocket : tarvik::kWheelOrder) numbers << QString::number(pocket);
  pockets_axis->setCategories(numbers);
  pockets_axis->setLabelsFont(ReportWindowFont());
  // Upright, a label takes a bar's width only in its font's height, so all
  // 37 stand apart down to the report's least width; level, two digits
  // would run together and Qt Charts would drop or elide some of them.
  pockets_axis->setLabelsAngle(-90);
  pockets_axis->setTruncateLabels(false);
  pockets_axis->setTitleText(tr("Номер, в порядке на колесе"));
  pockets_axis->setTitleFont(ReportWindowFont());
  chart->addAxis(pockets_axis, Qt::AlignBottom);
  count_axis_ = new QValueAxis;
  count_axis_->setLabelFormat(QStringLiteral("%.0f"));
  count_axis_->setLabelsFont(ReportWindowFont());
  count_axis_->setTitleText(tr("Выпадений"));
  count_axis_->setTitleFont(ReportWindowFont());
  count_axis_->setTickType(QValueAxis::TicksDynamic);
  count_axis_->setTickAnchor(0);
  chart->addAxis(count_axis_, Qt::AlignLeft);

  // The band first, so the bars are drawn over it.
  band_low_ = new QLineSeries(this);
  band_high_ = new QLineSeries(this);
  band_ = new QAreaSeries(band_high_, band_low_);
  band_->setName(tr("95 % честного колеса"));
  band_->setColor(QColor(0x1f, 0x4e, 0x9a, 0x40));
  QPen band_edge(QColor(0x1f, 0x4e, 0x9a));
  band_edge.setWidthF(1);
  band_->setPen(band_edge);
  chart->addSeries(band_);

  auto* bars = new QStackedBarSeries;
  bars->setBarWidth(0.8);
  const std::array<QString, 3> names = {tr("красные"), tr("чёрные"), tr("зеро")};
  const std::array<int, 3> example_pockets = {1, 2, 0};  // one pocket of each colour
  for (size_t c = 0; c < colour_sets_.size(); ++c) {
    colour_sets_[c] = new QBarSet(names[c]);
    colour_sets_[c]->setColor(PocketColour(example_pockets[c]));
    colour_sets_[c]->setBorderColor(PocketColour(example_pockets[c]));
    for (int i = 0; i < tarvik::kWheelPockets; ++i) colour_sets_[c]->append(0);
    bars->append(colour_sets_[c]);
  }
  chart->addSeries(bars);

  expected_ = new QLineSeries;
  expected_->setName(tr("ожидается, n / 37"));
  QPen dashed(QColor(0xe0, 0x6c, 0x00));
  dashed.setWidthF(1.5);
  dashed.setStyle(Qt::DashLine);
  expected_->setPen(dashed);
  chart->addSeries(expected_);

  for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{band_, bars, expected_}) {
    series->attachAxis(pockets_axis);
    series->attachAxis(count_axis_);
  }
  Show({}, 0);
}

void WheelChart::Show(const std::array<int64_t, tarvik::kWheelPockets>& pockets, int64_t spins) {
  auto band = bands_.find(spins);
  if (band == bands_.end()) {
    if (bands_.size() >= kBandsKept) bands_.clear();
    band = bands_.emplace(spins, FairPocketBand(spins)).first;
  }
  const auto [low, high] = band->second;
  const double expected = static_cast<double>(spins) / tarvik::kWheelPockets;
  int64_t most = high;
  for (const int64_t count : pockets) most = std::max(most, count);
  // The axis first: a series redraws whenever its axes change.
  const double step = RoundStep(static_cast<double>(most), 5);
  const double top = std::max(step, std::ceil(static_cast<double>(most) * 1.08 / step) * step);
  if (count_axis_->tickInterval() != step) count_axis_->setTickInterval(step);
  if (count_axis_->min() != 0 || count_axis_->max() != top) count_axis_->setRange(0, top);

  for (int i = 0; i < tarvik::kWheelPockets; ++i) {
    const int pocket = tarvik::kWheelOrder[static_cast<size_t>(i)];
    const size_t colour = ColourIndex(pocket);
    for (size_t c = 0; c < colour_sets_.size(); ++c) {
      const double value =
          c == colour ? static_cast<double>(pockets[static_cast<size_t>(pocket)]) : 0;
      if (colour_sets_[c]->at(i) != value) colour_sets_[c]->replace(i, value);
    }
  }
  ReplaceIfChanged(band_low_, spins > 0 ? Across(static_cast<double>(low)) : QList<QPointF>{});
  ReplaceIfChanged(band_high_, spins > 0 ? Across(static_cast<double>(high)) : QList<QPointF>{});
  ReplaceIfChanged(expected_, spins > 0 ? Across(expected) : QList<QPointF>{});
}
