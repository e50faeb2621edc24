// SelectableLabel: a label whose text the mouse can select and copy, as
// Qt::TextSelectableByMouse gives, with the text control behind that made
// only when the pointer first comes over the label.
//
// A selectable QLabel keeps a text control and a text document of its own,
// several KiB each; the report shows about a hundred figures, so the ones
// nobody points at would hold close to a MiB for nothing. Before the pointer
// comes over it the label paints and measures as a selectable one does (a
// test holds the size hints equal), and once it has, it stays selectable.
// Nothing needs to outlive the label.
#ifndef TARVIK_REPORT_WINDOW_COMMON_SELECTABLE_LABEL_H_
#define TARVIK_REPORT_WINDOW_COMMON_SELECTABLE_LABEL_H_

#include <QLabel>

#include "report_window/module_export.h"

class TARVIK_REPORT_MODULE_API SelectableLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Whether the text control has been made yet.
  bool Selectable() const { return textInteractionFlags().testFlag(Qt::TextSelectableByMouse); }

 protected:
  void enterEvent(QEnterEvent* event) override;
  // Until then, paints its text through a text document of the moment, as
  // the text control would, so nothing moves when it comes.
  void paintEvent(QPaintEvent* event) override;
};

#endif  // TARVIK_REPORT_WINDOW_COMMON_SELECTABLE_LABEL_H_
