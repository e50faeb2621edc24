#include "window/command_line.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> FileToOpen(const QStringList& arguments) {
  if (arguments.size() < 2) return std::nullopt;
  return QFileInfo(arguments.at(1)).absoluteFilePath();
}

void EnterFolderOf(const QString& file) { QDir::setCurrent(QFileInfo(file).absolutePath()); }
