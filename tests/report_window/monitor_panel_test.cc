// The bias monitor beside the "Колесо" page's chart, followed spin by spin,
// through take-backs and another file, against a monitor fed the same spins
// at once: the same e-value, alarm and verdict, the chart's line point for
// point, every figure with a tooltip, and the Kelly stake only on a bias
// shown.
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QXYSeries>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/monitor/bias_monitor.h"
#include "analysis/monitor/monitor_report.h"
#include "report_window/wheel/monitor_chart.h"
#include "report_window/wheel/monitor_panel.h"
#include "tests/support/results_text.h"

namespace {

// The e-value line: the series named as the chart names it.
QXYSeries* Line(MonitorPanel& panel) {
  auto* view = panel.findChild<QChartView*>(QStringLiteral("MonitorChart"));
  if (view == nullptr) return nullptr;
  for (QAbstractSeries* series : view->chart()->series()) {
    if (series->name() == QStringLiteral("e-значение")) return qobject_cast<QXYSeries*>(series);
  }
  return nullptr;
}

QString Text(MonitorPanel& panel, const char* name) {
  return panel.findChild<QLabel*>(QLatin1String(name))->text();
}

class MonitorPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void FollowsAsAFreshMonitorWould() {
    const std::vector<int32_t> first = tarvik::testing::BiasedResults(3, 900, 17, 10);
    const std::vector<int32_t> other = tarvik::testing::RandomResults(4, 400, 36);
    struct Step {
      const std::vector<int32_t>* results;
      size_t played;
    };
    // Spins one by one, a take-back, the spin again, a jump, another file.
    std::vector<Step> steps;
    for (size_t n = 0; n <= 40; ++n) steps.push_back({&first, n});
    steps.push_back({&first, 39});
    steps.push_back({&first, 40});
    steps.push_back({&first, 900});
    steps.push_back({&first, 600});
    steps.push_back({&other, 400});
    steps.push_back({&first, 900});

    MonitorPanel panel;
    panel.resize(600, 500);
    panel.show();
    for (const Step& step : steps) {
      const std::span<const int32_t> played(step.results->data(), step.played);
      panel.Follow(played);
      tarvik::BiasMonitor fresh;
      fresh.Add(played);
      const tarvik::MonitorReport& shown = panel.ShownReport();
      const QString at = QStringLiteral("at %1 spins").arg(step.played);
      QCOMPARE(shown.spins, fresh.spins());
      QVERIFY2(std::abs(shown.log_e - fresh.log_e_value()) < 1e-9, qPrintable(at));
      QVERIFY2(shown.alarm_spin == fresh.alarm_spin(), qPrintable(at));
      QXYSeries* line = Line(panel);
      QVERIFY(line != nullptr);
      const std::vector<double>& history = fresh.history();
      QCOMPARE(line->count(), history.empty() ? 0 : static_cast<qsizetype>(history.size() + 1));
      for (size_t i = 0; i < history.size(); ++i) {
        const QPointF p = line->at(static_cast<qsizetype>(i + 1));
        QVERIFY2(p.x() == static_cast<double>(i + 1) &&
                     std::abs(std::log(p.y()) -
                              std::clamp(history[i], std::log(1e-4), std::log(1e30))) < 1e-9,
                 qPrintable(at + QStringLiteral(", point %1").arg(i)));
      }
    }
    // 900 spins with pocket 17 at 1/10: the alarm, the pocket's edge shown
    // above 0 and a stake.
    const tarvik::MonitorReport& r = panel.ShownReport();
    QVERIFY(r.alarm_spin.has_value());
    QVERIFY(Text(panel, "MonitorVerdict").contains(QStringLiteral("смещение")));
    QVERIFY(Text(panel, "MonitorBestBet").contains(QStringLiteral("номер 17")));
    QVERIFY2(r.kelly.has_value() == (r.figures[r.best].edge_low > 0),
             qPrintable(Text(panel, "MonitorKelly")));
    for (const char* name : {"MonitorVerdict", "MonitorEValue", "MonitorBestBet", "MonitorKelly"}) {
      QVERIFY2(!panel.findChild<QLabel*>(QLatin1String(name))->toolTip().isEmpty(), name);
    }
    // What a player reads, never with an exponent, in the Russian decimals.
    const QRegularExpression exponent(QStringLiteral("\\de[+-]?\\d"));
    const QRegularExpression point(QStringLiteral("\\d\\.\\d"));
    QStringList read;
    for (const QWidget* part : panel.findChildren<QWidget*>()) read << part->toolTip();
    for (const QLabel* label : panel.findChildren<QLabel*>()) read << label->text();
    auto* chart = panel.findChild<QChartView*>(QStringLiteral("MonitorChart"));
    QVERIFY(chart != nullptr);
    QCategoryAxis* decades = nullptr;
    for (QAbstractAxis* axis : chart->chart()->axes(Qt::Vertical)) {
      if (axis->isVisible() && axis->labelsVisible()) {
        decades = qobject_cast<QCategoryAxis*>(axis);
        QVERIFY2(decades != nullptr, axis->metaObject()->className());
      }
    }
    QVERIFY(decades != nullptr);
    QVERIFY(decades->categoriesLabels().size() >= 3);
    read << decades->categoriesLabels();
    for (const QString& text : read) {
      QVERIFY2(!text.contains(exponent) && !text.contains(point), qPrintable(text));
    }
    QVERIFY2(decades->categoriesLabels().contains(QStringLiteral("1")),
             qPrintable(decades->categoriesLabels().join(' ')));
  }

