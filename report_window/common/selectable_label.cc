/*
 * Makes the label selectable when the pointer first enters. Until then it paints plain text
 * itself, through a throwaway QTextDocument laid out like the text control's, so nothing shifts
 * when selection starts.
 */
#include "report_window/common/selectable_label.h"

#include <QAbstractTextDocumentLayout>
#include <QEnterEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

void SelectableLabel::enterEvent(QEnterEvent* event) {
  // Before any press or menu can reach it: the pointer always enters first.
  if (!Selectable()) setTextInteractionFlags(Qt::TextSelectableByMouse);
  QLabel::enterEvent(event);
}

void SelectableLabel::paintEvent(QPaintEvent* event) {
  // QLabel paints in four cases: once the label is selectable, or when the text is empty, rich or
  // indented. Only plain text that is not yet selectable is drawn by hand below.
  if (Selectable() || text().isEmpty() || textFormat() == Qt::RichText || indent() > 0) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  QRect area = contentsRect();
  area.adjust(margin(), margin(), -margin(), -margin());
  // Laid out as the control lays its document out: no margin, the label's
  // alignment and wrapping, centred vertically by hand.
  QTextDocument document;
  document.setUndoRedoEnabled(false);
  document.setDefaultFont(font());
  document.setPlainText(text());
  QTextOption option = document.defaultTextOption();
  option.setAlignment(alignment());
  option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
  document.setDefaultTextOption(option);
  QTextFrameFormat frame = document.rootFrame()->frameFormat();
  frame.setMargin(0);
  document.rootFrame()->setFrameFormat(frame);
  document.setTextWidth(area.width());
  const qreal height = document.documentLayout()->documentSize().height();
  qreal top = 0;
  if (alignment() & Qt::AlignVCenter) {
    // For example, a 40-pixel area holding a 16-pixel document starts it 12 pixels down; text
    // taller than the area starts at the top.
    top = std::max((area.height() - height) / 2, qreal{0});
  } else if (alignment() & Qt::AlignBottom) {
    top = std::max(area.height() - height, qreal{0});
  }
  const QRectF laid(area.x(), area.y() + top, area.width(), area.height());
  painter.translate(laid.topLeft());
  // The clip is the update rectangle moved into the document's coordinates, so only the damaged
  // part is drawn.
  const QRectF clip = event->rect().toRectF().translated(-laid.topLeft());
  painter.setClipRect(clip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  // The label's foreground role, not the palette's Text entry, colours the text.
  context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
  context.clip = clip;
  document.documentLayout()->draw(&painter, context);
}
