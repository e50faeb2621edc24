/*
 * Builds a legend of entries laid out by a FlowLayout, each a small widget holding a drawn line
 * swatch and its series' name. Each entry's visibility is kept in step with its series through
 * visibleChanged.
 */
#include "report_window/charts/wrapping_legend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>

#include "report_window/common/figure_text.h"
#include "report_window/common/flow_layout.h"

namespace {

// A short thick line in the series' colour, as the chart draws the series.
QPixmap LineSwatch(const QColor& colour, int height, qreal scale) {
  // Twice as wide as tall, drawn in device pixels with the ratio set so it shows sharp at its
  // logical size: height 13 at scale 2 gives a 52 by 26 pixmap shown as 26 by 13.
  const QSize size(2 * height, height);
  QPixmap swatch(size * scale);
  swatch.setDevicePixelRatio(scale);
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  QPen pen(colour);
  pen.setWidthF(3);
  painter.setPen(pen);
  painter.drawLine(QPointF(1, height / 2.0), QPointF(size.width() - 1, height / 2.0));
  return swatch;
}

}  // namespace

WrappingLegend::WrappingLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WrappingLegend"));
  // 14 px between entries and 2 px between rows; the constructor sets it on this widget.
  auto* flow = new FlowLayout(this, 14, 2);
  flow->setContentsMargins(0, 0, 0, 0);
}

void WrappingLegend::Add(QLineSeries* series) {
  // The line and its name in one item, so a wrapped row never parts them.
  auto* entry = new QWidget(this);
  auto* swatch = new QLabel(entry);
  auto* name = new QLabel(series->name(), entry);
  name->setObjectName(QStringLiteral("LegendEntry"));
  name->setFont(ChartLegendFont());
  swatch->setPixmap(
      LineSwatch(series->pen().color(), name->fontMetrics().height(), devicePixelRatioF()));
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(swatch);
  row->addWidget(name);
  layout()->addWidget(entry);
  entries_.append(name);
  entry->setVisible(series->isVisible());
  connect(series, &QLineSeries::visibleChanged, entry,
          [entry, series] { entry->setVisible(series->isVisible()); });
}