  // A decade's name on the e-value axis.
  void DecadesAreNamedWithoutAnExponent_data() {
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("text");
    QTest::newRow("10^-4") << -4 << "10^-4";
    QTest::newRow("0,001") << -3 << "0,001";
    QTest::newRow("0,1") << -1 << "0,1";
    QTest::newRow("1") << 0 << "1";
    QTest::newRow("1000") << 3 << "1000";
    QTest::newRow("100000") << 5 << "100000";
    QTest::newRow("10^6") << 6 << "10^6";
    QTest::newRow("10^30") << 30 << "10^30";
  }
  void DecadesAreNamedWithoutAnExponent() {
    QFETCH(int, power);
    QFETCH(QString, text);
    QCOMPARE(MonitorChart::DecadeText(power), text);
  }

  // A long watch is drawn thinned: a bounded number of points, each one of
  // the spins' own values, and the lowest and highest of them all kept; a
  // take-back to a short watch draws it point for point again.
  void ThinsALongWatchAndKeepsItsExtremes() {
    const std::vector<int32_t> record = tarvik::testing::BiasedResults(5, 6000, 17, 20);
    MonitorPanel panel;
    panel.resize(600, 500);
    panel.show();
    for (const size_t played : {size_t{6000}, size_t{5999}, size_t{300}, size_t{6000}}) {
      const std::span<const int32_t> spins(record.data(), played);
      panel.Follow(spins);
      tarvik::BiasMonitor fresh;
      fresh.Add(spins);
      const std::vector<double>& history = fresh.history();
      QXYSeries* line = Line(panel);
      QVERIFY(line != nullptr);
      const QString at = QStringLiteral("at %1 spins").arg(played);
      if (played < 1000) {
        QCOMPARE(line->count(), static_cast<qsizetype>(history.size() + 1));
        continue;
      }
      QVERIFY2(line->count() <= 1201, qPrintable(at));
      const auto drawn = [](double log_e) {
        return std::clamp(log_e, std::log(1e-4), std::log(1e30));
      };
      double lowest = 0, highest = 0;  // of the line, the start (1) included
      for (qsizetype i = 1; i < line->count(); ++i) {
        const QPointF p = line->at(i);
        const auto spin = static_cast<size_t>(p.x());
        QVERIFY2(p.x() == static_cast<double>(spin) && spin >= 1 && spin <= history.size(),
                 qPrintable(at));
        QVERIFY2(std::abs(std::log(p.y()) - drawn(history[spin - 1])) < 1e-9, qPrintable(at));
        lowest = std::min(lowest, std::log(p.y()));
        highest = std::max(highest, std::log(p.y()));
      }
      QCOMPARE(line->at(line->count() - 1).x(), static_cast<double>(played));
      const auto [low, high] = std::minmax_element(history.begin(), history.end());
      QVERIFY2(std::abs(lowest - std::min(0.0, drawn(*low))) < 1e-9, qPrintable(at));
      QVERIFY2(std::abs(highest - std::max(0.0, drawn(*high))) < 1e-9, qPrintable(at));
    }
  }

  void NoStakeOnAFairRecord() {
    MonitorPanel panel;
    panel.show();
    panel.Follow(tarvik::testing::RandomResults(8, 3000, 36));
    QVERIFY(!panel.ShownReport().kelly.has_value());
    QCOMPARE(Text(panel, "MonitorKelly"), QStringLiteral("Ставка по Келли: пока нет"));
  }
};

}  // namespace

QTEST_MAIN(MonitorPanelTest)
#include "monitor_panel_test.moc"
