// How the report window writes its figures: numbers as the main window does
// (plain decimal, a leading "-" when negative, no grouping), shares in
// percent with the interface's decimal separator and never in scientific
// notation, and the fonts of the main window.
#ifndef TARVIK_REPORT_WINDOW_COMMON_FIGURE_TEXT_H_
#define TARVIK_REPORT_WINDOW_COMMON_FIGURE_TEXT_H_

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

inline QString NumberText(int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

// The decimal separator of the interface's language: a comma in Russian, a
// point in English. It is a translated text, so it follows the language the
// rest of the window is in, whatever the desktop's locale.
inline QString DecimalPoint() {
  return QCoreApplication::translate("FigureText", ",", "decimal separator");
}

// A number with `decimals` digits after the interface's decimal separator.
inline QString DecimalText(double value, int decimals) {
  return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), DecimalPoint());
}

// A luck rank, already in percent: one decimal, as "72,6 %".
inline QString RankText(double percent) { return DecimalText(percent, 1) + QStringLiteral(" %"); }

// How many significant digits every chance shows, in every table alike.
constexpr int kChanceDigits = 4;
// The smallest chance written as a figure, in percent; below it the chance
// reads "< 0,0001 %" rather than in scientific notation.
constexpr double kSmallestChancePercent = 1e-4;

// A chance in [0, 1] as a percentage of kChanceDigits significant digits,
// trailing zeros kept so a column of them reads alike: "0,8435 %",
// "12,50 %"; "0 %" and "100 %" exactly, "< 0,0001 %" for a tiny one.
inline QString ChanceText(double chance) {
  const double percent = 100 * chance;
  if (!(percent > 0)) return QStringLiteral("0 %");
  if (percent >= 100) return QStringLiteral("100 %");
  if (percent < kSmallestChancePercent) {
    return QStringLiteral("< ") + DecimalText(kSmallestChancePercent, 4) + QStringLiteral(" %");
  }
  // The decimals that leave kChanceDigits significant ones, counted after
  // rounding (9,99995 rounds to 10,00, not 10,000).
  int magnitude = static_cast<int>(std::floor(std::log10(percent)));
  const double step = std::pow(10.0, magnitude - (kChanceDigits - 1));
  if (std::round(percent / step) * step >= std::pow(10.0, magnitude + 1)) ++magnitude;
  const int decimals = std::max(0, kChanceDigits - 1 - magnitude);
  return DecimalText(percent, decimals) + QStringLiteral(" %");
}

// A sum of money to the cent, as the expected loss: "3,46".
inline QString MoneyText(double amount) { return DecimalText(amount, 2); }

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
