#include "ui/file_list.h"

#include <QDir>

QStringList ListResultFiles(const QString& folder) {
  // Without QDir::System, FIFOs, sockets, devices and broken links stay out;
  // without QDir::Hidden, so do dot files.
  return QDir(folder).entryList({QStringLiteral("*.txt*")}, QDir::Files,
                                QDir::Name | QDir::IgnoreCase);
}

QString FullFilePath(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}
