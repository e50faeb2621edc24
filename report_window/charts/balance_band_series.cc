/*
 * Shows a fair wheel's percentile band and median on a chart and refills them from each
 * BalanceBand. The constructor builds an area series between high and low lines, plus a dashed
 * median, and attaches both to the two axes. Show rebuilds all three point lists, replaces them
 * whole, and hides the series and their legend markers when the band has no spins.
 */
#include "report_window/charts/balance_band_series.h"

#include <QAreaSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

BalanceBandSeries::BalanceBandSeries(QChart* chart, QValueAxis* spins, QValueAxis* values) {
  high_ = new QLineSeries;
  low_ = new QLineSeries;
  // high_ and low_ are never added to the chart themselves; only the area draws them.
  area_ = new QAreaSeries(high_, low_);
  // Short, so the legend keeps every entry whole in a narrow report; the
  // luck box and the README say what the band is of.
  area_->setName(QCoreApplication::translate("BalanceBandSeries", "5–95 %"));
  area_->setColor(QColor(0x1f, 0x4e, 0x9a, 40));
  area_->setBorderColor(QColor(0x1f, 0x4e, 0x9a, 90));
  median_ = new QLineSeries;
  median_->setName(QCoreApplication::translate("BalanceBandSeries", "медиана"));
  QPen dashed(QColor(0x1f, 0x4e, 0x9a, 150));
  dashed.setStyle(Qt::DashLine);
  dashed.setWidthF(1);
  median_->setPen(dashed);
  for (QAbstractSeries* series :
       {static_cast<QAbstractSeries*>(area_), static_cast<QAbstractSeries*>(median_)}) {
    chart->addSeries(series);
    series->attachAxis(spins);
    series->attachAxis(values);
  }
  // Starting with an empty band leaves the series hidden until a band with spins arrives.
  Show({});
}

void BalanceBandSeries::Show(const tarvik::BalanceBand& band) {
  QList<QPointF> high, low, median;
  if (!band.spins.empty()) {
    // The band starts where every session does: balance 0 before spin 1.
    high.append(QPointF(0, 0));
    low.append(QPointF(0, 0));
    median.append(QPointF(0, 0));
  }
  // band.high, low and median are read at every index of band.spins, so each must be at least that
  // long.
  for (size_t i = 0; i < band.spins.size(); ++i) {
    const auto spin = static_cast<double>(band.spins[i]);
    high.append(QPointF(spin, static_cast<double>(band.high[i])));
    low.append(QPointF(spin, static_cast<double>(band.low[i])));
    median.append(QPointF(spin, static_cast<double>(band.median[i])));
  }
  high_->replace(high);
  low_->replace(low);
  median_->replace(median);
  const bool shown = !band.spins.empty();
  area_->setVisible(shown);
  median_->setVisible(shown);
  // Legend markers are hidden too, or an empty band would still leave its entries in the legend.
  if (QChart* chart = area_->chart()) {
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(area_), static_cast<QAbstractSeries*>(median_)}) {
      for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(shown);
    }
  }
}
