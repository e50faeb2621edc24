/*
 * Shapes the executable path into the error box's title and turns a tarvik::Failure into the box's
 * text.
 */
#include "window/application_title.h"

QString ApplicationTitle(const QString& executable_path) {
  QString name = executable_path.mid(executable_path.lastIndexOf(QLatin1Char('/')) + 1);
  // For example, "/opt/TARVIK.bin" becomes "TARVIK" here and "Tarvik" on return.
  name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const tarvik::Failure& failure) {
  return QString::fromStdString(tarvik::FailureText(failure));
}
