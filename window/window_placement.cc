#include "window/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

// The frame around the client area: as the window system reports it once the
// window is shown, else the thickness given and the style's title bar.
QMargins FrameMargins(const QWidget* window, int thickness) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  if (frame != client) {
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
  }
  const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return {thickness, thickness + title, thickness, thickness};
}

}  // namespace

QPoint PlaceWithin(const QRect& frame, const QRect& available) {
  if (!available.isValid()) return frame.topLeft();
  // Right and bottom first, so a window larger than the area keeps its top
  // left corner (and its title bar) on the screen.
  const int x =
      std::max(available.left(),
               std::min(frame.left(), available.left() + available.width() - frame.width()));
  const int y =
      std::max(available.top(),
               std::min(frame.top(), available.top() + available.height() - frame.height()));
  return {x, y};
}

void MoveOnScreen(QWidget* window, const QPoint& wanted, const QSize& size, int frame_thickness) {
  const QScreen* screen = QGuiApplication::screenAt(wanted);
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    window->move(wanted);
    return;
  }
  const QMargins margins = FrameMargins(window, frame_thickness);
  const QRect frame(wanted, size.grownBy(margins));
  window->move(PlaceWithin(frame, screen->availableGeometry()));
}
