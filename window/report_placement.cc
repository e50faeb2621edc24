/*
 * Computes where the report window goes and how large it is, from the main window's frame, the
 * screen's free area, the wanted size and the least width, using geometry only and touching no
 * window.
 */
#include "window/report_placement.h"

#include <algorithm>

ReportPlacement PlaceReport(const QRect& main_frame, const QRect& available, const QSize& wanted,
                            int least_width) {
  // What the frame adds to the window's size.
  constexpr int kFrameWidth = kFrameAllowance / 2;
  constexpr int kFrameHeight = kFrameAllowance;
  // Size is first capped to the free area less the frame allowance: a free area 1000 wide and a
  // wanted width of 1200 give width 960.
  int width = std::min(wanted.width(), available.width() - kFrameAllowance);
  const int height = std::min(wanted.height(), available.height() - kFrameAllowance);
  // The widest window that fits on each side.
  const int right_room = available.right() - (main_frame.right() + kReportGap) - kFrameWidth;
  const int left_room = main_frame.left() - kReportGap - kFrameWidth - available.left();
  const auto on_right = [&] { return main_frame.right() + kReportGap; };
  const auto on_left = [&] { return main_frame.left() - kReportGap - (width + kFrameWidth); };
  int x = 0;
  if (width <= right_room) {
    x = on_right();
  } else if (width <= left_room) {
    x = on_left();
  } else if (std::max(right_room, left_room) >= least_width) {
    width = std::max(right_room, left_room);
    x = right_room >= left_room ? on_right() : on_left();
  } else {
    // Neither side has least_width to spare: the report starts just right of the main window,
    // pulled left so its frame ends at the screen's right edge, but never past the screen's left
    // edge.
    x = std::max(available.left(), std::min(on_right(), available.right() - (width + kFrameWidth)));
  }
  const int y = std::max(available.top(),
                         std::min(main_frame.top(), available.bottom() - (height + kFrameHeight)));
  return {QPoint(x, y), QSize(width, height)};
}
