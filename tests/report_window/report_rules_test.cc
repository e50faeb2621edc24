// The report under other betting systems and table rules, driven through
// its panel as a user would: the session page, the risk, the luck and its
// band, and the comparison of every system all hold the library's figures
// for the same spins and rules, and tarvik-report's; the main window's own
// figures never move, and the choices are kept in the user's settings
// between runs.
#include <QAbstractSeries>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <random>
#include <string>

#include "analysis/luck/luck.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/odds/session_chances.h"
#include "analysis/odds/system_chains.h"
#include "analysis/session/summary.h"
#include "analysis/systems/system_replay.h"
#include "report_window/common/figure_text.h"
#include "report_window/comparison/comparison_page.h"
#include "report_window/report_window.h"
#include "report_window/rules/report_rules.h"
#include "report_window/rules/rules_panel.h"
#include "report_window/session/luck_runner.h"
#include "tests/report_window/choose_rules.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"

// Registers ReportRules with Qt's meta-type system so that QTest::addColumn<ReportRules> and
// QFETCH can carry it as a data-driven column.
Q_DECLARE_METATYPE(ReportRules)

namespace {

using tarvik::SessionSummary;
using tarvik::testing::TempDir;

// Every results file holds this many spins, and the risk and luck calls are given the same count,
// so the window's figures and the expected ones describe a session of the same length.
constexpr int kSpins = 300;

// Random results as a results file, kept as numbers for the library.
std::vector<int32_t> WriteResults(const TempDir& dir, unsigned seed) {
  // A seeded Mersenne Twister gives the same results on every run for a given seed, so a test's
  // expected figures are reproducible; each test passes its own seed (11, 23, 5, 3).
  std::mt19937 random(seed);
  std::vector<int32_t> results;
  for (int i = 1; i <= kSpins; ++i) {
    // Each result is drawn uniformly from 0 to 36 inclusive.
    results.push_back(std::uniform_int_distribution<int>(0, 36)(random));
  }
  // The file is always named session.txt in the given folder; ReportCommandJson later passes that
  // bare name, with the same folder as the command's working directory.
  dir.WriteFile("session.txt", tarvik::testing::ResultsText(results, 15));
  // The same numbers are returned so the library is fed exactly what the window reads back from
  // the file.
  return results;
}

// Built from a results folder path through WindowDriver's constructor, it adds the steps that take
// the main window from its file list to an open report.
struct Program : tarvik::testing::WindowDriver {
  using WindowDriver::WindowDriver;

