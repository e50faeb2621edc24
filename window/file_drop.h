// FileDropFilter: lets files be dropped anywhere on a window.
//
// Installed on a window and on every widget inside it at the time, it takes
// the drags that carry URLs before the widget under the cursor does (so an
// edit field does not paste the path), and accepts a drag only when its first
// URL is a local file that is not a folder. On the drop it reports that
// file's path through FileDropped; the other URLs are ignored.
//
// The filter is a child of the window and goes with it. Connect FileDropped
// with a queued connection when the receiver may open a modal box, so the
// drop has finished before the box shows.
#ifndef TARVIK_WINDOW_FILE_DROP_H_
#define TARVIK_WINDOW_FILE_DROP_H_

#include <QObject>
#include <QString>
#include <optional>

class QMimeData;
class QWidget;

// The local path of the first URL, unless there is none, it is not a local
// file, or it names a folder.
std::optional<QString> DroppedFile(const QMimeData* data);

class FileDropFilter : public QObject {
  Q_OBJECT

 public:
  // Makes `window` accept drops and filters it and all its widgets.
  explicit FileDropFilter(QWidget* window);

 signals:
  void FileDropped(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif  // TARVIK_WINDOW_FILE_DROP_H_
