/*
 * Builds a chart view whose bottom spin axis the user zooms and pans, and which marks and
 * describes the point under a resting pointer. Every change of the shown spins goes through
 * ShowSpins, which clamps the span and position to the range SetFullSpinRange stored, and drag,
 * wheel, keys and ResetZoom all end there. A move inside the plot restarts a single-shot timer;
 * when it fires, PointerRested turns the rest position into an index into the points SetPointing
 * gave and moves the marker and tooltip there. HidePointer stops that timer and clears both, and
 * runs on press, leave, zoom and context menu.
 */
#include "report_window/charts/spin_chart_view.h"

#include <QAction>
#include <QChart>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "report_window/charts/chart_frame.h"
#include "report_window/charts/round_ticks.h"
#include "report_window/common/figure_text.h"

namespace {

// One wheel notch or key press shows this share of the spins shown before.
constexpr double kZoomStep = 0.8;
// An arrow key moves the spins shown by this share of their span.
constexpr double kPanStep = 0.1;

// Whole-number labels in the report's fonts; addAxis hands the axis to the chart, which owns it
// from then on.
QValueAxis* AddAxis(QChart* chart, Qt::Alignment where, const QString& title) {
  auto* axis = new QValueAxis;
  axis->setLabelFormat(QStringLiteral("%.0f"));
  axis->setLabelsFont(ReportWindowFont());
  axis->setTitleText(title);
  axis->setTitleFont(ChartLegendFont());
  chart->addAxis(axis, where);
  return axis;
}

}  // namespace

SpinChartView::SpinChartView(const QString& name, const QString& value_title, QWidget* parent)
    : QChartView(new QChart, parent) {
  setObjectName(name);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setRenderHint(QPainter::Antialiasing, false);
  FrameChart(chart());
  spin_axis_ =
      AddAxis(chart(), Qt::AlignBottom, QCoreApplication::translate("SessionCharts", "Спин"));
  value_axis_ = AddAxis(chart(), Qt::AlignLeft, value_title);
  // Single-shot, so one rest shows one tooltip; start() on a running timer restarts it, so each
  // move pushes the tooltip back by kRestMs.
  rest_.setSingleShot(true);
  rest_.setInterval(kRestMs);
  connect(&rest_, &QTimer::timeout, this, &SpinChartView::PointerRested);
}

// Attached to both axes so its one point lands in chart coordinates like the line's; its legend
// markers are hidden so it takes no legend entry.
void SpinChartView::AddPointerMarker(const QColor& colour) {
  marker_ = new QScatterSeries;
  marker_->setColor(colour);
  marker_->setBorderColor(Qt::white);
  marker_->setMarkerSize(9);
  chart()->addSeries(marker_);
  marker_->attachAxis(spin_axis_);
  marker_->attachAxis(value_axis_);
  for (QLegendMarker* legend : chart()->legend()->markers(marker_)) legend->setVisible(false);
}

// Stopping the timer keeps a rest begun over the old points from indexing the new ones, and the
// marker is cleared because its point came from the old list.
void SpinChartView::SetPointing(const QList<QPointF>* points, PointText text) {
  points_ = points;
  text_ = std::move(text);
  rest_.stop();
  if (marker_ != nullptr) marker_->clear();
}

std::optional<QPointF> SpinChartView::PointerMarker() const {
  if (marker_ == nullptr || marker_->count() == 0) return std::nullopt;
  return marker_->at(0);
}

void SpinChartView::SetFullSpinRange(double low, double high) {
  full_low_ = low;
  // Keeps the full span at least 1, so ShowSpins never clamps into an empty range:
  // SetFullSpinRange(5, 5) shows [5, 6].
  full_high_ = std::max(high, low + 1);
  ResetZoom();
}

void SpinChartView::ShowSpins(double low, double high) {
  const double full = full_high_ - full_low_;
  // The least span falls below kLeastSpinSpan only when the whole range is shorter; with a full
  // range [0, 500], asking for [100, 104] gives a span of 10, so [100, 110].
  const double span = std::clamp(high - low, std::min(kLeastSpinSpan, full), full);
  // Slides the window back inside: asking for [495, 520] keeps span 25 and clamps low to 475,
  // showing [475, 500].
  low = std::clamp(low, full_low_, full_high_ - span);
  SetRangeAndStep(spin_axis_, low, low + span, SpinStep(span));
}

// Scales each side's distance from the anchor, so the anchor's spin stays under it: axis [0, 100],
// anchor 25, factor 0.8 gives [5, 85].
void SpinChartView::Zoom(double factor, double anchor) {
  const double low = spin_axis_->min(), high = spin_axis_->max();
  ShowSpins(anchor - (anchor - low) * factor, anchor + (high - anchor) * factor);
}

double SpinChartView::SpinAt(const QPointF& in_viewport) const {
  // Viewport to scene to chart values, keeping x; toPoint rounds to whole pixels first.
  return chart()->mapToValue(mapToScene(in_viewport.toPoint())).x();
}