  // Selects the first file, clicks Button8 and then Button7 (the same clicks the memory fixture
  // uses to play every result), then triggers ReportAction and finds the report by object name;
  // findChild gives null when no ReportWindow of that name exists.
  ReportWindow* PlayAllAndReport() const {
    SelectRow(0);
    Click("Button8");
    Click("Button7");
    form->findChild<QAction*>(QStringLiteral("ReportAction"))->trigger();
    return form->findChild<ReportWindow*>(QStringLiteral("ReportWindow"));
  }
  // The text of a QLabel child found by object name; the tests compare it with the library's
  // figures passed through the same text helpers the report uses.
  QString Text(const QString& name) const { return Control<QLabel>(name)->text(); }
};

// Aggregate-initialises ReportRules in field order: system, unit, table limit, what happens at the
// limit, bankroll, stop-loss and take-profit. A zero in the last three means the rule is unset,
// which is how ReportCommandJson reads them.
ReportRules Rules(tarvik::SystemKind system, int64_t unit, int64_t limit, tarvik::AtLimit at,
                  int64_t bankroll, int64_t stop_loss, int64_t take_profit) {
  return {system, unit, limit, at, bankroll, stop_loss, take_profit};
}

// Formats a risk as the report prints it: the chance text, with an asterisk appended only when the
// method is kMonteCarlo.
QString RiskText(const tarvik::ChainFigure& chance, tarvik::ChainMethod method) {
  return ChanceText(chance.value) +
         (method == tarvik::ChainMethod::kMonteCarlo ? QStringLiteral("*") : QString());
}

// Uses the view's explicit length, so the text need not be null-terminated.
QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// tarvik-report --json on the file WriteResults wrote, under the same rules
// as the report's panel holds, on the given wheel; the file's object.
QJsonObject ReportCommandJson(const TempDir& dir, const ReportRules& rules, const char* wheel) {
  // The system and at-limit choices are passed by the names SystemName and AtLimitName give, so
  // the command receives the same choices the panel holds.
  QStringList args = {"--json",
                      "--wheel",
                      wheel,
                      "--system",
                      Latin1(tarvik::SystemName(rules.system)),
                      "--unit",
                      QString::number(rules.unit),
                      "--table-limit",
                      QString::number(rules.table_limit)};
  // With kNone, no --at-limit option is passed at all.
  if (rules.at_limit != tarvik::AtLimit::kNone) {
    args << "--at-limit" << Latin1(tarvik::AtLimitName(rules.at_limit));
  }
  // The three session ends are optional: only a positive value becomes an option, so a zero runs
  // the command without that rule.
  const std::pair<const char*, int64_t> ends[] = {{"--bankroll", rules.bankroll},
                                                  {"--stop-loss", rules.stop_loss},
                                                  {"--take-profit", rules.take_profit}};
  for (const auto& [option, value] : ends) {
    if (value > 0) args << option << QString::number(value);
  }
  // The file is named relative to the working directory set below, which is the TempDir where
  // WriteResults put it.
  args << "session.txt";
  QProcess command;
  command.setWorkingDirectory(QString::fromStdString(dir.path().string()));
  command.start(QStringLiteral(TARVIK_REPORT_COMMAND), args);
  // Waits up to two minutes. A timeout or a nonzero exit logs the arguments and standard error,
  // then returns an empty object, which callers reject with QVERIFY2(!command.isEmpty()).
  if (!command.waitForFinished(120000) || command.exitCode() != 0) {
    qWarning() << "tarvik-report" << args << command.readAllStandardError();
    return {};
  }
  // The --json output is an array with one object per file, and only one file is given. Output
  // that does not parse gives an empty array, whose out-of-range at(0) is undefined and becomes an
  // empty object.
  return QJsonDocument::fromJson(command.readAllStandardOutput()).array().at(0).toObject();
}

// The value at a path of keys.
QJsonValue At(const QJsonObject& object, const QStringList& path) {
  QJsonValue value = object;
  for (const QString& key : path) value = value.toObject().value(key);
  return value;
}

// Pairs a label's object name with a function that reads the matching figure from a
// SessionSummary, so one loop can check every summary label.
struct SummaryField {
  const char* name;
  int64_t (*value)(const SessionSummary&);
};
// These eleven labels are the same eleven that bothFacesShowTheSameFigures reads from the
// command's JSON by key path.
const SummaryField kSummaryFields[] = {
    {"SummarySpins", [](const SessionSummary& s) { return s.spins; }},
    {"SummaryWins", [](const SessionSummary& s) { return s.wins; }},
    {"SummaryZeros", [](const SessionSummary& s) { return s.zeros; }},
    {"SummaryBalanceFinal", [](const SessionSummary& s) { return s.balance.final; }},
    {"SummaryBalanceLowest", [](const SessionSummary& s) { return s.balance.lowest; }},
    {"SummaryDrawdown", [](const SessionSummary& s) { return s.drawdown.amount; }},
    {"SummaryDrawdownTo", [](const SessionSummary& s) { return s.drawdown.to_spin; }},
    {"SummaryLevelHighest", [](const SessionSummary& s) { return s.level.highest; }},
    {"SummaryStakeNext", [](const SessionSummary& s) { return s.stake.next; }},
    {"SummaryStakeLargest", [](const SessionSummary& s) { return s.stake.largest; }},
    {"SummaryTurnover", [](const SessionSummary& s) { return s.stake.turnover; }},
};

}  // namespace

