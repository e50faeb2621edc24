// The session analysis in the window, driven as a user would: the context
// menu, the report window following the buttons with the library's figures,
// and saving the ledger, byte for byte as tarvik-report prints it, or not
// at all when the write fails.
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <thread>

#if !defined(Q_OS_WIN)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "analysis/luck/luck.h"
#include "analysis/odds/exact_risk.h"
#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "core/model_state.h"
#include "core/platform/results_folder.h"
#include "report_window/common/figure_text.h"
#include "report_window/common/result_colour.h"
#include "report_window/report_view.h"
#include "report_window/report_window.h"
#include "report_window/session/luck_runner.h"
#include "tests/report_window/choose_rules.h"
#include "tests/support/temp_dir.h"
#include "tests/window/window_driver.h"
#include "window/report_host.h"
#include "window/report_module_loader.h"
#include "window/tform1.h"

Q_DECLARE_METATYPE(ReportRules)

namespace {

using tarvik::SessionSummary;
using tarvik::testing::TempDir;

// Random results written as a results file, kept as numbers for the library.
struct ResultsFile {
  explicit ResultsFile(const TempDir& dir, int count, unsigned seed = 7,
                       const char* name = "session.txt") {
    std::mt19937 random(seed);
    std::string text;
    for (int i = 1; i <= count; ++i) {
      const int result = std::uniform_int_distribution<int>(0, 36)(random);
      results.push_back(result);
      if (result < 10) text += '0';
      text += std::to_string(result);
      text += i % 15 == 0 ? '\n' : '-';
    }
    path = QString::fromStdString(dir.WriteFile(name, text));
  }
  std::vector<int32_t> results;
  QString path;
};

// The window over a fresh model and `folder`, shown, with the report's menu.
struct Program : tarvik::testing::WindowDriver {
  using WindowDriver::WindowDriver;

  template <typename T = QWidget>
  T* Find(const QString& name) const {
    return Control<T>(name);
  }
  void Load() const {
    SelectRow(0);
    Click("Button8");
  }
  ReportWindow* OpenReport() const {
    Find<QAction>(QStringLiteral("ReportAction"))->trigger();
    return Find<ReportWindow>(QStringLiteral("ReportWindow"));
  }
  QString Text(const QString& name) const { return Find<QLabel>(name)->text(); }
};

// Every summary figure the report names, read from the library's summary.
struct SummaryField {
  const char* name;
  int64_t (*value)(const SessionSummary&);
};
const SummaryField kSummaryFields[] = {
    {"SummarySpins", [](const SessionSummary& s) { return s.spins; }},
    {"SummaryWins", [](const SessionSummary& s) { return s.wins; }},
    {"SummaryLosses", [](const SessionSummary& s) { return s.losses; }},
    {"SummaryZeros", [](const SessionSummary& s) { return s.zeros; }},
    {"SummaryBalanceFinal", [](const SessionSummary& s) { return s.balance.final; }},
    {"SummaryBalanceLowest", [](const SessionSummary& s) { return s.balance.lowest; }},
    {"SummaryBalanceLowestSpin", [](const SessionSummary& s) { return s.balance.lowest_spin; }},
    {"SummaryBalanceHighest", [](const SessionSummary& s) { return s.balance.highest; }},
    {"SummaryBalanceHighestSpin", [](const SessionSummary& s) { return s.balance.highest_spin; }},
    {"SummaryDrawdown", [](const SessionSummary& s) { return s.drawdown.amount; }},
    {"SummaryDrawdownFrom", [](const SessionSummary& s) { return s.drawdown.from_spin; }},
    {"SummaryDrawdownTo", [](const SessionSummary& s) { return s.drawdown.to_spin; }},
    {"SummaryLevelFinal", [](const SessionSummary& s) { return s.level.final; }},
    {"SummaryLevelLowest", [](const SessionSummary& s) { return s.level.lowest; }},
    {"SummaryLevelHighest", [](const SessionSummary& s) { return s.level.highest; }},
    {"SummaryStakeNext", [](const SessionSummary& s) { return s.stake.next; }},
    {"SummaryStakeLargest", [](const SessionSummary& s) { return s.stake.largest; }},
    {"SummaryStakeLargestSpin", [](const SessionSummary& s) { return s.stake.largest_spin; }},
    {"SummaryTurnover", [](const SessionSummary& s) { return s.stake.turnover; }},
    {"SummaryLosingRun", [](const SessionSummary& s) { return s.runs.longest_losing; }},
    {"SummaryWinningRun", [](const SessionSummary& s) { return s.runs.longest_winning; }},
};

struct LuckField {
  const char* name;
  int64_t tarvik::SessionFigures::*recorded;
  tarvik::FigureLuck tarvik::LuckReport::*luck;
};
const LuckField kLuckFields[] = {
    {"FinalBalance", &tarvik::SessionFigures::final_balance, &tarvik::LuckReport::final_balance},
    {"Drawdown", &tarvik::SessionFigures::drawdown, &tarvik::LuckReport::drawdown},
    {"LargestLevel", &tarvik::SessionFigures::largest_level, &tarvik::LuckReport::largest_level},
    {"LargestStake", &tarvik::SessionFigures::largest_stake, &tarvik::LuckReport::largest_stake},
};

// The luck cells' texts (rank, 5th and 95th percentile of each figure) as the
// report shows them for the library's luck of the first `spins` of results.
QStringList ExpectedLuckTexts(const std::vector<int32_t>& results, int64_t spins) {
  tarvik::LuckOptions options;
  options.threads = 1;
  const auto luck = tarvik::MeasureLuck(tarvik::FiguresOf(tarvik::SummariseResults(results, spins)),
                                        spins, options);
  if (!luck) qFatal("luck was not measured");
  QStringList texts;
  for (const LuckField& field : kLuckFields) {
    const tarvik::FigureLuck& figure = (*luck).*field.luck;
    texts << RankText(figure.rank) << NumberText(figure.percentiles[1])
          << NumberText(figure.percentiles[5]);
  }
  return texts;
}

// Arranges for the next modal message box to be read and closed.
std::shared_ptr<std::optional<QString>> CloseNextMessageBox() {
  auto seen = std::make_shared<std::optional<QString>>();
  QTimer::singleShot(0, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->icon() != QMessageBox::Critical) return;
    *seen = box->text();
    box->accept();
  });
  return seen;
}

