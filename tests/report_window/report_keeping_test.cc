// The report's charts as a player reads and keeps them: titled axes, the
// stake against the table limit, zoom, pan and the resting pointer, saving
// a chart as PNG or SVG and the whole report as HTML (all of it, or nothing
// and a box when the write fails), and scrolling rather than clipping when
// the window is small.
#include <QtTest/qtestspontaneevent.h>
#include <QAbstractSeries>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>

#if !defined(Q_OS_WIN)
#include <sys/resource.h>
#include <csignal>
#endif

#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "core/display.h"
#include "core/progression.h"
#include "report_window/charts/spin_chart_view.h"
#include "report_window/common/result_colour.h"
#include "report_window/report_window.h"
#include "report_window/saving/plot_clip.h"
#include "report_window/session/session_charts.h"
#include "tests/support/temp_dir.h"

namespace {

using tarvik::testing::TempDir;

// A Display whose history and refresh calls do nothing, so PlayAllSpins can play the model through
// with no screen behind it.
class NoDisplay : public tarvik::Display {
 public:
  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override {}
};

// A report window over `count` random spins, all played.
struct Session {
  // Draws `count` results from 0 to 36 with an mt19937 seeded with 11, so every test sees the same
  // spins on each run. It writes them as a text file, loads and plays it all in the model, then
  // replays the ledger over the same results to keep one row per spin, which the tests read as the
  // figures the charts should show.
  explicit Session(int count) {
    std::mt19937 random(11);
    std::string text;
    for (int i = 1; i <= count; ++i) {
      const int result = std::uniform_int_distribution<int>(0, 36)(random);
      results.push_back(result);
      // Each result is written in two digits: 7 becomes "07", 23 stays "23".
      if (result < 10) text += '0';
      text += std::to_string(result);
      // A line break follows every fifteenth result and a dash every other one, so 30 results make
      // two lines of fifteen.
      text += i % 15 == 0 ? '\n' : '-';
    }
    tarvik::LoadResults(*model, dir.WriteFile("session.txt", text));
    NoDisplay display;
    tarvik::PlayAllSpins(*model, display);
    // Given the same results and count the model played, so rows[i] is expected to describe spin i
    // + 1; the tests index rows[spin - 1].
    tarvik::ReplayLedger(results, count,
                         [&](const tarvik::LedgerRow& row) { rows.push_back(row); });
    report->ShowSession(*model, QStringLiteral("session.txt"));
    report->show();
  }
  // Looks the chart up by object name; it gives nullptr when no such chart exists, which the first
  // test checks before using it.
  SpinChartView* View(const char* name) const { return report->findChild<SpinChartView*>(name); }
  QString Folder() const { return QString::fromStdString(dir.path().string()); }

  // Members are built in declaration order and destroyed in reverse, so the report and model go
  // before this folder, which holds the session file and anything a test saves.
  TempDir dir;
  std::vector<int32_t> results;
  std::vector<tarvik::LedgerRow> rows;
  std::unique_ptr<tarvik::ModelState> model = std::make_unique<tarvik::ModelState>();
  // Built without a parent and owned here; the constructor body runs after it exists, so it can
  // fill and show it.
  std::unique_ptr<ReportWindow> report = std::make_unique<ReportWindow>(nullptr);
};

// Returns the first series whose name starts with `name`, cast to `Series`. It gives nullptr when
// no name matches, and also when the first match is another series type, since qobject_cast then
// yields nullptr.
template <typename Series>
Series* Named(SpinChartView* view, const QString& name) {
  for (QAbstractSeries* series : view->chart()->series()) {
    if (series->name().startsWith(name)) return qobject_cast<Series*>(series);
  }
  return nullptr;
}

QPoint InView(SpinChartView* view, QPointF value, QAbstractSeries* series) {
  // Maps a (spin, value) pair through the series' axes to the scene, then to the view's viewport,
  // which is where the tests send their mouse events.
  return view->mapFromScene(view->chart()->mapToPosition(value, series));
}

// Arranges for the next modal error box to be read and closed.
std::shared_ptr<std::optional<QString>> CloseNextErrorBox() {
  // Shared, so the timer's lambda and the caller hold the same result after this function has
  // returned.
  auto seen = std::make_shared<std::optional<QString>>();
  // A zero-delay timer fires on the next pass of an event loop; if the action under test opens a
  // modal box, that box's own loop runs it while the box is up. With no critical box in front it
  // records nothing, and the optional stays empty for the test to catch.
  QTimer::singleShot(0, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->icon() != QMessageBox::Critical) return;
    *seen = box->text();
    box->accept();
  });
  return seen;
}

