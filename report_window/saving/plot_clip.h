// ClippedToPlot: a chart's series cut to what its plot shows, while it is
// drawn for an SVG. Qt's SVG generator drops the clipping the chart sets
// around its plot, so a band or a line wider than the axes' ranges (the
// band of a fair wheel runs off the balance chart's axis; a zoomed chart's
// lines run past its ends) would be drawn over the axes and the labels.
// For as long as the object lives, each line's points are cut at the
// spin axis' ends and held within the value axis' range (an area between
// two lines is then the part of it inside the plot), and points of a
// scatter outside the plot are left out; the points are put back when it
// goes. The chart must outlive it, and nothing else may change the series
// meanwhile.
#ifndef TARVIK_REPORT_WINDOW_SAVING_PLOT_CLIP_H_
#define TARVIK_REPORT_WINDOW_SAVING_PLOT_CLIP_H_

#include <QList>
#include <QPointF>
#include <QRectF>
#include <utility>
#include <vector>

#include "report_window/module_export.h"

class QChart;
class QXYSeries;

// The polyline through `points` (in increasing x) inside `shown`: cut at its
// left and right edges, its values held between its bottom and top.
TARVIK_REPORT_MODULE_API QList<QPointF> PolylineInside(const QList<QPointF>& points,
                                                       const QRectF& shown);

class ClippedToPlot {
 public:
  explicit ClippedToPlot(QChart* chart);
  ~ClippedToPlot();
  ClippedToPlot(const ClippedToPlot&) = delete;
  ClippedToPlot& operator=(const ClippedToPlot&) = delete;

 private:
  std::vector<std::pair<QXYSeries*, QList<QPointF>>> kept_;  // the series' own points
};

#endif  // TARVIK_REPORT_WINDOW_SAVING_PLOT_CLIP_H_
