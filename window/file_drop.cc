/*
 * DroppedFile keeps the first URL of a drag only when it is a local path that is not a folder.
 * FileDropFilter applies that test to drag enter, move and drop events on the window and its
 * widgets. Any drag carrying URLs is consumed there, and only the drop emits FileDropped.
 */
#include "window/file_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

std::optional<QString> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QUrl first = data->urls().value(0);
  if (!first.isLocalFile()) return std::nullopt;
  const QString path = first.toLocalFile();
  // An empty local path and a folder are both refused.
  if (path.isEmpty() || QFileInfo(path).isDir()) return std::nullopt;
  return path;
}

FileDropFilter::FileDropFilter(QWidget* window) : QObject(window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  // Only the widgets that exist now are filtered; widgets added later are not.
  for (QWidget* widget : window->findChildren<QWidget*>()) widget->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      // Drag enter and drag move both derive from QDropEvent.
      auto* drop = static_cast<QDropEvent*>(event);
      // Drags without URLs, such as plain text, go on to the widget.
      if (!drop->mimeData()->hasUrls()) return QObject::eventFilter(watched, event);
      const std::optional<QString> file = DroppedFile(drop->mimeData());
      if (!file) {
        drop->ignore();
        // Returning true even on refusal keeps the widget under the cursor from taking a folder or
        // remote URL.
        return true;
      }
      drop->acceptProposedAction();
      if (event->type() == QEvent::Drop) emit FileDropped(*file);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
