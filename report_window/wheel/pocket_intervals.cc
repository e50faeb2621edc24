#include "report_window/wheel/pocket_intervals.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBoxPlotSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLegend>
#include <QPainter>
#include <QPen>
#include <QValueAxis>
#include <algorithm>

namespace {

// A whisker's width, as a share of its pocket's bar slot.
constexpr double kWhiskerWidth = 0.25;

}  // namespace

// Draws the whiskers over the plot area, placed through the series' axes
// when painted, so a change of the axes' ranges or of the plot area needs
// only a repaint. As a box plot draws a box whose quartiles are both the
// estimate: a cap at each end, a stem between, the tick across at the
// estimate.
class WhiskersItem : public QGraphicsItem {
 public:
  WhiskersItem(QChart* chart, QAbstractSeries* placed_by, const QPen& pen)
      : QGraphicsItem(chart), chart_(chart), placed_by_(placed_by), pen_(pen) {
    tick_pen_ = pen;
    tick_pen_.setCapStyle(Qt::FlatCap);
    setAcceptedMouseButtons(Qt::NoButton);
    // Over the series, under the legend.
    setZValue(chart->legend()->zValue() - 0.5);
  }

  void Set(const PocketIntervals::Whiskers& whiskers) {
    if (whiskers == whiskers_) return;
    whiskers_ = whiskers;
    update();
  }
  const PocketIntervals::Whiskers& whiskers() const { return whiskers_; }

  // The plot area moved or was resized.
  void Relayout() {
    prepareGeometryChange();
    update();
  }

  QRectF boundingRect() const override {
    const double extra = pen_.widthF();
    return chart_->plotArea().adjusted(-extra, -extra - 1, extra, extra);
  }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->save();
    // The plot area and a pixel above it, so a whisker at the top grid line
    // is not cut.
    painter->setClipRect(chart_->plotArea().adjusted(0, -1, 0, 0));
    painter->setBrush(pen_.color());
    const double half_line = pen_.widthF() / 2;
    for (size_t i = 0; i < whiskers_.size(); ++i) {
      const Whisker& w = whiskers_[i];
      const double left_x = static_cast<double>(i) - kWhiskerWidth / 2;
      const QPointF high = chart_->mapToPosition(QPointF(left_x, w.high), placed_by_);
      const QPointF estimate_right =
          chart_->mapToPosition(QPointF(left_x + kWhiskerWidth, w.estimate), placed_by_);
      const double low = chart_->mapToPosition(QPointF(left_x, w.low), placed_by_).y();
      const double left = high.x(), right = estimate_right.x(), middle = (left + right) / 2;
      const double estimate = estimate_right.y();
      QPainterPath path;
      path.moveTo(left, high.y());
      path.lineTo(right, high.y());
      path.moveTo(middle, high.y());
      path.lineTo(middle, estimate);
      path.moveTo(left, low);
      path.lineTo(right, low);
      path.moveTo(middle, estimate);
      path.lineTo(middle, low);
      path.closeSubpath();
      painter->setPen(pen_);
      painter->drawPath(path);
      painter->drawRect(QRectF(QPointF(left, estimate), QPointF(right, estimate)));
      painter->setPen(tick_pen_);
      painter->drawLine(QLineF(left - half_line, estimate, right + half_line, estimate));
    }
    painter->restore();
  }

 private:
  using Whisker = PocketIntervals::Whisker;
  QChart* chart_;
  QAbstractSeries* placed_by_;
  QPen pen_, tick_pen_;
  PocketIntervals::Whiskers whiskers_{};
};

PocketIntervals::PocketIntervals(QChartView* wheel_chart, QObject* parent) : QObject(parent) {
  QChart* chart = wheel_chart->chart();
  // Apart from the bars' colours and the expected count's orange.
  const QColor colour(0x6a, 0x3d, 0x9a);
  QPen pen(colour);
  pen.setWidthF(1.5);
  legend_entry_ = new QBoxPlotSeries;
  legend_entry_->setName(tr("интервал числа выпадений"));
  legend_entry_->setPen(pen);
  legend_entry_->setBrush(colour);
  chart->addSeries(legend_entry_);
  for (QAbstractAxis* axis : chart->axes()) legend_entry_->attachAxis(axis);
  legend_entry_->setVisible(false);
  // Placed as the bars are, through the bars' own series.
  QAbstractSeries* bars = legend_entry_;
  for (QAbstractSeries* series : chart->series()) {
    if (qobject_cast<QAbstractBarSeries*>(series) != nullptr) bars = series;
  }
  item_ = new WhiskersItem(chart, bars, pen);
  item_->setVisible(false);
  connect(chart, &QChart::plotAreaChanged, this, [this] { item_->Relayout(); });
  // A range the chart changes moves every whisker.
  for (QAbstractAxis* axis : chart->axes()) {
    if (auto* values = qobject_cast<QValueAxis*>(axis)) {
      connect(values, &QValueAxis::rangeChanged, this, [this] { item_->update(); });
    } else if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
      connect(categories, &QBarCategoryAxis::rangeChanged, this, [this] { item_->update(); });
    }
  }
}

void PocketIntervals::Show(const tarvik::MonitorReport& r) {
  const bool any = r.spins > 0 && r.wheel == tarvik::Wheel::SingleZero;
  if (legend_entry_->isVisible() != any) legend_entry_->setVisible(any);
  if (item_->isVisible() != any) item_->setVisible(any);
  if (!any) return;
  const double n = static_cast<double>(r.spins);
  Whiskers whiskers{};
  for (size_t c = 0; c < r.cells.size(); ++c) {
    if (r.cells[c].family != tarvik::CellFamily::kPocket) continue;
    const auto place =
        std::find(tarvik::kWheelOrder.begin(), tarvik::kWheelOrder.end(), r.cells[c].index) -
        tarvik::kWheelOrder.begin();
    const tarvik::CellFigures& f = r.figures[c];
    whiskers[static_cast<size_t>(place)] = {n * f.chance.low, n * f.estimate, n * f.chance.high};
  }
  item_->Set(whiskers);
}

bool PocketIntervals::Shown() const { return item_->isVisible(); }

const PocketIntervals::Whiskers& PocketIntervals::Drawn() const { return item_->whiskers(); }