// Arranges for the next popup menu to be read and closed; its actions' names
// land in the list. Polls, since some ways in run events before the menu opens.
std::shared_ptr<QList<QAction*>> CloseNextMenu() {
  auto shown = std::make_shared<QList<QAction*>>();
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, shown, tries] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      *shown = menu->actions();
      menu->close();
    } else if (++*tries < 500) {
      return;
    }
    poll->stop();
    poll->deleteLater();
  });
  poll->start(5);
  return shown;
}

QStringList Names(const QList<QAction*>& actions) {
  QStringList names;
  for (const QAction* action : actions) names << action->objectName();
  return names;
}

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// Lays the charts out until their plot areas stay put: one chart's value
// labels set the others' margins, so one pass can call for another.
void SettleCharts(const QList<QChartView*>& views) {
  for (int pass = 0; pass < 10; ++pass) {
    QList<QRectF> before;
    for (QChartView* view : views) before.append(view->chart()->plotArea());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QChartView* view : views) view->chart()->layout()->activate();
    bool moved = false;
    for (qsizetype i = 0; i < views.size(); ++i) {
      moved = moved || views[i]->chart()->plotArea() != before[i];
    }
    if (!moved) return;
  }
  qFatal("the report's charts never settled");
}

QByteArray ReportCommandLedger(const QString& path, const QStringList& options = {}) {
  QProcess command;
  command.start(QStringLiteral(TARVIK_REPORT_COMMAND),
                QStringList{QStringLiteral("--ledger")} + options + QStringList{path});
  if (!command.waitForFinished(30000) || command.exitCode() != 0) qFatal("tarvik-report failed");
  return command.readAllStandardOutput();
}

}  // namespace

class ReportTest : public QObject {
  Q_OBJECT

