// FlowLayout: lays its items out left to right, each at its preferred size,
// and starts a new row wherever the next one would pass the right edge, as
// words wrap in a paragraph. Its least width is its widest item's, so a
// narrow window gets more rows rather than a sideways scroll bar; the height
// follows the width (heightForWidth), which a resizable QScrollArea and the
// layouts above it ask for.
//
// Rows keep the items' order; the items of a row share its top edge and its
// height. What a row leaves over on the right goes, in equal shares, to its
// items whose size policy expands horizontally. The layout owns its items (and deletes them with
// itself), not the widgets in them: those belong to the widget the layout
// is set on, as with any Qt layout.
#ifndef TARVIK_REPORT_WINDOW_COMMON_FLOW_LAYOUT_H_
#define TARVIK_REPORT_WINDOW_COMMON_FLOW_LAYOUT_H_

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int horizontal_spacing, int vertical_spacing);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items inside `rect` (only measures when `place` is false) and
  // returns the height they take.
  int Arrange(const QRect& rect, bool place) const;

  QList<QLayoutItem*> items_;
  int horizontal_spacing_;
  int vertical_spacing_;
};

#endif  // TARVIK_REPORT_WINDOW_COMMON_FLOW_LAYOUT_H_
