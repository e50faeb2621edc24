/*
 * Turns a fairness report into the wheel page's translated sentences and figure lines. Each public
 * function reads one part of the report and builds a line from translated patterns with
 * QString::arg. The private helpers name group cells and colours. Finding() writes one sentence
 * per finding, and Verdict() joins those sentences with a sentence on the per-test level. Every
 * chance goes through FormatChance, and then its point is swapped for the interface's decimal
 * separator.
 */
#include "report_window/wheel/wheel_texts.h"

#include <QStringList>

#include "report_window/common/figure_text.h"

namespace {

using tarvik::FormatChance;

// A chance in the interface's decimals: FormatChance's digits, its point
// made the interface's separator ("0,048" in Russian).
QString Decimals(const std::string& text) {
  // Every point in the text is swapped, so this is meant for a single number's text.
  return QString::fromStdString(text).replace(QLatin1Char('.'), DecimalPoint());
}

// A chance in the verdict, with two digits as tarvik-report's verdict writes it.
QString VerdictChance(double p) { return Decimals(FormatChance(p)); }
// A chance among the figures, as tarvik-report's text writes it.
QString Chance(double p) { return Decimals(FormatChance(p, 3)); }
// What a p-value is, after its name: "= 0,048", or "< 0,000001" for one too
// small to write ("p = < 0,000001" would say it twice). A chance followed by
// its interval is read by its first figure.
QString Is(const QString& chance) {
  // For example, "0,048" becomes "= 0,048", while "< 0,000001" is returned unchanged.
  return chance.startsWith(QLatin1Char('<')) ? chance : QStringLiteral("= ") + chance;
}
QString VerdictIs(double p) { return Is(VerdictChance(p)); }
QString ChanceIs(double p) { return Is(Chance(p)); }
QString Fixed(double value, int decimals = 1) { return DecimalText(value, decimals); }
// QString::number takes qlonglong, so the 64-bit count is cast to it.
QString Number(int64_t value) { return QString::number(static_cast<qlonglong>(value)); }

// Takes a copy and raises only the first character; an empty text stays empty.
QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// A simulated chance with its 95 % interval in brackets; the bounds are
// parted by a semicolon where a comma is the decimal separator.
QString SimulatedChance(const tarvik::PValue& p) {
  return WheelTexts::tr("%1 [%2; %3]", "a chance and its interval")
      .arg(Chance(p.value), Chance(p.low), Chance(p.high));
}

}  // namespace

// Cells are named by their index within the group. For colours, the index is cast straight to
// ResultColour, so the cells must come in the enum's order. In dozens and columns, any index past
// 1 takes the third name, and in odd/even and low/high, any index past 0 takes the second.
QString WheelTexts::CellName(tarvik::ResultGroup group, size_t cell) {
  switch (group) {
    case tarvik::ResultGroup::kColours:
      return ColourName(static_cast<tarvik::ResultColour>(cell));
    case tarvik::ResultGroup::kDozens:
      return cell == 0   ? QStringLiteral("1-12")
             : cell == 1 ? QStringLiteral("13-24")
                         : QStringLiteral("25-36");
    case tarvik::ResultGroup::kColumns:
      return cell == 0 ? tr("колонка 1") : cell == 1 ? tr("колонка 2") : tr("колонка 3");
    case tarvik::ResultGroup::kOddEven:
      return cell == 0 ? tr("нечётные") : tr("чётные");
    case tarvik::ResultGroup::kLowHigh:
      return cell == 0 ? tr("малые 1-18") : tr("большие 19-36");
  }
  // Reached only for a value outside the listed groups.
  return QString();
}

// Zero and any value not named above both read "зеро".
QString WheelTexts::ColourName(tarvik::ResultColour colour) {
  switch (colour) {
    case tarvik::ResultColour::Red:
      return tr("красные");
    case tarvik::ResultColour::Black:
      return tr("чёрные");
    case tarvik::ResultColour::Zero:
      break;
  }
  return tr("зеро");
}

// What a run is of or without.
QString WheelTexts::RunColourName(tarvik::ResultColour colour) {
  switch (colour) {
    case tarvik::ResultColour::Red:
      return tr("красных");
    case tarvik::ResultColour::Black:
      return tr("чёрных");
    case tarvik::ResultColour::Zero:
      break;
  }
  return tr("зеро");
}

