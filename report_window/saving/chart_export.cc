/*
 * Renders a SpinChartView into PNG or SVG bytes in memory, hiding the pointer before each drawing.
 * ChartPng encodes the widget grab that ChartImage takes. ChartSvgElement trims ChartSvg's output
 * to start at its <svg> tag.
 */
#include "report_window/saving/chart_export.h"

#include <QBuffer>
#include <QChart>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

#include "report_window/charts/spin_chart_view.h"
#include "report_window/saving/plot_clip.h"

QImage ChartImage(SpinChartView* view) {
  view->HidePointer();
  return view->grab().toImage();
}

QByteArray ChartPng(SpinChartView* view) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ChartImage(view).save(&buffer, "PNG");
  return bytes;
}

QByteArray ChartSvg(SpinChartView* view, const QString& title) {
  view->HidePointer();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // The size and the view box both take the viewport's pixel size, so one SVG unit is one screen
  // pixel.
  const QSize size = view->viewport()->size();
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(title);
  svg.setResolution(view->logicalDpiX());
  {
    // The generator drops the plot's clipping: the series are cut to it.
    const ClippedToPlot clipped(view->chart());
    QPainter painter(&svg);
    view->render(&painter, QRectF(QPointF(0, 0), size), view->viewport()->rect());
    painter.end();
  }
  return bytes;
}

QByteArray ChartSvgElement(SpinChartView* view, const QString& title) {
  QByteArray svg = ChartSvg(view, title);
  const qsizetype start = svg.indexOf("<svg");
  // If no "<svg" tag is found, the document is returned whole.
  return start < 0 ? svg : svg.mid(start);
}
