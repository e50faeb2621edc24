/*
 * Keeps a list of layout items and places them in rows that wrap at the right edge. setGeometry
 * and heightForWidth both run Arrange, placing only in the first, so the height reported for a
 * width is the height the items then take. minimumSize and sizeHint are worked out from the items
 * directly: the widest shown item alone, and every shown item in one row.
 */
#include "report_window/common/flow_layout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

FlowLayout::FlowLayout(QWidget* parent, int horizontal_spacing, int vertical_spacing)
    : QLayout(parent),
      horizontal_spacing_(horizontal_spacing),
      vertical_spacing_(vertical_spacing) {}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  // Invalidating makes the owning widget's layouts ask for sizes and geometry again.
  invalidate();
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(index);
  invalidate();
  return item;
}

// A zero-height rect is enough, as Arrange reads only the width and margins when measuring.
int FlowLayout::heightForWidth(int width) const { return Arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  // The widest item alone in its row; the height is heightForWidth's.
  QSize least;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) least = least.expandedTo(item->minimumSize());
  }
  const QMargins margins = contentsMargins();
  return least + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
  // Every item in one row.
  int width = 0, height = 0, shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    width += hint.width();
    height = std::max(height, hint.height());
    ++shown;
  }
  width += std::max(0, shown - 1) * horizontal_spacing_;
  const QMargins margins = contentsMargins();
  return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  // Zero when the margins exceed the rect, so widths below are never negative.
  const int room = std::max(area.width(), 0);
  // Each shown item's width in its row: its preferred, never more than the
  // row, never less than its least.
  struct Placed {
    QLayoutItem* item;
    int width;
  };
  std::vector<std::vector<Placed>> rows(1);
  int x = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    // Room 100 with hint 150 and minimum 40 gives 100; room 30 gives 40, wider than the row.
    const int width =
        std::max(std::min(item->sizeHint().width(), room), item->minimumSize().width());
    // Wrapping only after a non-empty row keeps an item wider than the row alone in its own row
    // instead of leaving an empty one; x already holds the gap after the last item.
    if (!rows.back().empty() && x + width > room) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back({item, width});
    x += width + horizontal_spacing_;
  }
  int y = area.y();
  for (std::vector<Placed>& row : rows) {
    if (row.empty()) continue;
    // What the row leaves over goes to the items that ask to expand.
    int used = -horizontal_spacing_;
    int expanding = 0;
    for (const Placed& p : row) {
      used += p.width + horizontal_spacing_;
      if (p.item->expandingDirections() & Qt::Horizontal) ++expanding;
    }
    int spare = std::max(0, room - used);
    for (Placed& p : row) {
      if (expanding == 0 || !(p.item->expandingDirections() & Qt::Horizontal)) continue;
      // Each expander takes an equal part of what is still spare, so the remainder lands on later
      // ones: 10 spare over 3 gives 3, 3, 4.
      const int share = spare / expanding--;
      p.width += share;
      spare -= share;
    }
    int row_height = 0;
    for (const Placed& p : row) {
      // The row is as tall as its tallest item at its final width, and never below any item's
      // minimum height.
      const int height = p.item->hasHeightForWidth() ? p.item->heightForWidth(p.width)
                                                     : p.item->sizeHint().height();
      row_height = std::max(row_height, std::max(height, p.item->minimumSize().height()));
    }
    x = area.x();
    for (const Placed& p : row) {
      if (place) p.item->setGeometry(QRect(x, y, p.width, row_height));
      x += p.width + horizontal_spacing_;
    }
    y += row_height + vertical_spacing_;
  }
  // Drops the gap after the last row; the first row is empty only when no item is shown, giving
  // just the margins.
  const int content = rows.front().empty() ? 0 : y - vertical_spacing_ - area.y();
  const QMargins margins = contentsMargins();
  return margins.top() + content + margins.bottom();
}
