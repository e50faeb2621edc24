// The report following a replay spin by spin shows exactly what a report
// opened afresh on the same spins shows: every figure, caption and chart
// point, on each of its pages, under the window's own rules and under rules
// that end a session early or whose stakes leave 64 bits; after spins are
// added one at a time or a few at once, taken back, and after another file
// of the same length replaces the results; and the comparison of every
// system, its table and curves, after spins added, taken back and a rule
// changed.
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QXYSeries>
#include <QtTest>
#include <memory>
#include <vector>

#include "core/model_state.h"
#include "report_window/comparison/comparison_page.h"
#include "report_window/report_window.h"
#include "report_window/rules/report_rules.h"
#include "report_window/rules/rules_panel.h"
#include "report_window/wheel/wheel_page.h"
#include "tests/report_window/choose_rules.h"
#include "tests/support/results_text.h"
#include "tests/support/temp_dir.h"

Q_DECLARE_METATYPE(ReportRules)

namespace {

using tarvik::testing::TempDir;

// Labels filled later off the window's thread (luck, simulated sectors),
// and the comparison's slow columns: their arrival is another test's.
bool Arrives(const QString& name) {
  if (name.startsWith(QLatin1String("Luck"))) return !name.endsWith(QLatin1String("Value"));
  return name.startsWith(QLatin1String("WheelSector"));
}

// Everything the report shows, as text, by where it shows it.
QStringList Shown(ReportWindow* report) {
  // The wheel page's report first: a page off screen fills its labels then.
  const tarvik::FairnessReport& wheel = report->findChild<WheelPage*>()->ShownReport();
  QStringList shown{report->windowTitle()};
  QString verdict = QStringLiteral("wheel %1 %2 verdict %3:")
                        .arg(wheel.spins)
                        .arg(wheel.left_out)
                        .arg(static_cast<int>(wheel.verdict));
  for (const tarvik::Finding& f : wheel.findings) {
    // The sectors' simulated chances arrive later.
    const bool arrives = f.test == tarvik::FairnessTest::kSector;
    verdict += QStringLiteral(" %1/%2/%3/%4/%5")
                   .arg(static_cast<int>(f.test))
                   .arg(f.index)
                   .arg(arrives ? QStringLiteral("later") : QString::number(f.p, 'g', 17))
                   .arg(static_cast<int>(f.evidence))
                   .arg(static_cast<int>(f.stray));
  }
  shown << verdict;
  for (const int64_t count : wheel.pockets) shown << QString::number(count);
  for (const QLabel* label : report->findChildren<QLabel*>()) {
    if (label->objectName().isEmpty() || Arrives(label->objectName())) continue;
    shown << label->objectName() + ": " + label->text();
  }
  for (QChartView* view : report->findChildren<QChartView*>()) {
    // The session charts are drawn only while their page is in front.
    if (!view->isVisible()) continue;
    const QChart* chart = view->chart();
    for (QAbstractAxis* axis : chart->axes()) {
      shown << view->objectName() + " axis " + axis->property("min").toString() + " " +
                   axis->property("max").toString();
    }
    for (QAbstractSeries* series : chart->series()) {
      auto* xy = qobject_cast<QXYSeries*>(series);
      if (xy == nullptr) continue;
      QString points = view->objectName() + " " + series->name() + ":";
      for (const QPointF& p : xy->points())
        points += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
      shown << points;
    }
  }
  if (const ComparisonPage* page = report->Comparison(); page != nullptr && page->isVisible()) {
    const QTableWidget* table = page->Table();
    for (int r = 0; r < table->rowCount(); ++r) {
      for (int c = 0; c < ComparisonPage::kLuckColumn; ++c) {
        shown << QStringLiteral("Comparison %1 %2: ").arg(r).arg(c) + table->item(r, c)->text();
      }
    }
  }
  return shown;
}

// A report window on its own, with a page in front and the rules chosen.
std::unique_ptr<ReportWindow> Report(QWidget* main_window, int page, const ReportRules& rules) {
  auto report = std::make_unique<ReportWindow>(main_window);
  ChooseRules(report.get(), rules);
  report->show();
  report->findChild<QTabWidget*>(QStringLiteral("ReportPages"))->setCurrentIndex(page);
  // A page built as it first shows is shown once the events posted for it run.
  QCoreApplication::sendPostedEvents();
  return report;
}

// A model with `results` loaded and the first `played` played.
std::unique_ptr<tarvik::ModelState> Model(const std::vector<int32_t>& results, size_t played) {
  auto model = std::make_unique<tarvik::ModelState>();
  std::copy(results.begin(), results.end(), model->ResultsTable.begin());
  model->ResultCount = static_cast<int32_t>(results.size());
  model->SpinsPlayed = static_cast<int32_t>(played);
  model->Loaded = true;
  return model;
}

// What the followed results become, step after step: a file and how many
// of its spins are played, and whether to compare with a fresh report.
struct Step {
  const std::vector<int32_t>* results;
  size_t played;
  bool check;
};

// One step of the comparison's table: what is done, how many spins are then
// played, and under which rules.
struct ComparisonStep {
  const char* what;
  size_t played;
  ReportRules rules;
};

}  // namespace

class ReportFollowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    settings_ = std::make_unique<TempDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings_->path().string()));
  }

  void followedReportIsAFreshOnes_data() {
    using tarvik::AtLimit;
    using tarvik::SystemKind;
    QTest::addColumn<int>("page");
    QTest::addColumn<ReportRules>("rules");
    QTest::addColumn<int>("zeros");  // a run of zeros from spin 300 on
    const ReportRules own;
    const ReportRules ruin{SystemKind::kMartingale, 5, 200, AtLimit::kNone, 300, 0, 0};
    const ReportRules unbounded{SystemKind::kMartingale, 1, 1000, AtLimit::kNone, 0, 0, 0};
    const char* pages[] = {"session", "comparison", "wheel"};
    for (int page = 0; page < 3; ++page) {
      QTest::addRow("%s, own rules", pages[page]) << page << own << 0;
      QTest::addRow("%s, ruin", pages[page]) << page << ruin << 0;
    }
    QTest::addRow("session, stakes past 64 bits") << 0 << unbounded << 80;
  }
  // Charts drawn, then left behind another page while the session changes
  // under them: new rules (a new replay, whose rows replace the ones the
  // charts drew), or another file taken back and played on. When their page
  // comes back they must show the session as it now is, not keep rows they
  // drew before.
  void chartsBehindAnotherPageCatchUp_data() {
    QTest::addColumn<bool>("new_rules");
    QTest::newRow("new rules") << true;
    QTest::newRow("another file") << false;
  }
  void chartsBehindAnotherPageCatchUp() {
    QFETCH(bool, new_rules);
    const ReportRules ruin{
        tarvik::SystemKind::kMartingale, 5, 200, tarvik::AtLimit::kNone, 300, 0, 0};
    const ReportRules rules = new_rules ? ruin : ReportRules{};
    const std::vector<int32_t> first = tarvik::testing::RandomResults(5, 400, 36);
    const std::vector<int32_t> second = tarvik::testing::RandomResults(6, 400, 36);
    const std::vector<int32_t>& now = new_rules ? first : second;
    QWidget main_window;
    const std::unique_ptr<ReportWindow> followed = Report(&main_window, 0, ReportRules{});
    followed->ShowSession(*Model(first, 300), QStringLiteral("session.txt"));
    auto* pages = followed->findChild<QTabWidget*>(QStringLiteral("ReportPages"));
    pages->setCurrentIndex(2);
    if (new_rules) ChooseRules(followed.get(), ruin);
    followed->ShowSession(*Model(now, 50), QStringLiteral("session.txt"));
    followed->ShowSession(*Model(now, 60), QStringLiteral("session.txt"));
    pages->setCurrentIndex(0);
    const std::unique_ptr<ReportWindow> fresh = Report(&main_window, 0, rules);
    fresh->ShowSession(*Model(now, 60), QStringLiteral("session.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(followed->BandShown() && fresh->BandShown(), 30000);
    QCOMPARE(Shown(followed.get()), Shown(fresh.get()));
  }

  void followedComparisonIsAFreshOne() {
    using tarvik::AtLimit;
    using tarvik::SystemKind;
    const ReportRules own;
    ReportRules unit_two = own;
    unit_two.unit = 2;
    // A bankroll and a low limit end most systems early; no limit lets a
    // martingale's stakes leave 64 bits in the run of zeros.
    const ReportRules ruin{SystemKind::kTriangular, 5, 200, AtLimit::kNone, 300, 0, 0};
    const ReportRules unbounded{SystemKind::kTriangular, 1, 1000, AtLimit::kNone, 0, 0, 0};
    const ComparisonStep steps[] = {
        {"start", 400, own},
        {"add", 401, own},
        {"add", 402, own},
        {"take back", 401, own},
        {"change a rule", 401, unit_two},
        {"add", 402, unit_two},
        {"add many", 530, unit_two},
        {"take back past a saved state", 250, unit_two},
        {"change a rule", 250, ruin},
        {"add after the sessions ended", 600, ruin},
        {"change a rule", 600, unbounded},
        {"take back into the zeros", 350, unbounded},
        {"add past 64 bits", 371, unbounded},
        {"add", 372, unbounded},
        {"take back to none", 0, unbounded},
        {"add", 1, unbounded},
    };
    std::vector<int32_t> results = tarvik::testing::RandomResults(8, 700, 36);
    std::fill_n(results.begin() + 300, 80, 0);

    QWidget main_window;
    const std::unique_ptr<ReportWindow> followed = Report(&main_window, 1, own);
    for (const ComparisonStep& step : steps) {
      if (!(followed->Rules()->rules() == step.rules)) ChooseRules(followed.get(), step.rules);
      followed->ShowSession(*Model(results, step.played), QStringLiteral("session.txt"));
      const std::unique_ptr<ReportWindow> fresh = Report(&main_window, 1, step.rules);
      fresh->ShowSession(*Model(results, step.played), QStringLiteral("session.txt"));
      QVERIFY(followed->Comparison() != nullptr && followed->Comparison()->isVisible());
      QVERIFY(fresh->Comparison() != nullptr && fresh->Comparison()->isVisible());
      const QStringList want = Shown(fresh.get()), got = Shown(followed.get());
      QCOMPARE(got.size(), want.size());
      for (qsizetype i = 0; i < want.size(); ++i) {
        QVERIFY2(got[i] == want[i], qPrintable(QStringLiteral("%1, %2 spins: %3 instead of %4")
                                                   .arg(QLatin1String(step.what))
                                                   .arg(step.played)
                                                   .arg(got[i].left(300), want[i].left(300))));
      }
    }
  }

  void followedReportIsAFreshOnes() {
    QFETCH(int, page);
    QFETCH(ReportRules, rules);
    QFETCH(int, zeros);
    std::vector<int32_t> first = tarvik::testing::RandomResults(3, 700, 36);
    std::fill_n(first.begin() + 300, zeros, 0);
    // Another file as long as the first, the same for 100 spins.
    std::vector<int32_t> second = tarvik::testing::RandomResults(4, 700, 36);
    std::copy_n(first.begin(), 100, second.begin());

    std::vector<Step> steps;
    for (size_t played = 0; played <= 700; ++played) {
      const bool check = played <= 2 || played % 97 == 0 || played == 256 || played == 257 ||
                         played == 300 || played == 700;
      steps.push_back({&first, played, check});
    }
    // Taken back one, then many, then added back a few at once.
    for (const size_t played : {699, 698, 520, 257, 256, 255, 3, 0, 5, 300, 310}) {
      steps.push_back({&first, played, true});
    }
    // Another file of the same length, at as many spins as were shown.
    steps.push_back({&second, 310, true});
    steps.push_back({&second, 311, true});
    steps.push_back({&first, 311, true});
    steps.push_back({&second, 99, true});

    QWidget main_window;
    const std::unique_ptr<ReportWindow> followed = Report(&main_window, page, rules);
    for (const Step& step : steps) {
      followed->ShowSession(*Model(*step.results, step.played), QStringLiteral("session.txt"));
      if (!step.check) continue;
      const std::unique_ptr<ReportWindow> fresh = Report(&main_window, page, rules);
      fresh->ShowSession(*Model(*step.results, step.played), QStringLiteral("session.txt"));
      QCOMPARE(followed->SpinsShown(), static_cast<qint64>(step.played));
      const QStringList want = Shown(fresh.get()), got = Shown(followed.get());
      for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        QVERIFY2(i < got.size() && i < want.size() && got[i] == want[i],
                 qPrintable(QStringLiteral("at %1 spins of %2: %3 instead of %4")
                                .arg(step.played)
                                .arg(step.results == &first ? "the first file" : "the second")
                                .arg(i < got.size() ? got[i].left(300) : QStringLiteral("-"),
                                     i < want.size() ? want[i].left(300) : QStringLiteral("-"))));
      }
    }
    // Charts followed behind another page catch up when theirs comes to the
    // front: all the steps at once, from the rows they last drew.
    const Step& last = steps.back();
    const std::unique_ptr<ReportWindow> fresh = Report(&main_window, 0, rules);
    fresh->ShowSession(*Model(*last.results, last.played), QStringLiteral("session.txt"));
    followed->findChild<QTabWidget*>(QStringLiteral("ReportPages"))->setCurrentIndex(0);
    QCoreApplication::sendPostedEvents();
    // The band (which may widen the balance axis) comes with luck, which
    // each report measures at its own pace: both are compared with theirs.
    QTRY_VERIFY_WITH_TIMEOUT(followed->BandShown() && fresh->BandShown(), 30000);
    const auto charts = [](ReportWindow* report) {
      QStringList lines;
      for (const QString& line : Shown(report)) {
        if (line.contains(QLatin1String("Chart "))) lines << line;
      }
      return lines;
    };
    const QStringList caught_up = charts(followed.get());
    QVERIFY(caught_up.size() >= 6);  // three charts' axes and lines at least
    QCOMPARE(caught_up, charts(fresh.get()));
  }

 private:
  std::unique_ptr<TempDir> settings_;
};

QTEST_MAIN(ReportFollowTest)
#include "report_follow_test.moc"
