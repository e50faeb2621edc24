// The session charts shown spin by spin, told how many rows stayed as they
// were (so they append, or rebuild after a take-back or another file),
// against charts shown the same rows at once: every axis range, series name
// and point equal, also past the 800 spins a line keeps whole (beyond them
// each column of the plot keeps its lowest and highest point).
#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QXYSeries>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "analysis/systems/system_replay.h"
#include "report_window/charts/spin_chart_view.h"
#include "report_window/session/session_charts.h"
#include "tests/support/results_text.h"

namespace {

// The rows and summary of the first `played` results under a martingale
// with a table limit, so stakes pass the limit now and then.
struct Played {
  std::vector<tarvik::LedgerRow> rows;
  tarvik::SessionSummary summary;
};

tarvik::TableRules Table() {
  tarvik::TableRules table;
  table.table_limit = 64;
  return table;
}

Played Play(const std::vector<int32_t>& results, size_t played) {
  tarvik::SystemSession session(tarvik::SystemKind::kMartingale, tarvik::BetSide::Red, Table());
  Played out;
  for (size_t i = 0; i < played; ++i) {
    if (auto row = session.Play(results[i])) out.rows.push_back(*row);
  }
  out.summary = session.Summary();
  return out;
}

// Everything the charts show, as text.
QStringList Shown(const SessionCharts& charts) {
  QStringList shown;
  for (const SpinChartView* view : charts.Views()) {
    const QChart* chart = view->chart();
    for (const QAbstractAxis* axis : chart->axes()) {
      shown << view->objectName() + " axis " + axis->property("min").toString() + " " +
                   axis->property("max").toString();
    }
    for (QAbstractSeries* series : chart->series()) {
      const auto* xy = qobject_cast<QXYSeries*>(series);
      if (xy == nullptr) continue;
      QString points = view->objectName() + " " + series->name() + ":";
      for (const QPointF& p : xy->points())
        points += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
      shown << points;
    }
  }
  shown << QStringLiteral("past limit %1").arg(charts.FirstSpinPastLimit());
  return shown;
}

// How many leading rows two row lists share.
size_t SameRows(const std::vector<tarvik::LedgerRow>& a, const std::vector<tarvik::LedgerRow>& b) {
  size_t same = 0;
  while (same < a.size() && same < b.size() && a[same].spin == b[same].spin &&
         a[same].result == b[same].result && a[same].stake == b[same].stake &&
         a[same].balance == b[same].balance && a[same].level == b[same].level) {
    ++same;
  }
  return same;
}

}  // namespace

class SessionChartsTest : public QObject {
  Q_OBJECT

 private slots:
  void appendedChartsAreFreshOnes() {
    const std::vector<int32_t> first = tarvik::testing::RandomResults(11, 1800, 36);
    std::vector<int32_t> second = tarvik::testing::RandomResults(12, 1800, 36);
    std::copy_n(first.begin(), 900, second.begin());
    struct Step {
      const std::vector<int32_t>* results;
      size_t played;
    };
    const Step steps[] = {
        {&first, 0},    {&first, 1},    {&first, 2},    {&first, 799},   {&first, 800},
        {&first, 801},  {&first, 802},  {&first, 1500}, {&first, 1501},  {&first, 1500},
        {&first, 1501}, {&first, 1200}, {&first, 1800}, {&second, 1800}, {&second, 1799},
        {&first, 950},  {&first, 951},  {&first, 3},    {&first, 4},     {&first, 0},
        {&first, 1},
    };
    SessionCharts followed;
    followed.SetTableLimit(64);
    followed.resize(800, 600);
    followed.show();
    // One rows vector throughout, as the report's follower keeps it.
    std::vector<tarvik::LedgerRow> rows;
    for (const Step& step : steps) {
      const Played played = Play(*step.results, step.played);
      const size_t same = SameRows(rows, played.rows);
      rows = played.rows;
      followed.Show(rows, played.summary, same);

      SessionCharts fresh;
      fresh.SetTableLimit(64);
      fresh.resize(800, 600);
      fresh.show();
      fresh.Show(played.rows, played.summary);
      const QStringList want = Shown(fresh), got = Shown(followed);
      QCOMPARE(got.size(), want.size());
      for (qsizetype i = 0; i < want.size(); ++i) {
        QVERIFY2(got[i] == want[i], qPrintable(QStringLiteral("at %1 spins: %2 instead of %3")
                                                   .arg(step.played)
                                                   .arg(got[i].left(300), want[i].left(300))));
      }
    }
  }
};

QTEST_MAIN(SessionChartsTest)
#include "session_charts_test.moc"