 private slots:
  // The report's rules panel reads the user's settings: these tests start
  // from none, the window's own play, and never write the user's.
  void initTestCase() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings_.path().string()));
  }

  void menuOffersBothActionsOnlyOnceAFileIsLoaded() {
    TempDir dir;
    ResultsFile file(dir, 20);
    Program program(QString::fromStdString(dir.path().string()));
    const QStringList names = {"ReportAction", "SaveLedgerAction"};
    const QStringList captions = {"Отчёт о сессии…", "Сохранить журнал…"};

    // What the right button shows: the two actions, in order, with their
    // captions; then the spin pad's, which needs no file.
    const auto menu_on_right_click = [&program] {
      auto shown = CloseNextMenu();
      QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(200, 30),
                              program.form->mapToGlobal(QPoint(200, 30)));
      QApplication::sendEvent(program.Find<QPushButton>(QStringLiteral("Button1")), &click);
      return *shown;
    };
    const auto enabled = [&](bool expected) {
      const QList<QAction*> shown = menu_on_right_click();
      QCOMPARE(shown.size(), 3);
      for (int i = 0; i < 2; ++i) {
        QCOMPARE(shown[i]->objectName(), names[i]);
        QCOMPARE(shown[i]->text(), captions[i]);
        QCOMPARE(shown[i]->isEnabled(), expected);
      }
      QCOMPARE(shown[2]->objectName(), QStringLiteral("SpinPadAction"));
      QCOMPARE(shown[2]->text(), QStringLiteral("Запись спинов…"));
      QVERIFY(shown[2]->isEnabled());
    };
    enabled(false);
    program.Load();
    enabled(true);
    // A failed load leaves nothing that can be played, so nothing to report.
    QVERIFY(QFile::remove(file.path));
    auto box = CloseNextMessageBox();
    program.Click("Button8");
    QVERIFY(box->has_value());
    enabled(false);
  }

  void menuOpensFromMouseAndKeyboard_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("where");
    QTest::newRow("right button on a button") << "mouse"
                                              << "Button7";
    QTest::newRow("right button on a caption") << "mouse"
                                               << "Label1";
    QTest::newRow("right button on the history") << "mouse"
                                                 << "ListBox1";
    QTest::newRow("menu key in the history") << "menu key"
                                             << "ListBox1";
    QTest::newRow("Shift+F10 in the history") << "Shift+F10"
                                              << "ListBox1";
    QTest::newRow("Shift+F10 on a button") << "Shift+F10"
                                           << "Button3";
  }
  void menuOpensFromMouseAndKeyboard() {
    QFETCH(QString, how);
    QFETCH(QString, where);
    TempDir dir;
    Program program(QString::fromStdString(dir.path().string()));
    QWidget* target = program.Find(where);
    program.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(program.form.get()));
    target->setFocus();
    auto shown = CloseNextMenu();
    if (how == "Shift+F10") {
      QTest::keyClick(program.form->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    } else {
      // What the window system sends for the right button or the menu key.
      const auto reason = how == "mouse" ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard;
      QContextMenuEvent event(reason, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(target, &event);
    }
    QTRY_COMPARE(Names(*shown), QStringList({"ReportAction", "SaveLedgerAction", "SpinPadAction"}));
  }

  void reportShowsTheLibrarysFiguresForTheSpinsPlayed_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("spins");
    QTest::newRow("1 spin") << QStringList{"Button3"} << 1;
    QTest::newRow("50 spins") << QStringList{"Button5", "Button5", "Button5", "Button5",
                                             "Button4", "Button4", "Button4", "Button3"}
                              << 50;
    QTest::newRow("all spins") << QStringList{"Button6", "Button7"} << 300;
  }
  void reportShowsTheLibrarysFiguresForTheSpinsPlayed() {
    QFETCH(QStringList, buttons);
    QFETCH(int, spins);
    TempDir dir;
    ResultsFile file(dir, 300);
    Program program(QString::fromStdString(dir.path().string()));
    program.Load();
    ReportWindow* report = program.OpenReport();
    QVERIFY(report->isVisible());
    QVERIFY(report->isWindow());
    QCOMPARE(report->windowModality(), Qt::NonModal);
    QSignalSpy luck_updates(report, &ReportWindow::LuckUpdated);
    for (const QString& button : buttons) program.Click(qPrintable(button));
    QCOMPARE(program.model->SpinsPlayed, spins);
    // It follows once the main window's handler is done, not during it.
    QTRY_COMPARE(report->SpinsShown(), int64_t{spins});

    const SessionSummary summary = tarvik::SummariseResults(file.results, spins);
    for (const SummaryField& field : kSummaryFields) {
      QCOMPARE(program.Text(QLatin1String(field.name)), NumberText(field.value(summary)));
    }
    // It agrees with the main window's fields.
    QCOMPARE(program.Text("SummaryBalanceFinal"), program.Find<QLineEdit>("Edit1")->text());
    QCOMPARE(program.Text("SummaryBalanceLowest"), program.Find<QLineEdit>("Edit2")->text());
    QCOMPARE(program.Text("SummaryLevelHighest"), program.Find<QLineEdit>("Edit6")->text());
    QCOMPARE(program.Text("SummaryStakeLargest"), program.Find<QLineEdit>("Edit9")->text());
    QCOMPARE(program.Text("SummarySpins"), program.Find<QLineEdit>("Edit10")->text());

    for (const int limit : {ReportWindow::kDefaultTableLimit, 3, 55}) {
      program.Find<QSpinBox>("TableLimit")->setValue(limit);
      QCOMPARE(program.Text("RiskSingleZero"),
               ChanceText(tarvik::ChanceOfStakeAtLeast(tarvik::Wheel::SingleZero, spins, limit)));
      QCOMPARE(program.Text("RiskDoubleZero"),
               ChanceText(tarvik::ChanceOfStakeAtLeast(tarvik::Wheel::DoubleZero, spins, limit)));
    }

    QTRY_VERIFY_WITH_TIMEOUT(report->LuckShown(), 20000);
    tarvik::LuckOptions options;
    options.threads = 1;
    const tarvik::SessionFigures recorded = tarvik::FiguresOf(summary);
    const auto luck = tarvik::MeasureLuck(recorded, spins, options);
    QVERIFY(luck.has_value());
    for (const LuckField& field : kLuckFields) {
      const QString name = QStringLiteral("Luck") + QLatin1String(field.name);
      const tarvik::FigureLuck& expected = (*luck).*field.luck;
      QCOMPARE(program.Text(name + "Value"), NumberText(recorded.*field.recorded));
      QCOMPARE(program.Text(name + "Rank"), RankText(expected.rank));
      QCOMPARE(program.Text(name + "P5"), NumberText(expected.percentiles[1]));
      QCOMPARE(program.Text(name + "P95"), NumberText(expected.percentiles[5]));
    }
    QVERIFY(!luck_updates.isEmpty());

    // Pointing at a chart names the spin there, from the library's ledger.
    // The band comes after the figures and widens the balance axis, whose
    // wider labels move every chart's plot area: a pointer placed before
    // would rest on another spin. So point once the charts have settled.
    QTRY_VERIFY_WITH_TIMEOUT(report->BandShown(), 20000);
    SettleCharts(program.form->findChildren<QChartView*>());
    std::vector<tarvik::LedgerRow> ledger;
    tarvik::ReplayLedger(file.results, spins,
                         [&](const tarvik::LedgerRow& row) { ledger.push_back(row); });
    const tarvik::LedgerRow& pointed = ledger[static_cast<size_t>(spins + 1) / 2 - 1];
    for (const auto& [name, line] : {std::pair{"BalanceChart", "Баланс"}, {"LevelChart", "Счет"}}) {
      auto* view = program.Find<QChartView>(QLatin1String(name));
      QLineSeries* series = nullptr;
      for (QAbstractSeries* each : view->chart()->series()) {
        if (each->name() == QString::fromUtf8(line)) series = qobject_cast<QLineSeries*>(each);
      }
      QVERIFY(series != nullptr);
      const QPointF at = view->chart()->mapToPosition(QPointF(pointed.spin, 0), series);
      const QPoint in_view =
          view->mapFromScene(QPointF(at.x(), view->chart()->plotArea().center().y()));
      QMouseEvent move(QEvent::MouseMove, in_view, view->viewport()->mapToGlobal(in_view),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &move);
      // The result in its colour, the rest plain.
      QTRY_COMPARE(QToolTip::text(), QStringLiteral("Спин %1: результат %2, баланс %3, счет %4")
                                         .arg(pointed.spin)
                                         .arg(ResultHtml(pointed.result))
                                         .arg(pointed.balance)
                                         .arg(pointed.level));
      QToolTip::hideText();
    }

    // Opening it again raises the same window.
    QCOMPARE(program.OpenReport(), report);
    QCOMPARE(program.form->findChildren<ReportWindow*>().size(), 1);

    // Closing the main window still ends the program: the event loop quits
    // long before the watchdog's exit code 99.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QTimer::singleShot(0, program.form.get(), &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
  }

  // A luck answer still on its way when another file of as many spins is
  // shown must never land on that file's report: the spin count cannot tell
  // the two sessions apart.
  void lateLuckOfAnotherFileWithTheSameSpinsIsNotShown() {
    TempDir dir;
    const ResultsFile a(dir, 300, 7, "a.txt");
    const ResultsFile b(dir, 300, 8, "b.txt");
    const QStringList a_luck = ExpectedLuckTexts(a.results, 300);
    const QStringList b_luck = ExpectedLuckTexts(b.results, 300);
    QVERIFY(a_luck != b_luck);
    Program program(QString::fromStdString(dir.path().string()));
    program.Select("a.txt");
    program.Click("Button8");
    program.Click("Button7");
    ReportWindow* report = program.OpenReport();
    // Every answer shown, with the file the report named at that moment.
    QList<QPair<QString, QStringList>> shown;
    // Whether the band was there as each answer's figures came: it follows them.
    QList<bool> band_with_figures;
    connect(report, &ReportWindow::LuckUpdated, [&] {
      band_with_figures.append(report->BandShown());
      QStringList texts;
      for (const LuckField& field : kLuckFields) {
        for (const char* column : {"Rank", "P5", "P95"}) {
          texts << program.Text(
              QStringLiteral("Luck%1%2").arg(QLatin1String(field.name), QLatin1String(column)));
        }
      }
      shown.append({report->windowTitle(), texts});
    });
    // Deliver the report's posted start now, so a's luck is being measured
    // (or, on a fast machine, measured with its answer queued), then show b's
    // session before the event loop can deliver a's answer.
    QCoreApplication::sendPostedEvents(report);
    QVERIFY(report->findChild<LuckRunner*>() != nullptr);
    QVERIFY(!report->LuckShown());
    program.Select("b.txt");
    program.Click("Button8");
    program.Click("Button7");
    QCoreApplication::sendPostedEvents(program.form->findChild<ReportHost*>());
    // The title names the file, then the system.
    QVERIFY(report->windowTitle().contains(QStringLiteral(" — b.txt — ")));
    QCOMPARE(report->SpinsShown(), int64_t{300});
    QVERIFY(!report->LuckShown());

    QTRY_VERIFY_WITH_TIMEOUT(report->LuckShown(), 20000);
    for (const auto& [title, texts] : shown) {
      QVERIFY2(title.contains(QStringLiteral(" — b.txt — ")), qPrintable(title));
      QCOMPARE(texts, b_luck);
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(band_with_figures, QList<bool>{false});
    QTRY_VERIFY_WITH_TIMEOUT(report->BandShown(), 20000);
    QCOMPARE(report->Band().spins.back(), int64_t{300});
  }

  void savedLedgerIsWhatTheCommandPrints_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("rows");
    QTest::newRow("none played") << QStringList{} << 0;
    QTest::newRow("50 spins") << QStringList{"Button6"} << 50;
    QTest::newRow("all spins") << QStringList{"Button7"} << 300;
  }
  void savedLedgerIsWhatTheCommandPrints() {
    QFETCH(QStringList, buttons);
    QFETCH(int, rows);
    TempDir dir;
    ResultsFile file(dir, 300);
    Program program(QString::fromStdString(dir.path().string()));
    program.Load();
    for (const QString& button : buttons) program.Click(qPrintable(button));
    const QString target = QDir(QString::fromStdString(dir.path().string())).filePath("out.csv");
    QString proposed;
    program.form->findChild<ReportHost*>()->SetSavePathAsker([&](QWidget*, const QString& offered) {
      proposed = offered;
      return target;
    });
    program.Find<QAction>("SaveLedgerAction")->trigger();
    QCOMPARE(proposed,
             QDir(QString::fromStdString(dir.path().string())).filePath("session-ledger.csv"));

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray all = ReportCommandLedger(file.path);
    // The command's header and first `rows` rows.
    qsizetype end = 0;
    for (int line = 0; line <= rows; ++line) end = all.indexOf('\n', end) + 1;
    QCOMPARE(saved.readAll(), all.left(end));
    QCOMPARE(FolderEntries(QString::fromStdString(dir.path().string())),
             QStringList({"out.csv", "session.txt"}));
  }

  // With another system or other rules chosen in the report, the ledger is
  // that system's under those rules, as the command prints it with the same
  // options; the row of the last spin played says how the session ended only
  // where it did.
  void savedLedgerFollowsTheReportsRules_data() {
    QTest::addColumn<ReportRules>("rules");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("rows");
    const ReportRules martingale{
        tarvik::SystemKind::kMartingale, 2, 100, tarvik::AtLimit::kStop, 300, 0, 0};
    const QStringList martingale_options = {"--system",      "martingale", "--unit",     "2",
                                            "--table-limit", "100",        "--at-limit", "stop",
                                            "--bankroll",    "300"};
    const ReportRules fibonacci{
        tarvik::SystemKind::kFibonacci, 1, 1000, tarvik::AtLimit::kNone, 0, 0, 0};
    const QStringList fibonacci_options = {"--system", "fibonacci", "--table-limit", "1000"};
    QTest::newRow("martingale to its end")
        << martingale << martingale_options << QStringList{"Button7"} << -1;
    QTest::newRow("fibonacci, all spins")
        << fibonacci << fibonacci_options << QStringList{"Button7"} << 300;
    QTest::newRow("fibonacci, 50 spins")
        << fibonacci << fibonacci_options << QStringList{"Button6"} << 50;
  }
  void savedLedgerFollowsTheReportsRules() {
    QFETCH(ReportRules, rules);
    QFETCH(QStringList, options);
    QFETCH(QStringList, buttons);
    QFETCH(int, rows);
    TempDir dir;
    ResultsFile file(dir, 300);
    Program program(QString::fromStdString(dir.path().string()));
    program.Load();
    for (const QString& button : buttons) program.Click(qPrintable(button));
    ReportWindow* report = program.OpenReport();
    QVERIFY(report != nullptr);
    ChooseRules(report, rules);
    const QString target = QDir(QString::fromStdString(dir.path().string())).filePath("out.csv");
    program.form->findChild<ReportHost*>()->SetSavePathAsker(
        [&](QWidget*, const QString&) { return target; });
    program.Find<QAction>("SaveLedgerAction")->trigger();

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray all = ReportCommandLedger(file.path, options);
    QVERIFY(all.startsWith("system,spin,"));
    qsizetype end = all.size();  // rows < 0: every row the command prints
    if (rows >= 0) {
      end = 0;
      for (int line = 0; line <= rows; ++line) end = all.indexOf('\n', end) + 1;
    }
    QCOMPARE(saved.readAll(), all.left(end));
  }

  void saveOffersTheDefaultNameInTheFileDialog() {
    TempDir dir;
    ResultsFile file(dir, 5);
    Program program(QString::fromStdString(dir.path().string()));
    program.Load();
    auto offered = std::make_shared<QStringList>();
    QTimer::singleShot(0, [offered] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        *offered = dialog->selectedFiles();
        dialog->reject();
      }
    });
    program.Find<QAction>("SaveLedgerAction")->trigger();
    QCOMPARE(
        *offered,
        QStringList(
            {QDir(QString::fromStdString(dir.path().string())).filePath("session-ledger.csv")}));
    QCOMPARE(FolderEntries(QString::fromStdString(dir.path().string())),
             QStringList({"session.txt"}));
  }

  // The ledger is proposed beside the results file as the folder the window
  // holds is found now, through its handle: in its new place after a rename.
  // A folder whose path cannot be shown (deeper than the system's limit, or
  // named in bytes that are not UTF-8) is said so, and nothing is proposed,
  // never "/" or a path rebuilt from a guess.
  void saveProposesTheFoldersPathThroughItsHandle_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("renamed") << "renamed";
    QTest::newRow("deeper than the path limit") << "deep";
    QTest::newRow("a name not in UTF-8") << "cp1251";
  }
  void saveProposesTheFoldersPathThroughItsHandle() {
    QFETCH(QString, how);
#if defined(Q_OS_WIN)
    QSKIP("folders are built and entered through POSIX handles here");
#else
    TempDir dir;
    const std::filesystem::path top = dir.path();
    std::filesystem::path results_folder = top / "before";
    std::optional<QString> expected;  // nothing: no path can be shown
    int start = -1;                   // the folder the program starts in, by handle
    if (how == "renamed") {
      std::filesystem::create_directory(results_folder);
    } else if (how == "cp1251") {
      results_folder = top / "\xcf\xe0\xef\xea\xe0";  // "Папка" in CP1251
      std::filesystem::create_directory(results_folder);
    } else {
      // More than 4095 bytes deep, built step by step through handles.
      int parent = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
      const std::string step(200, 'd');
      for (size_t depth = top.string().size(); depth <= 4200; depth += step.size() + 1) {
        QCOMPARE(::mkdirat(parent, step.c_str(), 0755), 0);
        const int child = ::openat(parent, step.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(parent);
        parent = child;
      }
      start = parent;
    }
    if (start < 0) start = ::open(results_folder.c_str(), O_RDONLY | O_DIRECTORY);
    QVERIFY(start >= 0);
    const int files = ::openat(start, "session.txt", O_WRONLY | O_CREAT, 0644);
    QCOMPARE(::write(files, "12-05-33-0-17", 13), ssize_t{13});
    ::close(files);

    const int previous = ::open(".", O_RDONLY | O_DIRECTORY);
    QCOMPARE(::fchdir(start), 0);
    Program program(how == "renamed" ? QString::fromStdString(results_folder.string())
                                     : QStringLiteral("."));
    QCOMPARE(::fchdir(previous), 0);
    ::close(previous);
    ::close(start);
    program.Load();
    program.Click("Button7");
    if (how == "renamed") {
      std::filesystem::rename(results_folder, top / "after");
      // Where the system sees it, links resolved.
      expected = QString::fromStdString(
          (std::filesystem::canonical(top / "after") / "session-ledger.csv").string());
    }

    std::optional<QString> proposed;
    program.form->findChild<ReportHost*>()->SetSavePathAsker([&](QWidget*, const QString& offered) {
      proposed = offered;
      return QString();  // cancelled
    });
    std::optional<QString> said;
    QTimer::singleShot(0, [&said] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said = box->text();
        box->accept();
      }
    });
    program.Find<QAction>("SaveLedgerAction")->trigger();
    QVERIFY(proposed.has_value());
    if (expected) {
      QVERIFY2(!said, qPrintable(said.value_or(QString())));
      QCOMPARE(*proposed, *expected);
    } else {
      QVERIFY2(said && said->contains(QStringLiteral("нельзя показать")),
               qPrintable(said.value_or(QStringLiteral("no box; proposed ") + *proposed)));
      QCOMPARE(*proposed, QString());
    }
