// How the report window writes its figures: numbers as the main window does
// (plain decimal, a leading "-" when negative, no grouping), shares in
// percent as tarvik-report prints them, and the fonts of the main window.
#ifndef TARVIK_REPORT_WINDOW_FIGURE_TEXT_H_
#define TARVIK_REPORT_WINDOW_FIGURE_TEXT_H_

#include <QFont>
#include <QString>
#include <cstdint>

inline QString NumberText(int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

// A luck rank, already in percent: one decimal, as "72.6%".
inline QString RankText(double percent) { return QString::asprintf("%.1f%%", percent); }

// A chance in [0, 1] as a percentage of six significant digits, as "0.843503%".
inline QString ChanceText(double chance) { return QString::asprintf("%.6g%%", 100 * chance); }

// The main window's faces: "MS Sans Serif" where installed, else a face of
// close metrics, at a pixel height.
inline QFont ReportFont(int pixel_height, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

#endif  // TARVIK_REPORT_WINDOW_FIGURE_TEXT_H_
