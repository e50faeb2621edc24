#include "window/chooser_activation.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>

ChooserActivation::ChooserActivation(QAbstractItemView* chooser)
    : QObject(chooser), chooser_(chooser) {
  // Not `activated`: on desktops set to open with one click it comes on a
  // single click, and the player could not choose without loading.
  connect(chooser, &QAbstractItemView::doubleClicked, this, &ChooserActivation::OpenRequested);
  chooser->installEventFilter(this);
}

bool ChooserActivation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
      if (!key->isAutoRepeat() && chooser_->selectionModel() != nullptr &&
          chooser_->selectionModel()->hasSelection()) {
        emit OpenRequested();
      }
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
