// Where a window of the main window's opens: beside it, never over it when
// the screen has room beside, and never larger than the screen's free area.
// The report and the spin pad both open by this rule.
//
// The wanted size fits on the main window's right: there; else on its left:
// there. Else the side with more room takes the window, narrowed to that
// room, as long as the room is at least the window's least width (it
// scrolls what does not fit); a window that must not narrow gives its whole
// width as the least. Else below the main window, where the height fits.
// Only when none of these has room does it overlap the main window, as near
// its right as the screen allows. The top edge follows the main window's
// (below it: its bottom's), moved up as far as the height needs.
//
// The window's frame is not known before it is shown, so room is left for
// one (kFrameAllowance). PlaceBeside is pure geometry, so it is tested with
// a table of screens.
#ifndef TARVIK_WINDOW_BESIDE_PLACEMENT_H_
#define TARVIK_WINDOW_BESIDE_PLACEMENT_H_

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct BesidePlacement {
  QPoint position;  // of the frame's top left corner, as QWidget::move takes it
  QSize size;       // of the window inside its frame, as QWidget::resize takes it
};

inline constexpr int kBesideGap = 8;        // between the two windows
inline constexpr int kFrameAllowance = 40;  // a frame's width twice, its height once

// main_frame: the main window's frame; available: the screen's free area.
BesidePlacement PlaceBeside(const QRect& main_frame, const QRect& available, const QSize& wanted,
                            int least_width);

// Moves `window`, not shown yet, beside `main_window` on the main window's
// screen, for a window of the `wanted` size, and returns the size it should
// have there (narrowed, or cut to the screen). With no screen known it goes
// on the main window's right at the size wanted.
QSize MoveBeside(QWidget* window, const QWidget* main_window, const QSize& wanted, int least_width);

#endif  // TARVIK_WINDOW_BESIDE_PLACEMENT_H_
