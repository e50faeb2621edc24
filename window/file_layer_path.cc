/*
 * Converts between text and the file layer's bytes: UTF-8 on Windows, and QFile's local encoding
 * elsewhere. ShownPathExactly turns the text back into bytes and gives nothing when they differ
 * from the bytes it was given.
 */
#include "window/file_layer_path.h"

#include <QByteArray>
#include <QFile>

std::string FileLayerPath(const QString& text) {
#if defined(Q_OS_WIN)
  return text.toStdString();
#else
  return QFile::encodeName(text).toStdString();
#endif
}

QString ShownPath(const std::string& bytes) {
#if defined(Q_OS_WIN)
  return QString::fromStdString(bytes);
#else
  return QFile::decodeName(QByteArray::fromStdString(bytes));
#endif
}

std::optional<QString> ShownPathExactly(const std::string& bytes) {
  QString text = ShownPath(bytes);
#if !defined(Q_OS_WIN)
  if (FileLayerPath(text) != bytes) return std::nullopt;
#endif
  return text;
}
