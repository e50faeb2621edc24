/*
 * Turns a monitor report and its alpha into the page's Russian sentences through tr(). Helpers
 * write every figure with the interface's decimal point. EText is the one e-value format shared by
 * the lines and the tooltips; it takes the logarithm, so an e-value too large for exp still
 * prints. Verdict, EValue, BestBet and Kelly read the report's driver and best indexes into its
 * cells and figures, and all but Verdict return an empty string when there are no spins. The
 * tooltips depend only on alpha.
 */
#include "report_window/wheel/monitor_texts.h"

#include <QRegularExpression>
#include <cmath>

#include "analysis/fairness/fairness.h"
#include "report_window/common/figure_text.h"

namespace {

// Every figure in the interface's decimals ("2,5" in Russian), never with
// an exponent.
QString Decimals(QString text) { return text.replace(QLatin1Char('.'), DecimalPoint()); }
// The sign is always written: a negative share keeps its minus, any other gets a plus in front.
QString Percent(double share) {
  const QString text = DecimalText(100 * share, 1);
  return (text.startsWith(QLatin1Char('-')) ? text : QStringLiteral("+") + text) +
         QStringLiteral(" %");
}
QString Level(double alpha) {
  return Decimals(QString::fromStdString(tarvik::FormatChance(alpha, 3)));
}
// Trailing zeros are cut, with the point when nothing is left after it: alpha 0.05 gives
// "95.000000", then "95 %"; alpha 0.001 gives "99.900000", then "99,9 %".
QString Confidence(double alpha) {
  return Decimals(
             QString::number(100 * (1 - alpha), 'f', 6).remove(QRegularExpression("\\.?0+$"))) +
         QStringLiteral(" %");
}

// The smallest e-value written as a figure; below it, "< 0,001".
constexpr double kSmallestEShown = 1e-3;

}  // namespace

// Past a million the figure stays in logs, where exp could overflow: log_e 20 is 20 / ln 10, about
// 8.69, written as "10^8,7".
QString MonitorTexts::EText(double log_e) {
  if (log_e > std::log(1e6)) {
    return QStringLiteral("10^") + DecimalText(log_e / std::log(10.0), 1);
  }
  const double e = std::exp(log_e);
  if (e >= 100) return DecimalText(e, 0);
  // A log_e of minus infinity gives e = 0 and lands here too.
  if (e < kSmallestEShown) return QStringLiteral("< ") + DecimalText(kSmallestEShown, 3);
  // Three significant digits; from a thousandth up, 'g' writes no exponent.
  return Decimals(QString::number(e, 'g', 3));
}

QString MonitorTexts::CellName(const tarvik::MonitorCell& cell) {
  switch (cell.family) {
    case tarvik::CellFamily::kPocket:
      return tr("номер %1").arg(cell.index);
    case tarvik::CellFamily::kEvenChance: {
      const QString names[] = {tr("красные"), tr("чёрные"),     tr("нечётные"),
                               tr("чётные"),  tr("малые 1-18"), tr("большие 19-36")};
      // The index must lie in 0..5, in the order red, black, odd, even, low, high.
      return names[cell.index];
    }
    case tarvik::CellFamily::kDozen:
      // Dozens and columns count from 0 in the cell and from 1 on the page.
      return tr("дюжина %1").arg(cell.index + 1);
    case tarvik::CellFamily::kColumn:
      return tr("колонка %1").arg(cell.index + 1);
    case tarvik::CellFamily::kArc:
      break;
  }
  // The arc's pockets in wheel order, as the chart's axis shows them: the
  // words after the colon of "arc of 5: 32 15 19 4 21".
  const std::string name = tarvik::CellName(cell);
  // Without a colon, find gives npos and npos + 1 wraps to 0, so the whole name is kept; with one,
  // the space after it stays, giving "сектор 5: 32 15 19 4 21".
  const QString pockets = QString::fromStdString(name.substr(name.find(':') + 1));
  return tr("сектор %1:%2").arg(cell.pockets).arg(pockets);
}

QString MonitorTexts::Verdict(const tarvik::MonitorReport& r) {
  switch (r.verdict) {
    case tarvik::MonitorVerdict::kNothingToWatch:
      return tr("Наблюдение: спинов пока нет.");
    case tarvik::MonitorVerdict::kNoSignOfBias:
      // -log(alpha) is the log of 1/alpha, so the threshold printed is 1/alpha: alpha 0.001 gives
      // "1000".
      return tr("Наблюдение: признаков смещения нет. E-значение ни разу не достигло %1.")
          .arg(EText(-std::log(r.alpha)));
    case tarvik::MonitorVerdict::kBias:
      break;
  }
  // Only the alarm verdict reaches here, and only here is alarm_spin read.
  return tr("Наблюдение: смещение! E-значение достигло %1 на спине %2; честное колесо "
            "делает так с шансом не больше %3.")
      .arg(EText(-std::log(r.alpha)))
      .arg(static_cast<qlonglong>(*r.alarm_spin))
      .arg(Level(r.alpha));
}

