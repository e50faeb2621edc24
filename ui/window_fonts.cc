/*
 * Keeps the window's four shared fonts, each built once on first use from the same family list: 11
 * pixels plain, 11 bold, 13 bold and 19 bold.
 */
#include "ui/window_fonts.h"

#include <QStringList>

namespace {

QFont SansFont(int pixel_height, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

}  // namespace

const QFont& FormFont() {
  static const QFont font = SansFont(11, false);
  return font;
}
const QFont& Bold8() {
  static const QFont font = SansFont(11, true);
  return font;
}
const QFont& Bold10() {
  static const QFont font = SansFont(13, true);
  return font;
}
const QFont& Bold14() {
  static const QFont font = SansFont(19, true);
  return font;
}
