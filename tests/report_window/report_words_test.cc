// The report's words and numbers as a player reads them: chances and ranks
// with the interface's decimal separator and never in scientific notation,
// how the session ended and the loss the house expected, a replay stopped
// at the edge of 64 bits said as such with only the spins it played, and a
// saved report that holds every page, the file, the system and its rules,
// whichever page it was saved from.
#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "analysis/session/summary.h"
#include "analysis/systems/system_replay.h"
#include "core/display.h"
#include "core/model_state.h"
#include "core/progression.h"
#include "report_window/common/figure_text.h"
#include "report_window/common/result_colour.h"
#include "report_window/comparison/comparison_page.h"
#include "report_window/report_help.h"
#include "report_window/report_window.h"
#include "report_window/rules/report_rules.h"
#include "report_window/rules/rules_panel.h"
#include "report_window/wheel/wheel_page.h"
#include "tests/report_window/choose_rules.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

// Registering ReportRules as a metatype is what lets it be a QTest data column below:
// addColumn<ReportRules> and QFETCH both need it.
Q_DECLARE_METATYPE(ReportRules)

namespace {

using tarvik::AtLimit;
using tarvik::SystemKind;
using tarvik::testing::TempDir;

// A Display whose history lines and refreshes are dropped, so PlayAllSpins can run through every
// spin with nothing on screen.
class NoDisplay : public tarvik::Display {
 public:
  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override {}
};

// The arguments fill ReportRules in its member order: system, unit, table limit, what happens at
// the limit, bankroll, stop-loss, take-profit.
ReportRules Rules(SystemKind system, int64_t unit, int64_t limit, AtLimit at, int64_t bankroll,
                  int64_t stop_loss, int64_t take_profit) {
  return {system, unit, limit, at, bankroll, stop_loss, take_profit};
}

// A report window on `results`, all played, under `rules`.
struct Report {
  // Members are built in declaration order, so dir, model and window all exist before this body
  // runs. The results are loaded and every spin is played before the rules are chosen and the
  // session is shown.
  Report(const std::vector<int32_t>& results, const ReportRules& rules) {
    tarvik::LoadResults(*model,
                        dir.WriteFile("evening.txt", tarvik::testing::ResultsText(results)));
    NoDisplay display;
    tarvik::PlayAllSpins(*model, display);
    ChooseRules(window.get(), rules);
    window->ShowSession(*model, QStringLiteral("evening.txt"));
    window->show();
  }
  // A missing label gives "(no Name)" rather than a null dereference, so a failed comparison
  // prints which label was absent.
  QString Text(const char* name) const {
    const auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label == nullptr ? QStringLiteral("(no %1)").arg(QLatin1String(name)) : label->text();
  }

  // dir is declared first, so it is destroyed after model and window and the results file outlives
  // both.
  TempDir dir;
  std::unique_ptr<tarvik::ModelState> model = std::make_unique<tarvik::ModelState>();
  std::unique_ptr<ReportWindow> window = std::make_unique<ReportWindow>(nullptr);
};

// The money the house expects of a turnover, to the cent, as Russian writes it.
QString Money(double amount) { return QString::number(amount, 'f', 2).replace('.', ','); }

}  // namespace

class ReportWordsTest : public QObject {
  Q_OBJECT

 private slots:
  // Settings of their own, so the user's never leak in or get written.
  void init() {
    // init runs before every test slot, so each test gets its own directory; assigning to
    // settings_ destroys the previous one.
    settings_ = std::make_unique<TempDir>();
    // Points INI-format user-scope settings at the new directory.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings_->path().string()));
  }