QString MonitorTexts::EValue(const tarvik::MonitorReport& r) {
  if (r.spins == 0) return QString();
  // The driver index picks the cell's name and its hits among all spins.
  return tr("E-значение %1 (тревога при %2); больше всех его двигает %3: %4 из %5")
      .arg(EText(r.log_e), EText(-std::log(r.alpha)), CellName(r.cells[r.driver]))
      .arg(static_cast<qlonglong>(r.figures[r.driver].hits))
      .arg(static_cast<qlonglong>(r.spins));
}

QString MonitorTexts::BestBet(const tarvik::MonitorReport& r) {
  if (r.spins == 0) return QString();
  // Edge and lower bound both come from the best cell's figures.
  const tarvik::CellFigures& f = r.figures[r.best];
  return tr("Лучшая ставка: %1, преимущество %2, не меньше %3")
      .arg(CellName(r.cells[r.best]), Percent(f.edge), Percent(f.edge_low));
}

QString MonitorTexts::Kelly(const tarvik::MonitorReport& r) {
  if (r.spins == 0) return QString();
  // An empty Kelly share gives "not yet".
  if (!r.kelly) return tr("Ставка по Келли: пока нет");
  // The share is written as a percentage: 0.0123 gives "1,23 %" of the bank.
  return tr("Ставка по Келли: %1 банка").arg(DecimalText(100 * *r.kelly, 2) + QStringLiteral(" %"));
}

// Both placeholders come from alpha: 1/alpha as an e-value and alpha itself as a chance.
QString MonitorTexts::VerdictTip(double alpha) {
  return tr("Наблюдение проверяет колесо после каждого спина. Тревога поднимается, когда "
            "e-значение впервые достигает 1/α = %1 (α = %2). Честное колесо поднимает её хоть "
            "раз с шансом не больше α, сколько бы спинов вы ни смотрели: обычный тест, "
            "прочитанный после каждого спина, поднял бы ложную тревогу почти в половине "
            "честных сессий из 5000 спинов. Тревога остаётся, даже если e-значение потом "
            "упадёт.")
      .arg(EText(-std::log(alpha)), Level(alpha));
}

QString MonitorTexts::EValueTip(double alpha) {
  return tr("E-значение: во сколько раз записанные спины вероятнее при смещённом колесе, чем "
            "при честном, в среднем по всем номерам, простым шансам, дюжинам, колонкам и "
            "секторам из 5, 7 и 9 номеров (половина веса у номеров). Каждое считает только "
            "перекос в сторону «выпадает чаще» — только такой можно обыграть. На честном "
            "колесе оно в среднем не растёт; достичь %1 хоть когда-нибудь оно может с шансом "
            "не больше %2.")
      .arg(EText(-std::log(alpha)), Level(alpha));
}

// The confidence shown is 1 - alpha, the chance that every interval holds at once.
QString MonitorTexts::BestBetTip(double alpha) {
  return tr("Преимущество ставки: сколько в среднем приносит единица, поставленная на неё: "
            "36p − 1 на номер, 2p − 1 на простой шанс, 3p − 1 на дюжину или колонку, 36p/k − 1 "
            "на сектор из k номеров (по единице на номер). На честном колесе с одним зеро оно "
            "−2,7 %. Первое число — по оценке шанса, второе — нижняя граница: все интервалы "
            "страницы верны сразу и после каждого спина с шансом не меньше %1, поэтому граница "
            "честна, хотя лучшая ставка выбрана по самим данным.")
      .arg(Confidence(alpha));
}

// Fixed text; it does not depend on alpha.
QString MonitorTexts::KellyTip() {
  return tr(
      "Ставка по Келли: доля банка, при которой банк растёт быстрее всего, если шанс "
      "равен оценке (среднее апостериорного распределения). Показывается, только когда "
      "нижняя граница преимущества лучшей ставки выше нуля, иначе «пока нет»: ставка на "
      "смещение, которое не доказано, — ставка на шум. Многие игроки ставят половину "
      "этой доли.");
}

QString MonitorTexts::ChartTip(double alpha) {
  return tr("E-значение после каждого спина, на логарифмической шкале, и линия 1/α = %1. "
            "Спин, на котором линия впервые дошла до порога, отмечен.")
      .arg(EText(-std::log(alpha)));
}

// The same 1 - alpha as in BestBetTip, since the whiskers are the same intervals.
QString MonitorTexts::IntervalsTip(double alpha) {
  return tr("Черта на столбце — интервал для числа выпадений номера (n · p): шанс номера "
            "лежит в нём после каждого спина, у всех номеров сразу, с шансом не меньше %1. "
            "Поэтому он шире интервала одного номера.")
      .arg(Confidence(alpha));
}
