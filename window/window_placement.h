// Where a window goes on the screen: at the place it asks for when the whole
// window fits the screen's free area there, otherwise moved just enough to
// fit (to the free area's top left corner when it is larger than the area).
// At a scale of 2 on a 1366 x 768 screen the main window's designed place
// (364, 173) would leave most of it off the screen.
//
// Before a window is first shown its frame is not known; the window system's
// frame is then taken as `kFrameThickness` on each side and a title bar of
// the style's height above.
#ifndef TARVIK_WINDOW_WINDOW_PLACEMENT_H_
#define TARVIK_WINDOW_WINDOW_PLACEMENT_H_

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// The top left corner for a window whose frame is `frame` (placed where it
// asks to be) within `available`.
QPoint PlaceWithin(const QRect& frame, const QRect& available);

// Moves a top-level window (its frame's top left corner) to `wanted`, or as
// near as keeps it whole on its screen, at the client size `size` (given, as
// a window just resized may not report its new size yet). `frame_thickness`
// is the frame's width on each side where the window system has not told it.
void MoveOnScreen(QWidget* window, const QPoint& wanted, const QSize& size, int frame_thickness);

#endif  // TARVIK_WINDOW_WINDOW_PLACEMENT_H_