  // Each expected text is the chance times one hundred. Within the shown range it keeps four
  // significant digits, so 0.00843503 becomes 0.843503 % and is written "0,8435 %", and 0.125
  // becomes "12,50 %" with its trailing zero kept. The exact ends 0 and 1 are written bare.
  void chancesReadAlikeAndNeverInScientificNotation_data() {
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0.0 << "0 %";
    QTest::newRow("certain") << 1.0 << "100 %";
    // 2.15582e-13 would need an exponent to show its digits; anything under 0.0001 % is written as
    // a bound instead.
    QTest::newRow("far below the smallest shown") << 2.15582e-13 << "< 0,0001 %";
    QTest::newRow("just below the smallest shown") << 0.99e-6 << "< 0,0001 %";
    // 1.5e-6 is 0.00015 %, just above the floor, so it shows four significant digits: "0,0001500".
    QTest::newRow("just above the smallest shown") << 1.5e-6 << "0,0001500 %";
    QTest::newRow("small") << 1.23456e-6 << "0,0001235 %";
    QTest::newRow("below one percent") << 0.00843503 << "0,8435 %";
    QTest::newRow("trailing zeros kept") << 0.125 << "12,50 %";
    // 0.0999996 is 9.99996 %. Rounding to four significant digits carries it to 10, so the digits
    // are counted after rounding: "10,00", not "9,99996" or "10,000".
    QTest::newRow("rounds up to the next power of ten") << 0.0999996 << "10,00 %";
    QTest::newRow("near certain") << 0.987654 << "98,77 %";
  }
  void chancesReadAlikeAndNeverInScientificNotation() {
    QFETCH(double, chance);
    QFETCH(QString, text);
    QCOMPARE(ChanceText(chance), text);
    // The exponent check states the rule on its own, apart from the exact digits.
    QVERIFY(!ChanceText(chance).contains(QLatin1Char('e')));
  }

  // Ranks keep one decimal even when whole (100 becomes "100,0 %"). Money rounds to two decimals
  // and keeps its sign, so 3.456 gives "3,46" and -0.5 gives "-0,50".
  void ranksAndMoneyWriteARussianDecimalComma() {
    QCOMPARE(RankText(72.6), QStringLiteral("72,6 %"));
    QCOMPARE(RankText(100), QStringLiteral("100,0 %"));
    QCOMPARE(MoneyText(3.456), QStringLiteral("3,46"));
    QCOMPARE(MoneyText(-0.5), QStringLiteral("-0,50"));
  }

