/*
 * Cuts each visible line, area and scatter series of a chart to the value-axis ranges it is drawn
 * against, and puts the points back afterwards. The constructor replaces a series' points only
 * when cutting changes them, keeping the originals in kept_. The destructor writes those originals
 * back. A series without both a horizontal and a vertical value axis is left as it is.
 */
#include "report_window/saving/plot_clip.h"

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

namespace {

// The ranges of the value axes a series is drawn against, as a rectangle
// in values (x the spins, y the figure); empty when it has no such axes.
QRectF ShownRange(QAbstractSeries* series) {
  QValueAxis* across = nullptr;
  QValueAxis* up = nullptr;
  for (QAbstractAxis* axis : series->attachedAxes()) {
    auto* values = qobject_cast<QValueAxis*>(axis);
    if (values == nullptr) continue;
    (axis->orientation() == Qt::Horizontal ? across : up) = values;
  }
  if (across == nullptr || up == nullptr) return {};
  return QRectF(QPointF(across->min(), up->min()), QPointF(across->max(), up->max()));
}

}  // namespace

QList<QPointF> PolylineInside(const QList<QPointF>& points, const QRectF& shown) {
  const double left = shown.left(), right = shown.right();
  QList<QPointF> inside;
  inside.reserve(points.size() + 2);
  for (qsizetype i = 0; i < points.size(); ++i) {
    const QPointF& point = points[i];
    if (i > 0) {
      // Where the segment from the point before crosses an end, in order.
      const QPointF& before = points[i - 1];
      for (const double edge : {left, right}) {
        // The product is negative only when the two points lie strictly on either side of the
        // edge. An end point lying on the edge is added by the range test below instead. Example:
        // before x=-2, point x=3, left edge 0: t=0.4, and the crossing is at y = before.y + 0.4 *
        // (point.y - before.y).
        if ((before.x() - edge) * (point.x() - edge) < 0) {
          const double t = (edge - before.x()) / (point.x() - before.x());
          inside.append(QPointF(edge, before.y() + t * (point.y() - before.y())));
        }
      }
    }
    if (point.x() >= left && point.x() <= right) inside.append(point);
  }
  // The y values are clamped rather than cut, so a stretch beyond the value range runs along the
  // plot's top or bottom edge. top() is the axis minimum here, because ShownRange builds the
  // rectangle from the minima to the maxima.
  for (QPointF& point : inside) point.setY(std::clamp(point.y(), shown.top(), shown.bottom()));
  return inside;
}

ClippedToPlot::ClippedToPlot(QChart* chart) {
  const auto cut = [this](QXYSeries* series, const QRectF& shown, bool scatter) {
    // An empty range, from a series without both value axes, leaves the series untouched.
    if (series == nullptr || shown.isEmpty()) return;
    const QList<QPointF> points = series->points();
    QList<QPointF> inside;
    if (scatter) {
      for (const QPointF& point : points) {
        if (shown.contains(point)) inside.append(point);
      }
    } else {
      inside = PolylineInside(points, shown);
    }
    // Only series whose points change are replaced and remembered, so the destructor restores just
    // those.
    if (inside == points) return;
    kept_.emplace_back(series, points);
    series->replace(inside);
  };
  for (QAbstractSeries* series : chart->series()) {
    if (!series->isVisible()) continue;
    const QRectF shown = ShownRange(series);
    if (auto* area = qobject_cast<QAreaSeries*>(series)) {
      cut(area->upperSeries(), shown, false);
      // Both bounding lines of an area are cut to the area's own axes, so the fill between them
      // stays inside the plot.
      cut(area->lowerSeries(), shown, false);
    } else if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
      cut(scatter, shown, true);
    } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
      cut(line, shown, false);
    }
  }
}

ClippedToPlot::~ClippedToPlot() {
  for (auto& [series, points] : kept_) series->replace(points);
}
