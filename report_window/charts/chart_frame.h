// FrameChart: the look every chart of the report shares, set in one place:
// the legend on top in the legends' face, no margins, square corners. A
// legend entry shortened for want of room ("медиа…", on a narrow report at
// scale 2) shows its whole name as a tooltip.
#ifndef TARVIK_REPORT_WINDOW_CHARTS_CHART_FRAME_H_
#define TARVIK_REPORT_WINDOW_CHARTS_CHART_FRAME_H_

#include <QChart>
#include <QLegend>
#include <QMargins>

#include "report_window/common/figure_text.h"

inline void FrameChart(QChart* chart) {
  chart->legend()->setAlignment(Qt::AlignTop);
  chart->legend()->setFont(ChartLegendFont());
  chart->legend()->setShowToolTips(true);
  chart->setMargins(QMargins(0, 0, 0, 0));
  chart->setBackgroundRoundness(0);
}

#endif  // TARVIK_REPORT_WINDOW_CHARTS_CHART_FRAME_H_