  // As the wheel paints its pockets; the zeros (0, and 00 and 000 as a
  // record writes them) green; any other number is played as black.
  void resultsAreNamedInTheirColours_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("colour");
    const QString red = QStringLiteral("#c00000"), black = QStringLiteral("#000000"),
                  green = QStringLiteral("#008000");
    QTest::newRow("zero") << 0 << green;
    QTest::newRow("00") << 37 << green;
    QTest::newRow("000") << 38 << green;
    QTest::newRow("1 red") << 1 << red;
    QTest::newRow("2 black") << 2 << black;
    QTest::newRow("19 red") << 19 << red;
    QTest::newRow("29 black") << 29 << black;
    QTest::newRow("36 red") << 36 << red;
    QTest::newRow("35 black") << 35 << black;
    QTest::newRow("above 38, played as black") << 39 << black;
  }
  void resultsAreNamedInTheirColours() {
    QFETCH(int, result);
    QFETCH(QString, colour);
    // name() gives the colour as "#rrggbb".
    QCOMPARE(ResultColour(result).name(), colour);
    // The HTML prints the raw number in the pocket's colour, so 37 appears as "37" and not as
    // "00".
    QCOMPARE(ResultHtml(result),
             QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour).arg(result));
  }

  // Each row pairs rules with the end sentence they should produce. The placeholders are filled in
  // later from a summary computed apart from the window.
  void theSessionPageSaysHowTheSessionEnded_data() {
    QTest::addColumn<ReportRules>("rules");
    // {stake}: the next stake, {spin}: the last spin played or the rule's,
    // {balance}: the final balance, {left}: the bankroll left.
    QTest::addColumn<QString>("end");
    // Flat betting under a high limit, with no bankroll, stop-loss or take-profit, leaves running
    // out of results as the way this row ends.
    QTest::newRow("results used up") << Rules(SystemKind::kFlat, 1, 1000, AtLimit::kNone, 0, 0, 0)
                                     << "все спины сыграны, после спина {spin}";
    QTest::newRow("martingale stopped at the limit")
        << Rules(SystemKind::kMartingale, 1, 100, AtLimit::kStop, 0, 0, 0)
        << "лимит: следующая ставка, {stake}, выше лимита стола 100, после спина {spin}";
    // A bankroll of 60 under a limit of 100000 makes ruin, not the table limit, the rule that ends
    // this session.
    QTest::newRow("ruined")
        << Rules(SystemKind::kMartingale, 1, 100000, AtLimit::kNone, 60, 0, 0)
        << "разорение: следующая ставка, {stake}, больше оставшихся {left}, после "
           "спина {spin}";
    QTest::newRow("stop-loss") << Rules(SystemKind::kDalembert, 1, 1000, AtLimit::kNone, 0, 15, 0)
                               << "стоп-лосс: баланс {balance} не выше -15, после спина {spin}";
    QTest::newRow("take-profit") << Rules(SystemKind::kFlat, 1, 1000, AtLimit::kNone, 0, 0, 4)
                                 << "тейк-профит: баланс {balance} не ниже 4, после спина {spin}";
    // A unit of 5 over a limit of 4 stops the session before any spin, so the sentence names the
    // first stake and no spin number.
    QTest::newRow("limit before the first spin")
        << Rules(SystemKind::kFlat, 5, 4, AtLimit::kStop, 0, 0, 0)
        << "лимит: первая ставка, {stake}, выше лимита стола 4, до первого спина";
  }
  void theSessionPageSaysHowTheSessionEnded() {
    QFETCH(ReportRules, rules);
    QFETCH(QString, end);
    const std::vector<int32_t> results = tarvik::testing::RandomResults(7, 400, 36);
    // SummariseSystem on red with the rules' table is the reference the window's sentence is
    // checked against.
    const tarvik::SessionSummary s =
        tarvik::SummariseSystem(results, rules.system, tarvik::BetSide::Red, rules.Table());
    const bool by_rule = s.end.how != tarvik::SessionEnd::kResultsUsedUp;
    // Only the "results used up" row may end by exhausting the results. Every other row must
    // really have been stopped by its rule, or it would not test that rule's sentence.
    QCOMPARE(by_rule, QByteArray(QTest::currentDataTag()) != "results used up");
    Report report(results, rules);
    // {spin} is the rule's spin when a rule ended the session, and otherwise the count of spins
    // played. {left} is the bankroll plus the final balance, so a bankroll of 60 and a final
    // balance of -29 leave 31.
    end.replace(QStringLiteral("{stake}"), NumberText(s.stake.next))
        .replace(QStringLiteral("{spin}"), NumberText(by_rule ? s.end.spin : s.spins))
        .replace(QStringLiteral("{balance}"), NumberText(s.balance.final))
        .replace(QStringLiteral("{left}"), NumberText(rules.bankroll + s.balance.final));
    QCOMPARE(report.Text("SummaryEnd"), end);
    // The expected loss is turnover divided by 37. A turnover of 370, for example, gives "10,00".
    QCOMPARE(
        report.Text("SummaryExpectedLoss"),
        QStringLiteral("%1 (оборот × 1/37 на одном зеро); итог сессии %2")
            .arg(Money(static_cast<double>(s.stake.turnover) / 37), NumberText(s.balance.final)));
  }

  void aReplayPast64BitsSaysWhereItStoppedAndShowsOnlyTheSpinsPlayed() {
    // A martingale at the largest unit, on red, through a long run of black.
    const std::vector<int32_t> results(104, 2);
    // A martingale starting at the largest unit the rules allow, on red against 104 blacks, is
    // expected to leave 64 bits within the run.
    const ReportRules rules =
        Rules(SystemKind::kMartingale, ReportRules::kLargestFigure, 1000, AtLimit::kNone, 0, 0, 0);
    // The session is replayed directly to learn, from the exception, at which spin the figures
    // left range.
    tarvik::SystemSession session(rules.system, tarvik::BetSide::Red, rules.Table());
    int64_t failed_at = 0;
    try {
      for (const int32_t result : results) session.Play(result);
    } catch (const tarvik::FiguresOutOfRange& error) {
      failed_at = error.spin();
    }
    // The overflow must come after the first spin and before the last, or the test would not show
    // a partial replay.
    QVERIFY(failed_at > 1 && failed_at < 104);
    // The failing spin itself is not counted: a failure at spin 5 leaves 4 played.
    const int64_t played = failed_at - 1;
    // The summary taken after the exception covers only the spins that completed.
    QCOMPARE(session.Summary().spins, played);

    Report report(results, rules);
    // The window must report the same played count as the direct replay.
    QCOMPARE(report.Text("SummarySpins"), NumberText(played));
    const QString end = report.Text("SummaryEnd");
    QVERIFY2(end.startsWith(QStringLiteral("вне 64 бит: со спина %1 ").arg(failed_at)),
             qPrintable(end));
    QVERIFY2(end.contains(QStringLiteral("(%1 из 104 спинов)").arg(played)), qPrintable(end));
    // The risk is asked of the spins played, not of those the replay never reached.
    const QString risk = report.Text("RiskCaption");
    QVERIFY2(risk.contains(QStringLiteral(" за %1 спинов").arg(played)), qPrintable(risk));
    // Neither the risk caption nor the luck status may mention the full 104 results.
    QVERIFY2(!risk.contains(QStringLiteral("104")), qPrintable(risk));
    QVERIFY2(!report.Text("LuckStatus").contains(QStringLiteral("104")),
             qPrintable(report.Text("LuckStatus")));
  }

  // Tags are the page titles, and the values are their tab indices.
  void theSavedReportHoldsEveryPageWhicheverIsInFront_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("Сессия") << 0;
    QTest::newRow("Сравнение") << 1;
    QTest::newRow("Колесо") << 2;
  }
  void theSavedReportHoldsEveryPageWhicheverIsInFront() {
    QFETCH(int, page);
    const ReportRules rules = Rules(SystemKind::kMartingale, 5, 200, AtLimit::kStop, 0, 0, 0);
    Report report(tarvik::testing::RandomResults(3, 300, 36), rules);
    // The page in front is changed before saving, and posted events are handled, so the save runs
    // with that page shown.
    report.window->findChild<QTabWidget*>(QStringLiteral("ReportPages"))->setCurrentIndex(page);
    QCoreApplication::sendPostedEvents();
    const QString html = QString::fromUtf8(report.window->SavedHtml());

    // The file, the system and every rule, and how the session ended.
    QVERIFY(report.window->windowTitle().contains(QStringLiteral("evening.txt")));
    QVERIFY(report.window->windowTitle().contains(RulesPanel::SystemCaption(rules.system)));
    // Each rule's name and value is looked for as element text between '>' and '<'.
    for (const QString& said :
         {QStringLiteral("evening.txt"), QStringLiteral(">Система<"),
          QStringLiteral(">мартингейл<"), QStringLiteral(">Единица<"), QStringLiteral(">5<"),
          QStringLiteral(">Лимит стола<"), QStringLiteral(">200<"), QStringLiteral(">У лимита<"),
          QStringLiteral(">конец сессии<"), QStringLiteral(">Банк<"), QStringLiteral(">нет<"),
          QStringLiteral(">Стоп-лосс<"), QStringLiteral(">Тейк-профит<"),
          QStringLiteral(">Ставки<")}) {
      QVERIFY2(html.contains(said), qPrintable(said));
    }
    const QString end = report.Text("SummaryEnd");
    QVERIFY2(end.startsWith(QStringLiteral("лимит: ")), qPrintable(end));
    // The end sentence is HTML-escaped before searching, because the saved page holds escaped
    // text.
    QVERIFY2(html.count(end.toHtmlEscaped()) >= 2,
             qPrintable(end));  // with the rules and the summary
    QVERIFY(html.contains(report.Text("SummaryExpectedLoss").toHtmlEscaped()));
    // The session's figures.
    for (const char* name : {"SummarySpins", "SummaryBalanceFinal", "SummaryTurnover"}) {
      // Each summary figure is saved as a table cell carrying its label's name as its id.
      QVERIFY2(html.contains(QStringLiteral("<td id=\"%1\"").arg(QLatin1String(name))), name);
    }
    // The comparison, every system a row with its figures.
    const auto* table =
        report.window->Comparison()->findChild<QTableWidget*>(QStringLiteral("ComparisonTable"));
    QVERIFY(table != nullptr);
    // The comparison's header tooltip must survive into the save.
    QVERIFY(html.contains(QStringLiteral("<th title=\"Оборот × 1/37")));
    // Each table row is rebuilt as the exact HTML row expected, from the cells before the luck
    // column, so every system's figures must appear in order. Empty cells fail first, so a row of
    // blanks cannot match.
    for (int r = 0; r < table->rowCount(); ++r) {
      QString row = QStringLiteral("<tr>");
      for (int c = 0; c < ComparisonPage::kLuckColumn; ++c) {
        QVERIFY(!table->item(r, c)->text().isEmpty());
        row += QStringLiteral("<td>%1</td>").arg(table->item(r, c)->text().toHtmlEscaped());
      }
      QVERIFY2(html.contains(row), qPrintable(row));
    }
    // The wheel's verdict and findings.
    const tarvik::FairnessReport& wheel = report.window->findChild<WheelPage*>()->ShownReport();
    // The wheel's report counts all 300 results given to the window.
    QCOMPARE(wheel.spins, 300);
    for (const char* name : {"WheelVerdict", "WheelPockets", "WheelHottest", "WheelRunsTest"}) {
      QVERIFY2(!report.Text(name).isEmpty(), name);
      // Each finding is saved as an element with its label's id, directly followed by the label's
      // escaped text.
      QVERIFY2(html.contains(QStringLiteral("id=\"%1\">%2<")
                                 .arg(QLatin1String(name), report.Text(name).toHtmlEscaped())),
               name);
    }
    // Three charts, still.
    QCOMPARE(html.count(QStringLiteral("<svg")), 3);
  }

  void theReportsKeysAreShownAndWork() {
    const ReportRules rules = Rules(SystemKind::kOscar, 1, 1000, AtLimit::kNone, 0, 0, 0);
    Report report(tarvik::testing::RandomResults(5, 50, 36), rules);
    // The title joins the report name, the file name and the system's caption with em dashes.
    QCOMPARE(report.window->windowTitle(), QStringLiteral("Отчёт о сессии — evening.txt — Оскар"));
    auto* pages = report.window->findChild<QTabWidget*>(QStringLiteral("ReportPages"));
    struct Key {
      const char* action;
      QKeySequence keys;
    };
    // Each action is found by object name and paired with the shortcut it must carry.
    const Key keys[] = {{"ReportHelpAction", QKeySequence(Qt::Key_F1)},
                        {"SaveReportAction", QKeySequence::Save},
                        {"ReportPage1Action", QKeySequence(Qt::CTRL | Qt::Key_1)},
                        {"ReportPage2Action", QKeySequence(Qt::CTRL | Qt::Key_2)},
                        {"ReportPage3Action", QKeySequence(Qt::CTRL | Qt::Key_3)},
                        {"ReportCloseAction", QKeySequence(Qt::CTRL | Qt::Key_W)}};
    for (const Key& key : keys) {
      auto* action = report.window->findChild<QAction*>(QLatin1String(key.action));
      QVERIFY2(action != nullptr, key.action);
      QCOMPARE(action->shortcut(), key.keys);
      // The action is also required to be added to the window itself, not only to exist as a
      // child.
      QVERIFY2(report.window->actions().contains(action), key.action);
    }
    // Ctrl+3 and Ctrl+1 switch the pages.
    report.window->activateWindow();
    // Key clicks only reach the window's shortcuts once it is active.
    QVERIFY(QTest::qWaitForWindowActive(report.window.get()));
    QTest::keyClick(report.window.get(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    QTest::keyClick(report.window.get(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    // Each chart's menu shows the keys of its actions.
    for (const char* chart : {"BalanceChart", "LevelChart", "StakeChart"}) {
      QWidget* view = report.window->findChild<QWidget*>(QLatin1String(chart));
      QVERIFY(view != nullptr);
      auto* copy = view->findChild<QAction*>(QStringLiteral("CopyChartAction"));
      QVERIFY(copy != nullptr);
      QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
      // The copy key must also be printed beside the action in the chart's context menu.
      QVERIFY(copy->isShortcutVisibleInContextMenu());
      QVERIFY(view->actions().contains(copy));
    }
    // The help names every key it offers and where the manual is.
    for (const QString& said :
         {QStringLiteral("F1"), QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+1"),
          QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+W"), QStringLiteral("man tarvik")}) {
      // The help must name each key it offers, as well as the manual page.
      QVERIFY2(ReportHelpText().contains(said), qPrintable(said));
    }
  }

 private:
  // Replaced in init for each test, and kept alive while that test runs so the settings path stays
  // valid.
  std::unique_ptr<TempDir> settings_;
};

QTEST_MAIN(ReportWordsTest)
#include "report_words_test.moc"
