// SpinChartView: a chart of one session figure over the spins, with titled
// axes ("Спин" and the figure's own), that a player can read and move about:
//
// - the wheel with Ctrl held zooms the spin axis around the pointer (the
//   plain wheel is left to the report, which scrolls), a drag with the left
//   button pans it, "+", "-", the arrows and Home do the same from the
//   keyboard, a double click shows every spin again;
// - when the pointer rests on the plot, a marker sits on the line at the
//   spin under it and a tooltip names what happened there, for as long as
//   the pointer rests;
// - the context menu offers whatever actions SetMenuActions() gave it.
//
// Only the spin axis moves; it stays inside the range SetFullSpinRange()
// gave, and at least kLeastSpinSpan wide. Other views follow through the
// axis' rangeChanged signal (SessionCharts ties them together). The points
// and the text function given to SetPointing() are read while pointing, so
// they must outlive the next SetPointing() call or the view.
#ifndef TARVIK_REPORT_WINDOW_CHARTS_SPIN_CHART_VIEW_H_
#define TARVIK_REPORT_WINDOW_CHARTS_SPIN_CHART_VIEW_H_

#include <QChartView>
#include <QList>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <optional>

#include "report_window/module_export.h"

class QAction;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

class TARVIK_REPORT_MODULE_API SpinChartView : public QChartView {
  Q_OBJECT

 public:
  // The fewest spins a zoom shows.
  static constexpr double kLeastSpinSpan = 10;
  // How long the pointer rests before the tooltip shows, in milliseconds.
  static constexpr int kRestMs = 120;
  // How long a tooltip may stay while the pointer rests: an hour, that is
  // until the pointer moves.
  static constexpr int kTooltipMs = 3600 * 1000;

  using PointText = std::function<QString(qsizetype index)>;

  // name: the object name; value_title: the value axis' title.
  SpinChartView(const QString& name, const QString& value_title, QWidget* parent);

  QValueAxis* SpinAxis() const { return spin_axis_; }
  QValueAxis* ValueAxis() const { return value_axis_; }

  // Adds the pointer's marker; called once, after every other series, so
  // it is drawn on top.
  void AddPointerMarker(const QColor& colour);

  // points[i] is the line's point for spin points[0].x() + i; text(i) names it.
  void SetPointing(const QList<QPointF>* points, PointText text);

  // The whole range the spin axis may show; shows it.
  void SetFullSpinRange(double low, double high);
  // Shows [low, high] of the spins, kept inside the full range.
  void ShowSpins(double low, double high);
  void ResetZoom() { ShowSpins(full_low_, full_high_); }

  void SetMenuActions(const QList<QAction*>& actions) { menu_actions_ = actions; }

  // Takes the pointer's marker and tooltip away (before a picture is taken).
  void HidePointer();

  // For tests: the marker's point, when it is shown.
  std::optional<QPointF> PointerMarker() const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Zoom(double factor, double anchor);
  double SpinAt(const QPointF& in_viewport) const;
  bool InPlot(const QPointF& in_viewport) const;
  void PointerRested();

  QValueAxis* spin_axis_ = nullptr;
  QValueAxis* value_axis_ = nullptr;
  QScatterSeries* marker_ = nullptr;
  const QList<QPointF>* points_ = nullptr;
  PointText text_;
  double full_low_ = 0, full_high_ = 1;
  QTimer rest_;
  QPoint rest_at_;                    // in the viewport
  std::optional<QPointF> drag_from_;  // in the viewport
  QList<QAction*> menu_actions_;
};

#endif  // TARVIK_REPORT_WINDOW_CHARTS_SPIN_CHART_VIEW_H_