// Each test builds its own results folder and window, while init gives every run a fresh settings
// folder.
class ReportRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Settings of their own, so the user's never leak in or get written.
  void init() {
    // QtTest calls init before each test function and each data row; replacing the pointer
    // destroys the previous run's TempDir, and setPath points user-scope INI settings at the new
    // one.
    settings_ = std::make_unique<TempDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings_->path().string()));
  }

  // The rows cover six systems, units of 1, 2 and 5, every AtLimit choice, and bankroll, stop-loss
  // and take-profit, all on the same seed-11 results.
  void eachSystemsReportIsTheLibrarys_data() {
    using tarvik::AtLimit;
    using tarvik::SystemKind;
    QTest::addColumn<ReportRules>("rules");
    QTest::newRow("flat") << Rules(SystemKind::kFlat, 1, 1000, AtLimit::kNone, 0, 0, 0);
    QTest::newRow("martingale, unit 5, capped at 200")
        << Rules(SystemKind::kMartingale, 5, 200, AtLimit::kCap, 0, 0, 0);
    QTest::newRow("dalembert, reset at 30")
        << Rules(SystemKind::kDalembert, 1, 30, AtLimit::kReset, 0, 0, 0);
    QTest::newRow("labouchere, bankroll and take-profit")
        << Rules(SystemKind::kLabouchere, 1, 1000, AtLimit::kNone, 500, 0, 100);
    QTest::newRow("oscar, stop-loss")
        << Rules(SystemKind::kOscar, 2, 1000, AtLimit::kNone, 0, 40, 0);
    QTest::newRow("triangular, stop at 100")
        << Rules(SystemKind::kTriangular, 1, 100, AtLimit::kStop, 0, 0, 0);
  }
  void eachSystemsReportIsTheLibrarys() {
    QFETCH(ReportRules, rules);
    TempDir dir;
    const std::vector<int32_t> results = WriteResults(dir, 11);
    Program program(QString::fromStdString(dir.path().string()));
    ReportWindow* report = program.PlayAllAndReport();
    // Edit1's text is captured before the rules change, so the test can show that choosing the
    // report's rules leaves the main window's own field untouched.
    const QString balance_before = program.Control<QLineEdit>("Edit1")->text();
    // ChooseRules drives the panel's controls; the compare that follows proves the panel ended up
    // holding exactly the row's rules, so any later mismatch lies in the figures rather than in
    // the choosing.
    ChooseRules(report, rules);
    QCOMPARE(report->Rules()->rules(), rules);

    // Play converts the report's rules into the library's kind, side and rules, which are the
    // inputs the expected summary, risk and luck are computed from below.
    const tarvik::SystemPlay play = rules.Play();
    const SessionSummary summary =
        tarvik::SummariseSystem(results, play.kind, play.side, play.rules);
    for (const SummaryField& field : kSummaryFields) {
      // Both sides go through NumberText, so the check covers the figure and its printed form
      // together.
      QCOMPARE(program.Text(QLatin1String(field.name)), NumberText(field.value(summary)));
    }
    // The main window plays its own system whatever the report shows.
    QCOMPARE(program.Control<QLineEdit>("Edit1")->text(), balance_before);

    // Luck is filled in asynchronously; waiting for LuckShown, for up to 30 seconds, comes before
    // the luck labels are read below.
    QTRY_VERIFY_WITH_TIMEOUT(report->LuckShown(), 30000);
    const tarvik::ChainOptions chains = tarvik::DefaultChainOptions();
    const tarvik::Wheel wheels[] = {tarvik::Wheel::SingleZero, tarvik::Wheel::DoubleZero};
    const char* cells[] = {"RiskSingleZero", "RiskDoubleZero"};
    // Risk is checked on both wheels, each against its own label, and the library must give a Risk
    // for every row's rules.
    for (int w = 0; w < 2; ++w) {
      const std::optional<tarvik::RiskFigure> risk =
          tarvik::ChancesOfSession(play, wheels[w], kSpins, chains).Risk();
      QVERIFY(risk.has_value());
      // The window computes on a worker: a busy machine may take long.
      QTRY_COMPARE_WITH_TIMEOUT(program.Text(QLatin1String(cells[w])),
                                RiskText(risk->chance, risk->method), 60000);
    }

    tarvik::LuckOptions options;
    options.threads = 1;
    // The library's luck for the same figures, spin count and play, with threads set to 1; the
    // window's labels must equal these values exactly.
    const auto luck = tarvik::MeasureSystemLuck(tarvik::FiguresOf(summary), kSpins, options, play);
    QVERIFY(luck.has_value());
    QCOMPARE(program.Text("LuckFinalBalanceRank"), RankText(luck->final_balance.rank));
    // Index 5 of the percentiles is the one shown under P95 and index 1 the one under P5, the same
    // order the band checks below rely on.
    QCOMPARE(program.Text("LuckDrawdownP95"), NumberText(luck->drawdown.percentiles[5]));
    QCOMPARE(program.Text("LuckLargestStakeP5"), NumberText(luck->largest_stake.percentiles[1]));
    // The band is the luck run's: the library's, ending at the final
    // balance's percentiles.
    QTRY_VERIFY_WITH_TIMEOUT(report->BandShown(), 30000);
    // A second library call with the same inputs also gives the band, whose every point must match
    // the report's band.
    const auto banded =
        tarvik::MeasureSystemLuckWithBand(tarvik::FiguresOf(summary), kSpins, options, play);
    const tarvik::BalanceBand& band = report->Band();
    QCOMPARE(band.spins, banded->band.spins);
    QCOMPARE(band.low, banded->band.low);
    QCOMPARE(band.median, banded->band.median);
    QCOMPARE(band.high, banded->band.high);
    // The band's last points must equal the final-balance percentiles at indices 1, 3 and 5, tying
    // the chart's end to the luck table.
    QCOMPARE(band.low.back(), luck->final_balance.percentiles[1]);
    QCOMPARE(band.median.back(), luck->final_balance.percentiles[3]);
    QCOMPARE(band.high.back(), luck->final_balance.percentiles[5]);
    // Each row says which way luck lies.
    QCOMPARE(program.Text("LuckFinalBalanceSide"), QStringLiteral("ранг выше"));
    QCOMPARE(program.Text("LuckDrawdownSide"), QStringLiteral("ранг ниже"));
  }

  // The two faces of one question: what the report shows for a file and its
  // rules, and what tarvik-report --json gives for the same file and rules on
  // each wheel, number for number, to the digits the report prints.
  void bothFacesShowTheSameFigures_data() {
    using tarvik::AtLimit;
    using tarvik::SystemKind;
    QTest::addColumn<ReportRules>("rules");
    // A local table of row names and rules feeds newRow. Its first row uses the default
    // ReportRules, which choicesAreKeptBetweenRuns also treats as the window's own play.
    const struct {
      const char* name;
      ReportRules rules;
    } cases[] = {
        {"triangular, the window's own play", ReportRules{}},
        {"flat, limit 5, stop", Rules(SystemKind::kFlat, 1, 5, AtLimit::kStop, 0, 0, 0)},
        {"martingale, limit 100, stop, bankroll 200",
         Rules(SystemKind::kMartingale, 1, 100, AtLimit::kStop, 200, 0, 0)},
        {"martingale, unit 5, capped at 200",
         Rules(SystemKind::kMartingale, 5, 200, AtLimit::kCap, 0, 0, 0)},
        {"paroli, reset at 8, stop-loss 30",
         Rules(SystemKind::kParoli, 1, 8, AtLimit::kReset, 0, 30, 0)},
        {"dalembert, bankroll 1000, take-profit 100",
         Rules(SystemKind::kDalembert, 1, 1000, AtLimit::kNone, 1000, 0, 100)},
        {"fibonacci, unit 2, reset at 300, bankroll 400",
         Rules(SystemKind::kFibonacci, 2, 300, AtLimit::kReset, 400, 0, 0)},
        {"labouchere, no rule but the limit",
         Rules(SystemKind::kLabouchere, 1, 1000, AtLimit::kNone, 0, 0, 0)},
        {"labouchere, bankroll 500, take-profit 100",
         Rules(SystemKind::kLabouchere, 1, 1000, AtLimit::kNone, 500, 0, 100)},
        {"oscar, unit 2, stop-loss 40",
         Rules(SystemKind::kOscar, 2, 1000, AtLimit::kNone, 0, 40, 0)},
        {"oscar, capped at 20, stop-loss and take-profit",
         Rules(SystemKind::kOscar, 1, 20, AtLimit::kCap, 0, 25, 25)},
    };
    // Each case becomes one data row, named by its description.
    for (const auto& c : cases) QTest::newRow(c.name) << c.rules;
  }
  void bothFacesShowTheSameFigures() {
    QFETCH(ReportRules, rules);
    TempDir dir;
    WriteResults(dir, 23);
    Program program(QString::fromStdString(dir.path().string()));
    ReportWindow* report = program.PlayAllAndReport();
    ChooseRules(report, rules);
    // Waits for the luck first, allowing up to a minute, before any label is compared with the
    // command's output.
    QTRY_VERIFY_WITH_TIMEOUT(report->LuckShown(), 60000);

    // The command takes the wheel by these names; index w pairs each wheel with its risk label.
    const char* wheels[] = {"single", "double"};
    const char* risk_cells[] = {"RiskSingleZero", "RiskDoubleZero"};
    for (int w = 0; w < 2; ++w) {
      // The command runs once per wheel, and the session summary is compared on both runs.
      const QJsonObject command = ReportCommandJson(dir, rules, wheels[w]);
      QVERIFY2(!command.isEmpty(), wheels[w]);
      // The session: the same on either wheel.
      const std::pair<const char*, QStringList> summary[] = {
          {"SummarySpins", {"spins"}},
          {"SummaryWins", {"wins"}},
          {"SummaryZeros", {"zeros"}},
          {"SummaryBalanceFinal", {"balance", "final"}},
          {"SummaryBalanceLowest", {"balance", "lowest"}},
          {"SummaryDrawdown", {"drawdown", "amount"}},
          {"SummaryDrawdownTo", {"drawdown", "to_spin"}},
          {"SummaryLevelHighest", {"level", "highest"}},
          {"SummaryStakeNext", {"stake", "next"}},
          {"SummaryStakeLargest", {"stake", "largest"}},
          {"SummaryTurnover", {"stake", "turnover"}},
      };
      for (const auto& [label, path] : summary) {
        QCOMPARE(program.Text(QLatin1String(label)),
                 NumberText(static_cast<int64_t>(At(command, path).toDouble())));
      }
      // The risk: the chance of the limit, or of ending ruined or at it.
      QString risk;
      // Rules that can end a session early are checked against the odds object, where the expected
      // chance is ruined plus limit; for example, 0.10 and 0.05 give ChanceText(0.15). Other rules
      // use the risk object's own chance.
      if (rules.EndsEarly()) {
        const QJsonObject odds = command["odds"].toObject();
        QVERIFY2(!odds.isEmpty(), "rules that end a session early give the odds");
        const double either = At(odds, {"ends", "ruined", "value"}).toDouble() +
                              At(odds, {"ends", "limit", "value"}).toDouble();
        // An "estimate" method in the command's output stands for the asterisk that RiskText adds
        // for kMonteCarlo.
        risk = ChanceText(either) + (odds["method"].toString() == "estimate" ? "*" : "");
      } else {
        const QJsonObject limit = command["risk"].toObject();
        QVERIFY2(!limit.isEmpty(), "a table limit gives its chance");
        risk = ChanceText(limit["chance"].toDouble()) +
               (limit["method"].toString() == "estimate" ? "*" : "");
      }
      QTRY_COMPARE_WITH_TIMEOUT(program.Text(QLatin1String(risk_cells[w])), risk, 60000);
      // Luck, measured against the single-zero wheel.
      if (w != 0) continue;
      const std::pair<const char*, const char*> figures[] = {{"FinalBalance", "final_balance"},
                                                             {"Drawdown", "drawdown"},
                                                             {"LargestLevel", "largest_level"},
                                                             {"LargestStake", "largest_stake"}};
      // Label names are built as Luck<Name>Rank, Luck<Name>P5 and Luck<Name>P95 (for example
      // LuckDrawdownP95), each read from rank, p5 and p95 under luck/<key>.
      for (const auto& [label, key] : figures) {
        const QJsonObject luck = At(command, {"luck", key}).toObject();
        QCOMPARE(program.Text(QStringLiteral("Luck%1Rank").arg(QLatin1String(label))),
                 RankText(luck["rank"].toDouble()));
        QCOMPARE(program.Text(QStringLiteral("Luck%1P5").arg(QLatin1String(label))),
                 NumberText(static_cast<int64_t>(luck["p5"].toDouble())));
        QCOMPARE(program.Text(QStringLiteral("Luck%1P95").arg(QLatin1String(label))),
                 NumberText(static_cast<int64_t>(luck["p95"].toDouble())));
      }
    }
  }

  void comparisonShowsEverySystemsLibraryFigures() {
    TempDir dir;
    const std::vector<int32_t> results = WriteResults(dir, 5);
    Program program(QString::fromStdString(dir.path().string()));
    ReportWindow* report = program.PlayAllAndReport();
    const ReportRules rules =
        Rules(tarvik::SystemKind::kFibonacci, 2, 300, tarvik::AtLimit::kReset, 400, 0, 0);
    ChooseRules(report, rules);
    // Switches ReportPages to its second tab before the comparison page is fetched and waited on.
    report->findChild<QTabWidget*>(QStringLiteral("ReportPages"))->setCurrentIndex(1);
    ComparisonPage* page = report->Comparison();
    QVERIFY(page != nullptr);
    // Allows up to a minute for the page to report every system complete.
    QTRY_VERIFY_WITH_TIMEOUT(page->Complete(), 60000);
    // Sorted by the final balance, the rows move; each is still its system's.
    page->Table()->sortByColumn(ComparisonPage::kFinalColumn, Qt::DescendingOrder);
    // The comparison's chances are computed with kEverySystem options, not with the session page's
    // DefaultChainOptions().
    const tarvik::ChainOptions chains =
        tarvik::DefaultChainOptions(tarvik::ChanceScope::kEverySystem);
    tarvik::LuckOptions options;
    options.threads = 1;
    // Starting at INT64_MAX lets the first row pass; each later row must not exceed the one above
    // it, which proves the descending sort.
    int64_t previous_final = INT64_MAX;
    for (int row = 0; row < page->Table()->rowCount(); ++row) {
      const int64_t final_balance =
          page->Table()->item(row, ComparisonPage::kFinalColumn)->text().toLongLong();
      QVERIFY(final_balance <= previous_final);
      previous_final = final_balance;
    }
    // Every system is replayed with the same rules except its kind; i indexes both kAllSystems and
    // RowOf, so RowOf(i) must return kAllSystems[i]'s row.
    for (size_t i = 0; i < tarvik::kAllSystems.size(); ++i) {
      tarvik::SystemPlay play = rules.Play();
      play.kind = tarvik::kAllSystems[i];
      const SessionSummary s = tarvik::SummariseSystem(results, play.kind, play.side, play.rules);
      const int row = page->RowOf(i);
      const auto cell = [&](int column) { return page->Table()->item(row, column)->text(); };
      QCOMPARE(cell(ComparisonPage::kSystemColumn), RulesPanel::SystemCaption(play.kind));
      QCOMPARE(cell(ComparisonPage::kFinalColumn), NumberText(s.balance.final));
      QCOMPARE(cell(ComparisonPage::kLowestColumn), NumberText(s.balance.lowest));
      QCOMPARE(cell(ComparisonPage::kDrawdownColumn), NumberText(s.drawdown.amount));
      QCOMPARE(cell(ComparisonPage::kLargestStakeColumn), NumberText(s.stake.largest));
      QCOMPARE(cell(ComparisonPage::kTurnoverColumn), NumberText(s.stake.turnover));
      // The expected loss, the chance and the luck columns are all checked against the single-zero
      // wheel only.
      QCOMPARE(cell(ComparisonPage::kExpectedLossColumn),
               MoneyText(tarvik::ExpectedLoss(s, tarvik::Wheel::SingleZero)));
      QCOMPARE(cell(ComparisonPage::kEndSpinColumn), NumberText(s.end.spin));
      const std::optional<tarvik::RiskFigure> risk =
          tarvik::ChancesOfSession(play, tarvik::Wheel::SingleZero, kSpins, chains).Risk();
      QCOMPARE(cell(ComparisonPage::kChanceColumn), RiskText(risk->chance, risk->method));
      const auto luck = tarvik::MeasureSystemLuck(tarvik::FiguresOf(s), kSpins, options, play);
      QCOMPARE(cell(ComparisonPage::kLuckColumn), RankText(luck->final_balance.rank));
    }
    // Unticking a system takes its curve off the chart.
    QTableWidgetItem* martingale = page->Table()->item(page->RowOf(2), 0);
    martingale->setCheckState(Qt::Unchecked);
    int visible = 0;
    // Each bool adds 0 or 1, giving the number of visible series.
    for (QAbstractSeries* series : page->Chart()->chart()->series()) visible += series->isVisible();
    QCOMPARE(visible, 7);
  }

  void choicesAreKeptBetweenRuns() {
    TempDir dir;
    WriteResults(dir, 3);
    const ReportRules chosen =
        Rules(tarvik::SystemKind::kParoli, 3, 250, tarvik::AtLimit::kStop, 900, 60, 45);
    {
      Program program(QString::fromStdString(dir.path().string()));
      ReportWindow* report = program.PlayAllAndReport();
      // With the fresh settings from init, the panel starts at the default ReportRules.
      QCOMPARE(report->Rules()->rules(), ReportRules());  // nothing kept yet: the window's play
      ChooseRules(report, chosen);
    }
    // ReportSettings and LoadReportRules read the saved rules without any window.
    QCOMPARE(LoadReportRules(*ReportSettings()), chosen);
    {
      Program program(QString::fromStdString(dir.path().string()));
      ReportWindow* report = program.PlayAllAndReport();
      QCOMPARE(report->Rules()->rules(), chosen);
      // One control is also checked directly: the Bankroll spin box shows the kept 900.
      QCOMPARE(report->findChild<QSpinBox*>(QStringLiteral("Bankroll"))->value(), 900);
    }
    // Values that cannot be read fall back one by one.
    auto settings = ReportSettings();
    settings->setValue(QStringLiteral("report/system"), QStringLiteral("roulette"));
    settings->setValue(QStringLiteral("report/unit"), QStringLiteral("-4"));
    settings->setValue(QStringLiteral("report/bankroll"), QStringLiteral("lots"));
    settings->sync();
    ReportRules expected = chosen;
    // Only the three spoiled fields fall back, to kTriangular, 1 and 0; the limit, at-limit
    // choice, stop-loss and take-profit keep the chosen 250, kStop, 60 and 45.
    expected.system = tarvik::SystemKind::kTriangular;
    expected.unit = 1;
    expected.bankroll = 0;
    QCOMPARE(LoadReportRules(*settings), expected);
  }

 private:
  // Held by pointer so init can replace it for each run; it lives on the test object, longer than
  // any single test's window.
  std::unique_ptr<TempDir> settings_;
};

// QTEST_MAIN creates the application and runs the private slots; the .moc include supplies the
// Q_OBJECT code for a class declared in a .cc file.
QTEST_MAIN(ReportRulesTest)
#include "report_rules_test.moc"
