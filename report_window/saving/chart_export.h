// Pictures of a chart as it stands on screen, at its size on screen, for
// keeping: a PNG (at the screen's pixel density), an SVG document, or the
// SVG element alone for a page that embeds it. The pointer's marker and
// tooltip are taken away first, so a picture never holds them. Nothing here
// writes a file; the caller keeps the bytes.
#ifndef TARVIK_REPORT_WINDOW_SAVING_CHART_EXPORT_H_
#define TARVIK_REPORT_WINDOW_SAVING_CHART_EXPORT_H_

#include <QByteArray>
#include <QImage>
#include <QString>

class SpinChartView;

QImage ChartImage(SpinChartView* view);
QByteArray ChartPng(SpinChartView* view);
// A standalone SVG document whose <title> is `title`.
QByteArray ChartSvg(SpinChartView* view, const QString& title);
// The <svg> element of ChartSvg(), without the XML declaration, for HTML.
QByteArray ChartSvgElement(SpinChartView* view, const QString& title);

#endif  // TARVIK_REPORT_WINDOW_SAVING_CHART_EXPORT_H_
