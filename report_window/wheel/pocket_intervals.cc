#include "report_window/wheel/pocket_intervals.h"

#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QChart>
#include <QChartView>

#include "analysis/fairness/fairness.h"

PocketIntervals::PocketIntervals(QChartView* wheel_chart, QObject* parent) : QObject(parent) {
  QChart* chart = wheel_chart->chart();
  series_ = new QBoxPlotSeries;
  series_->setName(tr("интервал числа выпадений"));
  series_->setBoxWidth(0.25);
  // Apart from the bars' colours and the expected count's orange.
  const QColor colour(0x6a, 0x3d, 0x9a);
  QPen pen(colour);
  pen.setWidthF(1.5);
  series_->setPen(pen);
  series_->setBrush(colour);
  for (int i = 0; i < tarvik::kWheelPockets; ++i) {
    auto* set = new QBoxSet(0, 0, 0, 0, 0);
    sets_.push_back(set);
    series_->append(set);
  }
  chart->addSeries(series_);
  for (QAbstractAxis* axis : chart->axes()) series_->attachAxis(axis);
  series_->setVisible(false);
}

void PocketIntervals::Show(const tarvik::MonitorReport& r) {
  const bool any = r.spins > 0 && r.wheel == tarvik::Wheel::SingleZero;
  if (series_->isVisible() != any) series_->setVisible(any);
  if (!any) return;
  const double n = static_cast<double>(r.spins);
  for (size_t c = 0; c < r.cells.size(); ++c) {
    if (r.cells[c].family != tarvik::CellFamily::kPocket) continue;
    const auto place =
        std::find(tarvik::kWheelOrder.begin(), tarvik::kWheelOrder.end(), r.cells[c].index) -
        tarvik::kWheelOrder.begin();
    QBoxSet* set = sets_[static_cast<size_t>(place)];
    const tarvik::CellFigures& f = r.figures[c];
    const double values[] = {n * f.chance.low, n * f.estimate, n * f.estimate, n * f.estimate,
                             n * f.chance.high};
    for (int k = 0; k < 5; ++k) {
      if (set->at(k) != values[k]) set->setValue(k, values[k]);
    }
  }
}
