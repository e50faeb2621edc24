/*
 * Works out where a secondary window opens next to the main window and at what size, from plain
 * rectangles, then moves a widget there. PlaceBeside tries the right side, the left side, the
 * roomier side narrowed, below, and last an overlap on the right. It then clamps the top so the
 * frame's bottom stays on screen.
 */
#include "window/beside_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

BesidePlacement PlaceBeside(const QRect& main_frame, const QRect& available, const QSize& wanted,
                            int least_width) {
  // What the frame adds to the window's size.
  constexpr int kFrameWidth = kFrameAllowance / 2;
  constexpr int kFrameHeight = kFrameAllowance;
  // Never larger than the free area less the frame allowance: a wanted width of 900 on an 800-wide
  // area gives 760.
  int width = std::min(wanted.width(), available.width() - kFrameAllowance);
  const int height = std::min(wanted.height(), available.height() - kFrameAllowance);
  // The widest window that fits on each side, and the lowest top that keeps
  // the frame's bottom on the screen.
  const int right_room = available.right() - (main_frame.right() + kBesideGap) - kFrameWidth;
  const int left_room = main_frame.left() - kBesideGap - kFrameWidth - available.left();
  const int lowest_top = available.bottom() - (height + kFrameHeight);
  const auto on_right = [&] { return main_frame.right() + kBesideGap; };
  const auto on_left = [&] { return main_frame.left() - kBesideGap - (width + kFrameWidth); };
  const auto on_screen = [&](int x) {
    return std::max(available.left(), std::min(x, available.right() - (width + kFrameWidth)));
  };
  int x = 0;
  int top = main_frame.top();
  // With 751 of room, a 600-wide window goes on the right at x 508.
  if (width <= right_room) {
    x = on_right();
  } else if (width <= left_room) {
    x = on_left();
  } else if (std::max(right_room, left_room) >= least_width) {
    width = std::max(right_room, left_room);
    x = right_room >= left_room ? on_right() : on_left();
  } else if (main_frame.bottom() + kBesideGap <= lowest_top) {
    x = on_screen(main_frame.left());
    top = main_frame.bottom() + kBesideGap;
  } else {
    x = on_screen(on_right());
  }
  // Keeps the top between the area's top and lowest_top, so a tall window rises instead of running
  // off the bottom.
  const int y = std::max(available.top(), std::min(top, lowest_top));
  return {QPoint(x, y), QSize(width, height)};
}

QSize MoveBeside(QWidget* window, const QWidget* main_window, const QSize& wanted,
                 int least_width) {
  const QRect main = main_window->frameGeometry();
  const QScreen* screen = main_window->screen();
  // With no screen, or an invalid free area, the window goes on the right at the wanted size.
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  if (!room.isValid()) {
    window->move(main.right() + kBesideGap, main.top());
    return wanted;
  }
  const BesidePlacement place = PlaceBeside(main, room, wanted, least_width);
  window->move(place.position);
  return place.size;
}