#endif
  }

  void aFailedSaveShowsTheErrorAndLeavesNothing_data() {
    QTest::addColumn<QString>("target");
    // Each relative to a folder holding "session.txt", an empty folder
    // "taken.csv" and a plain file "plain".
    QTest::newRow("folder missing") << "missing/ledger.csv";
    QTest::newRow("folder is a file") << "plain/ledger.csv";
    QTest::newRow("name is a folder") << "taken.csv";
  }
  void aFailedSaveShowsTheErrorAndLeavesNothing() {
    QFETCH(QString, target);
    TempDir dir;
    ResultsFile file(dir, 100);
    const QDir folder(QString::fromStdString(dir.path().string()));
    QVERIFY(folder.mkdir("taken.csv"));
    dir.WriteFile("plain", "x");
    Program program(folder.path());
    program.Load();
    program.Click("Button7");
    const QStringList before = FolderEntries(folder.path());
    program.form->findChild<ReportHost*>()->SetSavePathAsker(
        [&](QWidget*, const QString&) { return folder.filePath(target); });
    auto box = CloseNextMessageBox();
    program.Find<QAction>("SaveLedgerAction")->trigger();
    QVERIFY(box->has_value());
    QVERIFY2(box->value().contains(QDir::toNativeSeparators(folder.filePath(target))),
             qPrintable(box->value()));
    QCOMPARE(FolderEntries(folder.path()), before);
    QCOMPARE(FolderEntries(folder.filePath("taken.csv")), QStringList());
    QCOMPARE(program.model->SpinsPlayed, 100);  // the window goes on as before
  }

  // The program looks for the module beside itself last; the build puts it
  // there, so the built program finds it.
  void theBuiltProgramFindsTheModuleBesideIt() {
    const QStringList candidates = ReportModuleCandidates(QStringLiteral(TARVIK_PROGRAM_FOLDER));
    QCOMPARE(QFileInfo(candidates.last()).canonicalFilePath(),
             QFileInfo(QStringLiteral(TARVIK_REPORT_MODULE_FILE)).canonicalFilePath());
  }

  // A program whose file was replaced while it ran cannot tell its folder;
  // the paths from there would then be read from the current folder, the
  // user's results folder, which may hold a file of the module's name.
  void aModuleInTheCurrentFolderIsNeverLoaded() {
    TempDir dir;
    ResultsFile file(dir, 10);
    const QDir folder(QString::fromStdString(dir.path().string()));
    const QString planted =
        folder.filePath(QFileInfo(QStringLiteral(TARVIK_REPORT_MODULE_FILE)).fileName());
    QVERIFY(QFile::copy(QStringLiteral(TARVIK_REPORT_MODULE_FILE), planted));
    Program program(folder.path());
    program.Load();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    UseReportModuleFile(QString());
    ReportView* view = nullptr;
    QString failure;
    try {
      view = MakeReportView(program.form.get(), QString());
    } catch (const tarvik::Failure& error) {
      failure = QString::fromStdString(error.what());
    }
    UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(view, nullptr);
    QVERIFY2(failure.startsWith(QStringLiteral("не найден")), qPrintable(failure));
  }

  void aModuleThatCannotBeLoadedIsSaidAndTheWindowWorksOn_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("said");
    QTest::newRow("missing") << "missing.so"
                             << "не найден";
    QTest::newRow("not a library") << "plain"
                                   << "plain";
    QTest::newRow("no entry point")
        << QStringLiteral(TARVIK_NOT_A_REPORT_MODULE) << "TarvikMakeReportWindow";
    QTest::newRow("another build")
        << QStringLiteral(TARVIK_OTHER_BUILD_REPORT_MODULE) << "собран для другой версии программы";