// Uses finding.index to pick the group, the run-without or the arc, so the index must be valid for
// that list. Stray kLess chooses the "less often" wording for the extreme pockets and for the runs
// test.
QString WheelTexts::Finding(const tarvik::FairnessReport& r, const tarvik::Finding& finding) {
  using tarvik::FairnessTest;
  const QString spins = Number(r.spins);
  const bool less = finding.stray == tarvik::Stray::kLess;
  switch (finding.test) {
    case FairnessTest::kPockets:
      return tr("выпадения номеров дальше от равных, чем даёт честное колесо (хи-квадрат p %1)")
          .arg(VerdictIs(r.pockets_test.p));
    case FairnessTest::kHottest:
    case FairnessTest::kColdest: {
      const tarvik::ExtremePocket& e =
          finding.test == FairnessTest::kHottest ? r.hottest : r.coldest;
      // arg with several strings fills %1 and %2 in order: the pocket, then its corrected chance.
      return (less ? tr("номер %1 выпадает реже, чем дало бы честное колесо (p с поправкой %2)")
                   : tr("номер %1 выпадает чаще, чем дало бы честное колесо (p с поправкой %2)"))
          .arg(Number(e.pocket), VerdictIs(e.p_corrected.value));
    }
    case FairnessTest::kGroup: {
      const tarvik::GroupTest& g = r.groups[finding.index];
      QStringList names;
      for (size_t c = 0; c < g.cells.size(); ++c) names << CellName(g.group, c);
      return tr("%1: не в равновесии (хи-квадрат p %2)")
          .arg(names.join(QStringLiteral(" / ")), VerdictIs(g.test.p));
    }
    case FairnessTest::kLongestColourRun: {
      const tarvik::RunFinding& run = r.longest_colour_run;
      return tr("серия %1 подряд длиной %2 длиннее, чем даёт честное колесо за %3 спинов (p %4)")
          .arg(RunColourName(run.colour), Number(run.length), spins, VerdictIs(run.p));
    }
    case FairnessTest::kLongestWithout: {
      const tarvik::RunFinding& run = r.longest_without[finding.index];
      return tr("серия без %1 длиной %2 длиннее, чем даёт честное колесо за %3 спинов (p %4)")
          .arg(RunColourName(run.colour), Number(run.length), spins, VerdictIs(run.p));
    }
    case FairnessTest::kRunsTest:
      return (less ? tr("красное и чёрное сменяют друг друга реже, чем на честном колесе "
                        "(тест серий p %1)")
                   : tr("красное и чёрное сменяют друг друга чаще, чем на честном колесе "
                        "(тест серий p %1)"))
          .arg(VerdictIs(r.runs_test.p));
    case FairnessTest::kSector: {
      // The arc's first and last pockets bound it, so the arc must have at least one pocket.
      const tarvik::SectorArc& arc = r.sectors[finding.index];
      return tr("дуга из %1 номеров от %2 до %3 выпадает чаще, чем дало бы честное колесо "
                "(p с поправкой %4, моделирование)")
          .arg(Number(arc.size), Number(arc.pockets.front()), Number(arc.pockets.back()),
               VerdictIs(arc.p_corrected.value));
    }
  }
  return QString();
}

QString WheelTexts::Verdict(const tarvik::FairnessReport& r) {
  if (r.verdict == tarvik::Verdict::kNothingToTest) {
    return tr("Нет результатов от 0 до 36 для проверки.");
  }
  // arg fills placeholders by number, lowest first. With 10 tests, %1 is "10", %2 is
  // level_per_test and %3 is "0,05", so the text reads "на уровне 0,05 / 10 = …".
  const QString correction =
      tr("Каждый из %1 тестов проводится на уровне %3 / %1 = %2, так что на честном колесе "
         "хотя бы один из них срабатывает не чаще чем в 5 % случаев.")
          .arg(Number(r.tests), VerdictChance(r.level_per_test), Fixed(0.05, 2));
  QStringList sentences;
  // No sign of bias gets a fixed sentence, the level sentence, and a note on how many more spins
  // are needed when spins_short is above zero.
  if (r.verdict == tarvik::Verdict::kNoSignOfBias) {
    sentences << tr("Признаков смещения за %1 спинов нет.").arg(Number(r.spins)) << correction;
    if (r.spins_short > 0) {
      sentences << tr("Этого мало, чтобы заметить небольшое смещение: чтобы увидеть один номер "
                      "с шансом 1/30 вместо 1/37, нужно около %1 спинов, ещё %2.")
                       .arg(Number(r.spins_to_tell), Number(r.spins_short));
    }
    return sentences.join(QLatin1Char(' '));
  }
  // Only findings of evidence of bias become sentences. Each one is capitalised and given a full
  // stop, and the level sentence always comes last.
  for (const tarvik::Finding& finding : r.findings) {
    if (finding.evidence != tarvik::Evidence::kOfBias) continue;
    sentences << Capitalised(Finding(r, finding)) + QLatin1Char('.');
  }
  sentences << correction;
  return sentences.join(QLatin1Char(' '));
}

