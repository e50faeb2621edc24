#include "window/application_title.h"

#include "core/in_out_error.h"

QString ApplicationTitle(const QString& executable_path) {
  QString name = executable_path.mid(executable_path.lastIndexOf(QLatin1Char('/')) + 1);
  name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString& message) {
  // In UTF-8 a character past ASCII ends in a byte above ".", as it should.
  return QString::fromStdString(tarvik::WithClosingStop(message.toStdString()));
}
