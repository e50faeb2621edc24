// BalanceBandSeries: the band a fair wheel gives the session's system on the
// balance chart (tarvik::BalanceBand): the 5th to 95th percentile as a pale
// area and the median as a thin dashed line, drawn behind the balance line
// so a player sees where the session left the band, and which way.
//
// The series belong to the chart given at construction, which must outlive
// this object; an empty band hides them.
#ifndef TARVIK_REPORT_WINDOW_CHARTS_BALANCE_BAND_SERIES_H_
#define TARVIK_REPORT_WINDOW_CHARTS_BALANCE_BAND_SERIES_H_

#include "analysis/luck/luck.h"

class QAreaSeries;
class QChart;
class QLineSeries;
class QValueAxis;

class BalanceBandSeries {
 public:
  // Add it before the balance line, so that the line is drawn over it.
  BalanceBandSeries(QChart* chart, QValueAxis* spins, QValueAxis* values);

  void Show(const tarvik::BalanceBand& band);

 private:
  QLineSeries* high_ = nullptr;  // owned by area_
  QLineSeries* low_ = nullptr;   // owned by area_
  QAreaSeries* area_ = nullptr;
  QLineSeries* median_ = nullptr;
};

#endif  // TARVIK_REPORT_WINDOW_CHARTS_BALANCE_BAND_SERIES_H_