QStringList Entries(const QString& folder) {
  // Hidden and system entries are listed too, but not "." and "..", so comparing a folder before
  // and after a save shows any file a save leaves behind.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

QAction* MenuAction(SpinChartView* view, const char* name) {
  // Finds the action among the view's children by object name; nullptr if the view has none so
  // named.
  return view->findChild<QAction*>(QLatin1String(name));
}

}  // namespace

// Each slot builds its own Session, so no test depends on another's zoom, rules or saved files.
class ReportKeepingTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks each chart's spin and value axis titles, then, for several table limits, that the first
  // spin past the limit agrees with the ledger and that the stake chart draws it.
  void axesAreTitledAndTheStakeMeetsTheLimit() {
    Session session(3000);
    const QList<std::pair<const char*, const char*>> titles = {
        {"BalanceChart", "Баланс"}, {"LevelChart", "Уровень"}, {"StakeChart", "Ставка"}};
    for (const auto& [name, title] : titles) {
      SpinChartView* view = session.View(name);
      QVERIFY2(view != nullptr, name);
      QCOMPARE(view->SpinAxis()->titleText(), QStringLiteral("Спин"));
      QCOMPARE(view->ValueAxis()->titleText(), QString::fromUtf8(title));
      QVERIFY(view->SpinAxis()->isTitleVisible());
    }
    auto* charts = session.report->findChild<SessionCharts*>();
    auto* limit = session.report->findChild<QSpinBox*>("TableLimit");
    // At a limit of 1 nearly any stake is past it; at the default limit there may be none, and
    // first_past stays 0.
    for (const int table_limit : {ReportWindow::kDefaultTableLimit, 40, 7, 1}) {
      limit->setValue(table_limit);
      int64_t first_past = 0;
      // The rows run in spin order, so the first match is the earliest spin whose stake exceeds
      // the limit.
      for (const tarvik::LedgerRow& row : session.rows) {
        if (row.stake > table_limit) {
          first_past = row.spin;
          break;
        }
      }
      QCOMPARE(charts->FirstSpinPastLimit(), first_past);
      SpinChartView* stake = session.View("StakeChart");
      auto* line = Named<QLineSeries>(stake, QStringLiteral("Лимит стола"));
      QVERIFY(line != nullptr);
      // The limit line is two points, checked at the limit's own height.
      QCOMPARE(line->count(), 2);
      QCOMPARE(line->at(0).y(), double(table_limit));
      auto* past = Named<QScatterSeries>(stake, QStringLiteral("Сверх лимита"));
      // At most one marker: only the first spin past the limit is drawn, and none when no stake
      // exceeds it.
      QCOMPARE(past->count(), first_past > 0 ? 1 : 0);
      if (first_past > 0) {
        QCOMPARE(past->at(0),
                 QPointF(double(first_past), double(session.rows[first_past - 1].stake)));
      }
    }
  }

  // Zooms, pans and resets the balance chart and checks that the level and stake charts keep the
  // same spin range throughout.
  void zoomAndPanMoveEveryChartAndADoubleClickResets() {
    Session session(3000);
    SpinChartView* balance = session.View("BalanceChart");
    const auto range = [&](const char* name) {
      QValueAxis* axis = session.View(name)->SpinAxis();
      return std::pair{axis->min(), axis->max()};
    };
    const auto full = range("BalanceChart");
    // For 3000 spins the full range runs from -30 to 3030, 30 spins of margin on each side, so
    // spin 1500 sits in the middle.
    QCOMPARE(full.first, -30.0);
    QCOMPARE(full.second, 3030.0);
    auto* line = Named<QLineSeries>(balance, QStringLiteral("Баланс"));
    const QPoint middle = InView(balance, QPointF(1500, 0), line);

    // The plain wheel leaves the chart as it was and passes the event on,
    // unaccepted, to the report around it, which scrolls.
    QWheelEvent plain(middle, balance->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(balance->viewport(), &plain);
    // Left unaccepted, the event would go on to the scroll area around the chart in a real
    // delivery.
    QVERIFY(!plain.isAccepted());
    QCOMPARE(range("BalanceChart"), full);

    // The wheel with Ctrl held zooms around the pointer.
    QWheelEvent wheel(middle, balance->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 360),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // 360 is three wheel steps of 120; the range must shrink below 60% of the full 3060 spins,
    // under 1836, and still hold spin 1500, the pointer's spin.
    QApplication::sendEvent(balance->viewport(), &wheel);
    const auto zoomed = range("BalanceChart");
    QVERIFY2(zoomed.second - zoomed.first < 0.6 * (full.second - full.first),
             qPrintable(QString::number(zoomed.second - zoomed.first)));
    QVERIFY(zoomed.first < 1500 && 1500 < zoomed.second);
    // The other two charts follow the balance chart's range exactly.
    QCOMPARE(range("LevelChart"), zoomed);
    QCOMPARE(range("StakeChart"), zoomed);
    // Zoomed in far, the line has the points of every spin shown.
    QWheelEvent far(middle, balance->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 840),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // Seven steps of 120 narrow the range below 400 spins. At that width the line must hold at
    // least one point per spin in range, each at that spin's ledger balance.
    QApplication::sendEvent(balance->viewport(), &far);
    const auto close = range("BalanceChart");
    QVERIFY(close.second - close.first < 400);
    QVERIFY2(line->count() >= int(close.second - close.first),
             qPrintable(QString::number(line->count())));
    for (const QPointF& point : line->points()) {
      QCOMPARE(point.y(), double(session.rows[size_t(point.x()) - 1].balance));
    }
    // A double click resets the range; the same wheel event from the full range must land on the
    // same zoomed range as before.
    QTest::mouseDClick(balance->viewport(), Qt::LeftButton, {}, middle);
    QApplication::sendEvent(balance->viewport(), &wheel);
    QCOMPARE(range("BalanceChart"), zoomed);

    // A drag to the left shows later spins; the keys move and zoom too.
    QTest::mousePress(balance->viewport(), Qt::LeftButton, {}, middle);
    // A move with the left button held, 60 pixels to the left, drags the chart: the range starts
    // later but keeps its width.
    QMouseEvent drag(QEvent::MouseMove, middle - QPoint(60, 0),
                     balance->viewport()->mapToGlobal(middle - QPoint(60, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(balance->viewport(), &drag);
    QTest::mouseRelease(balance->viewport(), Qt::LeftButton, {}, middle - QPoint(60, 0));
    const auto panned = range("StakeChart");
    QVERIFY(panned.first > zoomed.first);
    QCOMPARE(panned.second - panned.first, zoomed.second - zoomed.first);
    // Keys sent to the balance chart are checked on the level chart: Left shows earlier spins,
    // Minus widens the range.
    QTest::keyClick(balance, Qt::Key_Left);
    QVERIFY(range("LevelChart").first < panned.first);
    QTest::keyClick(balance, Qt::Key_Minus);
    QVERIFY(range("LevelChart").second - range("LevelChart").first > panned.second - panned.first);

    // After the double click every chart is back at -30 to 3030.
    QTest::mouseDClick(balance->viewport(), Qt::LeftButton, {}, middle);
    for (const char* name : {"BalanceChart", "LevelChart", "StakeChart"}) {
      QCOMPARE(range(name), full);
    }
  }

  // Rests the pointer on spin 150 of the balance and stake charts, then checks the marker and the
  // tooltip's spin, result, balance and, on the stake chart, stake.
  void aRestingPointerGetsAMarkerAndATooltip() {
    Session session(300);
    for (const char* name : {"BalanceChart", "StakeChart"}) {
      SpinChartView* view = session.View(name);
      // rows[149] is spin 150, since rows start at spin 1.
      const tarvik::LedgerRow& row = session.rows[149];
      const bool stake = QLatin1String(name) == QLatin1String("StakeChart");
      const double value = stake ? double(row.stake) : double(row.balance);
      auto* line =
          Named<QLineSeries>(view, stake ? QStringLiteral("Ставка") : QStringLiteral("Баланс"));
      const QPoint at = InView(view, QPointF(150, value), line);
      // One move, then the pointer rests.
      QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &move);
      // The marker appears only once the pointer has rested, so the check polls until it does.
      QTRY_VERIFY(view->PointerMarker().has_value());
      QCOMPARE(*view->PointerMarker(), QPointF(150, value));
      QVERIFY2(QToolTip::text().startsWith(
                   QStringLiteral("Спин 150: результат %1").arg(ResultHtml(row.result))),
               qPrintable(QToolTip::text()));
      QVERIFY(QToolTip::text().contains(QStringLiteral("баланс %1").arg(row.balance)));
      if (stake) QVERIFY(QToolTip::text().contains(QStringLiteral("ставка %1").arg(row.stake)));
      // Hidden so the next chart's tooltip cannot be mistaken for this one.
      QToolTip::hideText();
    }
  }

  // Cut points follow the straight line. From the left, (-10,0) to (10,10) rises 0.5 per spin,
  // crossing spin 0 at 5. Across both ends, (-10,0) to (30,40) rises 1 per spin, giving 10 at spin
  // 0 and 30 at spin 20. Values past ±100 are held at the bound, at the same spin.
  void aSavedChartsLinesStayInsideThePlot_data() {
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QList<QPointF>>("inside");
    // The plot shows spins 0 to 20 and values -100 to 100.
    QTest::newRow("inside") << QList<QPointF>{{0, 0}, {10, 50}, {20, -100}}
                            << QList<QPointF>{{0, 0}, {10, 50}, {20, -100}};
    QTest::newRow("in from the left")
        << QList<QPointF>{{-10, 0}, {10, 10}} << QList<QPointF>{{0, 5}, {10, 10}};
    QTest::newRow("out on the right")
        << QList<QPointF>{{10, 10}, {30, 30}} << QList<QPointF>{{10, 10}, {20, 20}};
    QTest::newRow("across both ends")
        << QList<QPointF>{{-10, 0}, {30, 40}} << QList<QPointF>{{0, 10}, {20, 30}};
    QTest::newRow("held within the values")
        << QList<QPointF>{{0, -500}, {10, 500}} << QList<QPointF>{{0, -100}, {10, 100}};
    QTest::newRow("all before the plot") << QList<QPointF>{{-5, 1}, {-1, 2}} << QList<QPointF>{};
  }
  void aSavedChartsLinesStayInsideThePlot() {
    QFETCH(QList<QPointF>, line);
    QFETCH(QList<QPointF>, inside);
    // The plot's rectangle runs from spin 0 to 20 and from value -100 to 100.
    QCOMPARE(PolylineInside(line, QRectF(QPointF(0, -100), QPointF(20, 100))), inside);
  }

  // Zooms in twice so the line and the band run past both ends of the plot, saves the balance
  // chart as SVG and draws it back as pixels, then looks for the line's or band's blue just left
  // of the plot.
  void aSavedChartKeepsItsLinesInsideThePlot() {
    Session session(3000);
    // The band arrives with luck, measured at its own pace, so the test waits up to 30 seconds for
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(session.report->BandShown(), 30000);
    SpinChartView* balance = session.View("BalanceChart");
    // Zoomed in, the band and the balance line run past both ends of the
    // plot; the window clips them there.
    QTest::keyClick(balance, Qt::Key_Plus);
    QTest::keyClick(balance, Qt::Key_Plus);
    QApplication::processEvents();
    QVERIFY(balance->SpinAxis()->min() > 100 && balance->SpinAxis()->max() < 2900);
    const QList<QPointF> line_before =
        Named<QLineSeries>(balance, QStringLiteral("Баланс"))->points();
    const QString target = QDir(session.Folder()).filePath("balance.svg");
    // The asker stands in for the file dialog and always answers with the target.
    session.report->SetSavePathAsker(
        [&](QWidget*, const QString&, const QString&, const QString&) { return target; });
    MenuAction(balance, "SaveChartSvgAction")->trigger();
    QSvgRenderer renderer(target);
    QVERIFY(renderer.isValid());
    // Drawn at the viewport's size on white, so pixel positions line up with the plot rectangle
    // mapped from the scene.
    QImage picture(balance->viewport()->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    painter.end();
    // Just left of the plot, between the value labels and its edge, nothing
    // of the band's or the line's blue: what the window clips, the saved
    // chart does not draw.
    const QRect plot = balance->mapFromScene(balance->chart()->plotArea()).boundingRect();
    int bluish = 0;
    // A strip two to four pixels left of the plot, two pixels in from its top and bottom; a pixel
    // counts as blue when its blue exceeds its red by more than 8.
    for (int x = plot.left() - 4; x <= plot.left() - 2; ++x) {
      for (int y = plot.top() + 2; y < plot.bottom() - 2; ++y) {
        const QColor colour = picture.pixelColor(x, y);
        if (colour.blue() > colour.red() + 8) ++bluish;
      }
    }
    QCOMPARE(bluish, 0);
    // The window's own points are as they were.
    QCOMPARE(Named<QLineSeries>(balance, QStringLiteral("Баланс"))->points(), line_before);
  }

  // Saves the balance chart as PNG and SVG and copies the level chart, checking the sizes, the
  // SVG's paths and captions, the names offered, and that copying writes no file.
  void aSavedChartOpensAndHoldsTheChart() {
    Session session(500);
    SpinChartView* balance = session.View("BalanceChart");
    QStringList proposed;
    QString target;
    session.report->SetSavePathAsker(
        [&](QWidget*, const QString&, const QString& offered, const QString&) {
          proposed << offered;
          return target;
        });
    target = QDir(session.Folder()).filePath("chart.png");
    MenuAction(balance, "SaveChartPngAction")->trigger();
    QImage png;
    QVERIFY(png.load(target, "PNG"));
    // The PNG is the whole view at the screen's device pixel ratio, not just the plot.
    QCOMPARE(png.size(), balance->size() * balance->devicePixelRatio());

    target = QDir(session.Folder()).filePath("chart.svg");
    MenuAction(balance, "SaveChartSvgAction")->trigger();
    QSvgRenderer renderer(target);
    QVERIFY(renderer.isValid());
    QFile svg(target);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QXmlStreamReader xml(text);
    int paths = 0;
    QStringList texts;
    while (!xml.atEnd()) {
      // readElementText reads through to the end of the text element, so the loop goes on after
      // it.
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("path")) ++paths;
      if (xml.isStartElement() && xml.name() == QLatin1String("text"))
        texts << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(paths > 0);
    for (const QString& caption : {QStringLiteral("Спин"), QStringLiteral("Баланс"),
                                   QStringLiteral("Наибольшая просадка")}) {
      QVERIFY2(texts.contains(caption), qPrintable(texts.join(QLatin1Char('|'))));
    }
    // The names offered join the session file's base name to the chart's, with the format's
    // suffix.
    QCOMPARE(proposed, QStringList({"session-balance.png", "session-balance.svg"}));

    QApplication::clipboard()->clear();
    MenuAction(session.View("LevelChart"), "CopyChartAction")->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(),
             session.View("LevelChart")->size() * balance->devicePixelRatio());
    QCOMPARE(Entries(session.Folder()), QStringList({"chart.png", "chart.svg", "session.txt"}));
  }

  void theSavedReportHoldsEveryFigureAndChart() {
    Session session(500);
    // Luck labels are filled later, so the save waits until luck is shown, up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(session.report->LuckShown(), 20000);
    const QString target = QDir(session.Folder()).filePath("report.html");
    session.report->SetSavePathAsker(
        [&](QWidget*, const QString&, const QString&, const QString&) { return target; });
    session.report->findChild<QAction*>("SaveReportAction")->trigger();
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<title>%1</title>").arg(session.report->windowTitle())));
    int figures = 0;
    for (const QLabel* label : session.report->findChildren<QLabel*>()) {
      const QString name = label->objectName();
      if (!name.startsWith(QLatin1String("Summary")) && !name.startsWith(QLatin1String("Luck")) &&
          !name.startsWith(QLatin1String("Risk"))) {
        continue;
      }
      // A note with nothing to say (no estimate to explain) is hidden, and
      // so is its cell.
      if (!label->isVisibleTo(session.report.get())) continue;
      QVERIFY2(!label->text().isEmpty() || name == QLatin1String("LuckStatus"), qPrintable(name));
      // The text is HTML-escaped first, as the file holds it, then regex-escaped, so characters
      // such as "<" or "+" match literally.
      const QRegularExpression cell(
          QStringLiteral("<td id=\"%1\"[^>]*>%2</td>")
              .arg(name, QRegularExpression::escape(label->text().toHtmlEscaped())));
      QVERIFY2(cell.match(html).hasMatch(), qPrintable(name + ": " + label->text()));
      ++figures;
    }
    // At least 40 figures must be found in cells.
    QVERIFY(figures >= 21 + 16 + 3);
    // The double-zero figure's reason travels as its cell's title.
    QVERIFY(html.contains(QStringLiteral("<td id=\"RiskDoubleZero\" title=\"Зеро не двигает")));
    // Three charts, each a whole SVG element holding its axis title.
    QStringList svgs;
    for (qsizetype at = html.indexOf("<svg"); at >= 0; at = html.indexOf("<svg", at + 1)) {
      const qsizetype end = html.indexOf("</svg>", at);
      QVERIFY(end > at);
      // Adding 6 takes in the closing tag itself, which is six characters long.
      svgs << html.mid(at, end + 6 - at);
    }
    QCOMPARE(svgs.size(), 3);
    for (const QString& title :
         {QStringLiteral("Баланс"), QStringLiteral("Уровень"), QStringLiteral("Ставка")}) {
      const auto holder = std::find_if(svgs.begin(), svgs.end(), [&](const QString& svg) {
        // A title may fill a text element or start any element's content.
        return svg.contains(QStringLiteral(">%1</text>").arg(title)) ||
               svg.contains(QStringLiteral(">%1<").arg(title));
      });
      QVERIFY2(holder != svgs.end(), qPrintable(title));
      QXmlStreamReader xml(*holder);
      while (!xml.atEnd()) xml.readNext();
      QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
    // Nothing is fetched from elsewhere.
    QVERIFY(!html.contains(QStringLiteral("src=")));
    QVERIFY(!html.contains(QStringLiteral("href=")));
  }

  // Each row names the save's target, whether the whole report is saved rather than a chart, and
  // the reason the box must end with.
  void aFailedSaveSaysSoAndLeavesNothing_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("report");
    // Why, in the interface's words (POSIX errno texts; Windows has words
    // of its own).
    QTest::addColumn<QString>("why");
    // Each relative to a folder holding "session.txt", an empty folder
    // "taken.html" and a plain file "plain".
    QTest::newRow("chart, folder missing") << "missing/chart.png" << false << "такой папки нет.";
    QTest::newRow("chart, folder is a file")
        << "plain/chart.svg" << false << "в пути файл на месте папки.";
    QTest::newRow("report, name is a folder") << "taken.html" << true << "под этим именем папка.";
#if !defined(Q_OS_WIN)
    // Like a full disk: the system refuses to write past 4 KiB (and QSaveFile
    // keeps no reason).
    QTest::newRow("report, no room to write it")
        << "big.html" << true << "система не назвала причину.";
#endif
  }
  // Sets up a folder named "taken.html" and a file named "plain", points the save at the row's
  // target, triggers the save and checks the box's wording, that the path appears in it, and that
  // the folder is as it was.
  void aFailedSaveSaysSoAndLeavesNothing() {
    QFETCH(QString, target);
    QFETCH(bool, report);
    QFETCH(QString, why);
    Session session(500);
    const QDir folder(session.Folder());
    QVERIFY(folder.mkdir("taken.html"));
    session.dir.WriteFile("plain", "x");
    const QStringList before = Entries(folder.path());
    const QString path = folder.filePath(target);
    session.report->SetSavePathAsker(
        [&](QWidget*, const QString&, const QString&, const QString&) { return path; });
#if !defined(Q_OS_WIN)
    rlimit old_limit{};
    // Only "big.html" is written under a file size limit.
    const bool limited = target == QLatin1String("big.html");
    if (limited) {
      // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
      // test process.
      std::signal(SIGXFSZ, SIG_IGN);
      QCOMPARE(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
      rlimit small = old_limit;
      // A soft limit of 4096 bytes stops the report part way through writing.
      small.rlim_cur = 4096;
      QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
#endif
    // Set up before the trigger, since a modal box blocks inside the triggered save until it is
    // closed.
    auto box = CloseNextErrorBox();
    if (report) {
      session.report->findChild<QAction*>("SaveReportAction")->trigger();
    } else {
      MenuAction(session.View("BalanceChart"),
                 target.endsWith(".png") ? "SaveChartPngAction" : "SaveChartSvgAction")
          ->trigger();
    }
#if !defined(Q_OS_WIN)
    // Restored before any check, so a failed check cannot leave the limit on the rest of the run.
    if (limited) QCOMPARE(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
#endif
    QVERIFY(box->has_value());
    QVERIFY2(box->value().startsWith(report ? QStringLiteral("Не удалось сохранить отчёт в «")
                                            : QStringLiteral("Не удалось сохранить график в «")),
             qPrintable(box->value()));
    // The path appears with the platform's separators.
    QVERIFY2(box->value().contains(QDir::toNativeSeparators(path)), qPrintable(box->value()));
#if defined(Q_OS_WIN)
    Q_UNUSED(why);
#else
    QVERIFY2(box->value().endsWith(QStringLiteral("»:\n") + why), qPrintable(box->value()));
#endif
    // No part or temporary file is left, and the folder in the way stays empty.
    QCOMPARE(Entries(folder.path()), before);
    QCOMPARE(Entries(folder.filePath("taken.html")), QStringList());
  }

  // At 780 x 560 the report is smaller than it needs: it scrolls, and its
  // parts keep their own least sizes, so no caption or figure is cut.
  void belowItsLeastSizeTheReportScrolls() {
    // 10000 spins in a 780 by 560 window: the page must be taller than the scroll viewport and no
    // smaller than its least size, with a visible scroll bar.
    Session session(10000);
    session.report->resize(780, 560);
    QApplication::processEvents();
    auto* scroll = session.report->findChild<QScrollArea*>("ReportScroll");
    QWidget* page = scroll->widget();
    QVERIFY(page->height() > scroll->viewport()->height());
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(page->width() >= page->minimumSizeHint().width());
    QVERIFY(page->height() >= page->minimumSizeHint().height());
    for (const QLabel* label : page->findChildren<QLabel*>()) {
      // Word-wrapping labels are skipped, since they can be narrower than their hint by wrapping;
      // hidden ones have no width to check.
      if (label->wordWrap() || !label->isVisible()) continue;
      QVERIFY2(label->width() >= label->minimumSizeHint().width(),
               qPrintable(label->objectName() + " " + label->text()));
    }
    for (const char* name : {"BalanceChart", "LevelChart", "StakeChart"}) {
      QVERIFY(session.View(name)->height() >= session.View(name)->minimumHeight());
    }
    // The turnover shown must agree with summarising all 10000 results directly.
    QCOMPARE(session.report->findChild<QLabel*>("SummaryTurnover")->text(),
             QString::number(tarvik::SummariseResults(session.results, 10000).stake.turnover));
  }
};

QTEST_MAIN(ReportKeepingTest)
#include "report_keeping_test.moc"