#if defined(Q_OS_LINUX)
    // The module's first 100000 bytes: mapped, it would be touched past the
    // file's end. A FIFO in its place: opened, it would wait for a writer.
    QTest::newRow("cut short") << "cut-short.so"
                               << "повреждён";
    QTest::newRow("a FIFO") << "fifo.so"
                            << "не обычный файл";
    QTest::newRow("a folder") << "folder.so"
                              << "не обычный файл";
    QTest::newRow("a link to a device") << "zero.so"
                                        << "не обычный файл";
    QTest::newRow("empty") << "empty.so"
                           << "нет заголовка ELF";
    QTest::newRow("an ELF header alone") << "header.so"
                                         << "повреждён";
#endif
  }
  void aModuleThatCannotBeLoadedIsSaidAndTheWindowWorksOn() {
    QFETCH(QString, module);
    QFETCH(QString, said);
    TempDir dir;
    ResultsFile file(dir, 100);
    const QDir folder(QString::fromStdString(dir.path().string()));
    dir.WriteFile("plain", "not a library");
#if defined(Q_OS_LINUX)
    QFile whole(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    dir.WriteFile("cut-short.so", whole.read(100000).toStdString());
    whole.seek(0);
    dir.WriteFile("header.so", whole.read(64).toStdString());
    dir.WriteFile("empty.so", "");
    std::filesystem::create_directory(dir.path() / "folder.so");
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero.so");
    const std::string fifo = (dir.path() / "fifo.so").string();
    QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
    // Anyone opening the FIFO to read is let go at once, and it is told:
    // nothing may open it, and the test must not hang if something does.
    std::atomic<bool> done = false, reader_let_go = false;
    std::thread writer([&] {
      while (!done) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          reader_let_go = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    const auto stop_writer = qScopeGuard([&] {
      done = true;
      writer.join();
    });
#endif
    Program program(folder.path());
    program.Load();
    program.Click("Button3");
    UseReportModuleFile(folder.filePath(module));
    auto box = CloseNextMessageBox();
    program.Find<QAction>("ReportAction")->trigger();
    UseReportModuleFile(QStringLiteral(TARVIK_REPORT_MODULE_FILE));
#if defined(Q_OS_LINUX)
    QVERIFY2(!reader_let_go, "the FIFO was opened for reading");
#endif
    QVERIFY(box->has_value());
    QVERIFY2(box->value().startsWith(QStringLiteral("Не удалось открыть отчёт:\n")),
             qPrintable(box->value()));
    QVERIFY2(box->value().contains(said), qPrintable(box->value()));
    QVERIFY(program.form->findChild<ReportWindow*>() == nullptr);
    // The window plays on, and the report opens once the module is there.
    program.Click("Button3");
    QCOMPARE(program.model->SpinsPlayed, 2);
    QCOMPARE(program.OpenReport()->SpinsShown(), 2);
  }

 private:
  TempDir settings_;
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
