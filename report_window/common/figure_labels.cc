/*
 * Makes the report's labels with their fonts; the figure label is a SelectableLabel subclass whose
 * size hints are widened to at least the width of a sample figure text, without fixing a width
 * that would cut longer text.
 */
#include "report_window/common/figure_labels.h"

#include <QLabel>
#include <algorithm>

#include "report_window/common/figure_text.h"
#include "report_window/common/selectable_label.h"

namespace {

// A fixed minimum width would override the text's own, so the room is
// added to the size hints instead.
class FigureText : public SelectableLabel {
 public:
  using SelectableLabel::SelectableLabel;
  QSize minimumSizeHint() const override { return Widened(QLabel::minimumSizeHint()); }
  QSize sizeHint() const override { return Widened(QLabel::sizeHint()); }

 private:
  // Keeps the larger of Qt's width and the sample text's advance plus a margin on each side; the
  // height is left as Qt gives it.
  QSize Widened(QSize size) const {
    size.setWidth(std::max(
        size.width(), fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) + 2 * margin()));
    return size;
  }
};

}  // namespace

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(HeadingFont());
  return label;
}

QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(CaptionFont());
  return label;
}

QLabel* FigureLabel(const QString& name, QWidget* parent) {
  auto* label = new FigureText(parent);
  label->setObjectName(name);
  label->setFont(FigureFont());
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}
