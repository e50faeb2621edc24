// How the report window writes its figures: numbers as the main window does
// (plain decimal, a leading "-" when negative, no grouping), shares in
// percent as tarvik-report prints them, and the fonts of the main window.
#ifndef TARVIK_REPORT_WINDOW_COMMON_FIGURE_TEXT_H_
#define TARVIK_REPORT_WINDOW_COMMON_FIGURE_TEXT_H_

#include <QFont>
#include <QString>
#include <cstdint>

inline QString NumberText(int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

// A luck rank, already in percent: one decimal, as "72.6%".
inline QString RankText(double percent) { return QString::asprintf("%.1f%%", percent); }

// A chance in [0, 1] as a percentage of six significant digits, as "0.843503%".
inline QString ChanceText(double chance) { return QString::asprintf("%.6g%%", 100 * chance); }

// The main window's face, "MS Sans Serif" where installed, else a face of
// close metrics, at a pixel height. The report's fonts below are all of it.
inline QFont MainWindowFace(int pixel_height, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixel_height);
  font.setBold(bold);
  return font;
}

// 11 px: the report window's own face, and the charts' axis labels.
inline QFont ReportWindowFont() { return MainWindowFace(11, false); }
// 11 px bold: the charts' legends.
inline QFont ChartLegendFont() { return MainWindowFace(11, true); }
// 13 px bold: the boxes' titles and the headings of rows.
inline QFont HeadingFont() { return MainWindowFace(13, true); }
// 13 px bold: the figures, and the table limit the user types.
inline QFont FigureFont() { return MainWindowFace(13, true); }
// 13 px: the captions of columns and single figures, and the notes.
inline QFont CaptionFont() { return MainWindowFace(13, false); }

#endif  // TARVIK_REPORT_WINDOW_COMMON_FIGURE_TEXT_H_