QString WheelTexts::Spins(const tarvik::FairnessReport& r) {
  return tr("Спинов проверено: %1, на честном колесе с одним зеро. Не учтено результатов вне "
            "0-36: %2.")
      .arg(Number(r.spins), Number(r.left_out));
}

QString WheelTexts::Pockets(const tarvik::FairnessReport& r) {
  return tr("ожидается %1 на номер; хи-квадрат %2 при 36 степенях свободы, p %3")
      .arg(Fixed(r.expected, 2), Fixed(r.pockets_test.statistic, 2), ChanceIs(r.pockets_test.p));
}

// The simulated flag picks both the wording and whether the corrected chance carries its bracketed
// interval.
QString WheelTexts::Extreme(const tarvik::ExtremePocket& e) {
  return (e.p_corrected.simulated
              ? tr("номер %1, выпадений: %2; p %3 отдельно, %4 с поправкой на выбор из 37 "
                   "(моделирование)")
              : tr("номер %1, выпадений: %2; p %3 отдельно, %4 с поправкой на выбор из 37 "
                   "(точно)"))
      .arg(Number(e.pocket), Number(e.count), ChanceIs(e.p_alone),
           e.p_corrected.simulated ? SimulatedChance(e.p_corrected) : Chance(e.p_corrected.value));
}

// Counts and expected values are built in the same cell order. Counts read "name count", and
// expected values use one decimal each.
QString WheelTexts::Group(const tarvik::GroupTest& g) {
  QStringList counts, expected;
  for (size_t c = 0; c < g.cells.size(); ++c) {
    counts << QStringLiteral("%1 %2").arg(CellName(g.group, c), Number(g.cells[c].count));
    expected << Fixed(g.cells[c].expected);
  }
  // zeros_left_out only adds "без зеро" to the wording; the figures are the same either way.
  return (g.zeros_left_out ? tr("%1 (ожидается %2; без зеро): хи-квадрат %3, p %4")
                           : tr("%1 (ожидается %2): хи-квадрат %3, p %4"))
      .arg(counts.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")),
           Fixed(g.test.statistic, 2), ChanceIs(g.test.p));
}

QString WheelTexts::ColourRun(const tarvik::RunFinding& run) {
  return tr("наибольшая серия одного цвета: %1 (%2), p %3")
      .arg(Number(run.length), ColourName(run.colour), ChanceIs(run.p));
}

// One part per run, joined by "; ". An empty list leaves just the heading.
QString WheelTexts::RunsWithout(const std::vector<tarvik::RunFinding>& runs) {
  QStringList parts;
  for (const tarvik::RunFinding& run : runs) {
    parts << tr("без %1: %2, p %3")
                 .arg(RunColourName(run.colour), Number(run.length), ChanceIs(run.p));
  }
  return tr("наибольшие серии %1").arg(parts.join(QStringLiteral("; ")));
}

QString WheelTexts::RunsTest(const tarvik::RunsTest& t) {
  return tr("тест серий красного и чёрного (без зеро): серий %1, ожидается %2, z = %3, p %4")
      .arg(Number(t.runs), Fixed(t.expected), Fixed(t.z, 2), ChanceIs(t.p));
}

// Pockets are listed in the arc's order, separated by spaces.
QString WheelTexts::Sector(const tarvik::SectorArc& arc) {
  QStringList pockets;
  for (const int p : arc.pockets) pockets << Number(p);
  const QString counts = tr("дуга из %1 (%2): выпадений %3, ожидается %4")
                             .arg(Number(arc.size), pockets.join(QLatin1Char(' ')),
                                  Number(arc.count), Fixed(arc.expected));
  // Until simulated, the corrected chance is shown as still being computed rather than as a
  // number.
  if (!arc.p_corrected.simulated) return tr("%1; p с поправкой считается…").arg(counts);
  // Is() reads the first figure of the interval text, so a "<" chance gets no "=".
  return tr("%1; p с поправкой %2").arg(counts, Is(SimulatedChance(arc.p_corrected)));
}

QString WheelTexts::SectorsNote(const tarvik::FairnessReport& r, uint64_t seed) {
  // All arcs are read as sharing the first arc's simulation count; with no arcs the count is 0.
  const int64_t simulations = r.sectors.empty() ? 0 : r.sectors.front().p_corrected.simulations;
  return tr("Дуги пересекаются, поэтому их p смоделированы: %1 честных сессий по %2 спинов, "
            "зерно %3; в скобках 95 % интервал.")
      .arg(Number(simulations), Number(r.spins), QString::number(static_cast<qulonglong>(seed)));
}

QString WheelTexts::SectorsPending() {
  return tr("Секторы колеса ещё считаются; вывод выше пока без них.");
}
