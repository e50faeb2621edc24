// WrappingLegend: a chart's legend as a row of entries under the chart that
// wraps as words do, so every entry keeps its whole name however narrow the
// report is (a chart's own legend shortens names it has no room for, as
// "треу…" with eight systems at scale 2). Each entry is a short line in its
// series' pen colour and the series' name; an entry shows while its series
// is visible. Entries() are the name labels, each inside the entry it
// names.
//
// The series are read, not owned: they must outlive the legend, or be
// removed with their chart, the legend's sibling, as a page deletes both.
#ifndef TARVIK_REPORT_WINDOW_CHARTS_WRAPPING_LEGEND_H_
#define TARVIK_REPORT_WINDOW_CHARTS_WRAPPING_LEGEND_H_

#include <QList>
#include <QWidget>

class QLabel;
class QLineSeries;

class WrappingLegend : public QWidget {
  Q_OBJECT

 public:
  explicit WrappingLegend(QWidget* parent = nullptr);

  // Adds an entry for `series`, after those added before.
  void Add(QLineSeries* series);

  // The entries' labels, in the order added (for the tests).
  QList<QLabel*> Entries() const { return entries_; }

 private:
  QList<QLabel*> entries_;
};

#endif  // TARVIK_REPORT_WINDOW_CHARTS_WRAPPING_LEGEND_H_