bool SpinChartView::InPlot(const QPointF& in_viewport) const {
  return chart()->plotArea().contains(mapToScene(in_viewport.toPoint()));
}

void SpinChartView::mousePressEvent(QMouseEvent* event) {
  // Only a left press inside the plot starts a drag; other presses, and any outside the plot, go
  // to the base class.
  if (event->button() == Qt::LeftButton && InPlot(event->position())) {
    drag_from_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    HidePointer();
    event->accept();
    return;
  }
  QChartView::mousePressEvent(event);
}

void SpinChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (drag_from_ && event->button() == Qt::LeftButton) {
    drag_from_.reset();
    unsetCursor();
    event->accept();
    return;
  }
  QChartView::mouseReleaseEvent(event);
}

void SpinChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  if (drag_from_) {
    // The spin difference between the last and current pointer positions; dragging right gives a
    // negative value, so the window moves to lower spins and the line follows the pointer. Storing
    // the new position makes each move count once.
    const double moved = SpinAt(*drag_from_) - SpinAt(event->position());
    drag_from_ = event->position();
    ShowSpins(spin_axis_->min() + moved, spin_axis_->max() + moved);
    return;
  }
  if (points_ == nullptr || points_->isEmpty() || !InPlot(event->position())) {
    HidePointer();
    return;
  }
  // Every move inside the plot restarts the rest timer, so the tooltip waits for kRestMs without
  // movement.
  rest_at_ = event->position().toPoint();
  rest_.start();
}

void SpinChartView::PointerRested() {
  // The same checks as when the timer started, as the view may have changed while it ran.
  if (points_ == nullptr || points_->isEmpty() || !InPlot(rest_at_)) return;
  const double first = points_->front().x();
  // Relies on SetPointing's rule that points[i] sits at spin points[0].x() + i: with first 1 and
  // the pointer at spin 7.4, round(6.4) picks points[6]; beyond the line's ends the nearest end is
  // used.
  const auto index = static_cast<qsizetype>(std::clamp<double>(
      std::round(SpinAt(rest_at_) - first), 0, static_cast<double>(points_->size() - 1)));
  // Replacing with one point keeps the marker at zero or one point, which PointerMarker reads at
  // index 0.
  if (marker_ != nullptr) marker_->replace({(*points_)[index]});
  // Shown for as long as the pointer rests: it is hidden when the pointer
  // moves on or leaves, not by a timer while it is being read.
  QToolTip::showText(viewport()->mapToGlobal(rest_at_), text_(index), this, QRect(), kTooltipMs);
}

void SpinChartView::HidePointer() {
  rest_.stop();
  if (marker_ != nullptr && marker_->count() > 0) marker_->clear();
  QToolTip::hideText();
}

void SpinChartView::leaveEvent(QEvent* event) {
  QChartView::leaveEvent(event);
  HidePointer();
}

void SpinChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    ResetZoom();
    event->accept();
    return;
  }
  QChartView::mouseDoubleClickEvent(event);
}

void SpinChartView::wheelEvent(QWheelEvent* event) {
  // The plain wheel scrolls the report the chart sits in: a player scrolling
  // down the page must not find a chart zoomed under the pointer instead.
  if (!(event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  // 120 units of angleDelta make one notch, so one notch up gives factor 0.8 and one down 1.25; a
  // horizontal-only wheel gives zero notches and goes to the base class.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return QChartView::wheelEvent(event);
  const double anchor = InPlot(event->position()) ? SpinAt(event->position())
                                                  : (spin_axis_->min() + spin_axis_->max()) / 2;
  HidePointer();
  Zoom(std::pow(kZoomStep, notches), anchor);
  event->accept();
}

void SpinChartView::keyPressEvent(QKeyEvent* event) {
  // Both are taken from the axis before any change, so each key moves once from the current
  // window.
  const double middle = (spin_axis_->min() + spin_axis_->max()) / 2;
  const double step = (spin_axis_->max() - spin_axis_->min()) * kPanStep;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      Zoom(kZoomStep, middle);
      break;
    case Qt::Key_Minus:
      // 1 / 0.8 widens by 1.25; ShowSpins caps the result at the full range.
      Zoom(1 / kZoomStep, middle);
      break;
    case Qt::Key_Left:
      ShowSpins(spin_axis_->min() - step, spin_axis_->max() - step);
      break;
    case Qt::Key_Right:
      ShowSpins(spin_axis_->min() + step, spin_axis_->max() + step);
      break;
    case Qt::Key_Home:
    case Qt::Key_0:
      ResetZoom();
      break;
    default:
      // Keys not handled here go to the base class and are not accepted.
      return QChartView::keyPressEvent(event);
  }
  event->accept();
}

void SpinChartView::contextMenuEvent(QContextMenuEvent* event) {
  // With no actions the base class handles the event; otherwise exec blocks until the menu closes.
  if (menu_actions_.isEmpty()) return QChartView::contextMenuEvent(event);
  HidePointer();
  QMenu menu(this);
  menu.addActions(menu_actions_);
  menu.exec(event->globalPos());
}
