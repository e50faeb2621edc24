// The bias monitor beside the "Колесо" page's chart, followed spin by spin,
// through take-backs and another file, against a monitor fed the same spins
// at once: the same e-value, alarm and verdict, the chart's line point for
// point, every figure with a tooltip, and the Kelly stake only on a bias
// shown; on the "Колесо" page, each pocket's interval drawn as a whisker
// over its own bar, at the counts the monitor's interval gives.
#include <QAbstractBarSeries>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/monitor/bias_monitor.h"
#include "analysis/monitor/monitor_report.h"
#include "report_window/wheel/monitor_chart.h"
#include "report_window/wheel/monitor_panel.h"
#include "report_window/wheel/pocket_intervals.h"
#include "report_window/wheel/wheel_page.h"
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

// Whether the view's pixel at `at`, or one beside it, is the whiskers'
// purple (lines may be smoothed over two pixels).
bool PurpleNear(const QImage& image, QPoint at) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const QColor c = image.pixelColor(at + QPoint(dx, dy));
      if (std::abs(c.red() - 0x6a) + std::abs(c.green() - 0x3d) + std::abs(c.blue() - 0x9a) < 60) {
        return true;
      }
    }
  }
  return false;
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

  void PocketWhiskersStandOnTheirBars_data() {
    QTest::addColumn<uint32_t>("seed");
    QTest::addColumn<int>("spins");
    QTest::addColumn<int>("one_in");  // pocket 17 comes up once in this many (0: fair)
    QTest::newRow("no spins") << 1u << 0 << 0;
    QTest::newRow("fair, 300 spins") << 2u << 300 << 0;
    QTest::newRow("fair, 5000 spins") << 3u << 5000 << 0;
    QTest::newRow("17 biased, 3000 spins") << 4u << 3000 << 12;
  }
  void PocketWhiskersStandOnTheirBars() {
    QFETCH(uint32_t, seed);
    QFETCH(int, spins);
    QFETCH(int, one_in);
    const auto n = static_cast<size_t>(spins);
    const std::vector<int32_t> results = one_in > 0
                                             ? tarvik::testing::BiasedResults(seed, n, 17, one_in)
                                             : tarvik::testing::RandomResults(seed, n, 36);
    WheelPage page;
    page.resize(900, 900);
    page.show();
    // Spins before and after the chart is built, and a take-back.
    page.Show(std::span<const int32_t>(results).first(n / 2));
    page.Show(results);
    if (n > 0) page.Show(std::span<const int32_t>(results).first(n - 1));
    page.Show(results);
    auto* intervals = page.findChild<PocketIntervals*>();
    auto* view = page.findChild<QChartView*>(QStringLiteral("WheelChart"));
    QVERIFY(intervals != nullptr && view != nullptr);
    // The legend names the whiskers while they are drawn.
    bool named = false;
    for (QLegendMarker* marker : view->chart()->legend()->markers()) {
      named |= marker->label() == QStringLiteral("интервал числа выпадений") &&
               marker->series()->isVisible();
    }
    QCOMPARE(named, n > 0);
    QCOMPARE(intervals->Shown(), n > 0);
    if (n == 0) return;

    const tarvik::MonitorReport& report = page.Monitor()->ShownReport();
    QCOMPARE(report.spins, static_cast<int64_t>(n));
    const PocketIntervals::Whiskers& drawn = intervals->Drawn();
    const QImage image = view->grab().toImage();
    QAbstractSeries* bars = nullptr;
    for (QAbstractSeries* series : view->chart()->series()) {
      if (qobject_cast<QAbstractBarSeries*>(series) != nullptr) bars = series;
    }
    QVERIFY(bars != nullptr);
    const auto pixel = [&](double x, double count) {
      const QPointF in_chart = view->chart()->mapToPosition(QPointF(x, count), bars);
      return view->mapFromScene(view->chart()->mapToScene(in_chart));
    };
    const int plot_top =
        pixel(0, dynamic_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical)[0])->max()).y();
    int cleared = 0;  // whiskers wholly above the fair count
    for (size_t place = 0; place < tarvik::kWheelOrder.size(); ++place) {
      const int pocket = tarvik::kWheelOrder[place];
      const tarvik::CellFigures& f = report.figures[static_cast<size_t>(pocket)];
      const PocketIntervals::Whisker& w = drawn[place];
      const QString at = QStringLiteral("pocket %1").arg(pocket);
      QVERIFY2(std::abs(w.low - f.chance.low * spins) < 1e-9, qPrintable(at));
      QVERIFY2(std::abs(w.estimate - f.estimate * spins) < 1e-9, qPrintable(at));
      QVERIFY2(std::abs(w.high - f.chance.high * spins) < 1e-9, qPrintable(at));
      QVERIFY2(w.low < w.estimate && w.estimate < w.high, qPrintable(at));
      cleared += w.low > spins / 37.0;
      // Drawn over its own bar: the caps and the stem where the counts are,
      // nothing of it a little above the top cap; a whisker past the top of
      // the count axis is cut there.
      const auto x = static_cast<double>(place);
      const QPoint top = pixel(x, w.high);
      QVERIFY2(PurpleNear(image, pixel(x, w.low)), qPrintable(at + " bottom"));
      QVERIFY2(PurpleNear(image, pixel(x, (w.estimate + w.low) / 2)), qPrintable(at + " stem"));
      if (top.y() > plot_top + 8) {
        QVERIFY2(PurpleNear(image, top), qPrintable(at + " top"));
        QVERIFY2(!PurpleNear(image, top - QPoint(0, 6)), qPrintable(at + " above"));
      } else {
        QVERIFY2(PurpleNear(image, QPoint(top.x(), std::max(top.y(), plot_top) + 3)),
                 qPrintable(at + " cut"));
      }
    }
    // Only a biased pocket's whisker clears the fair count.
    QCOMPARE(cleared > 0, one_in > 0);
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
