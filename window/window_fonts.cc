#include "window/window_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of the faces that is installed, looked up once. Naming an absent
// family first (as "MS Sans Serif" is on most systems) has Qt search
// fontconfig's substitutes and fallbacks for it as the fonts are loaded:
// about 6 % of the instructions of the window's start. When none is
// installed the whole list stays, and Qt falls back by the style hint as
// before.
const QStringList& Families() {
  static const QStringList families = [] {
    QStringList wanted = {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("Arial")};
    for (const QString& family : wanted) {
      if (QFontDatabase::hasFamily(family)) return QStringList{family};
    }
    return wanted;
  }();
  return families;
}

QFont SansFont(int pixel_height, bool bold) {
  QFont font;
  font.setFamilies(Families());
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
const QFont& ControlFont() {
  static const QFont font = SansFont(13, true);
  return font;
}
const QFont& ChooserButtonFont() {
  static const QFont font = SansFont(11, true);
  return font;
}
const QFont& ColumnHeadingFont() {
  static const QFont font = SansFont(19, true);
  return font;
}

void UseWindowFaceInDialogs() { QApplication::setFont(FormFont()); }
