/*
 * Builds the comparison page: a table with one row per system, a chart of the ticked systems'
 * balance curves, a wrapping legend, a note and a progress bar. SetSession stores the results and
 * rules, cancels the runner and marks the page stale. Refresh runs when the page shows. It brings
 * each ReplayFollower up to the results, writes the fast figures and redraws the curves, then
 * posts a low-priority event. customEvent hands that event's figures to the runner. ShowOdds then
 * fills the luck and chance cells as they arrive, finding rows through kSystemRole because sorting
 * moves them.
 */
#include "report_window/comparison/comparison_page.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "analysis/odds/session_chances.h"
#include "analysis/systems/system_replay.h"
#include "report_window/charts/chart_frame.h"
#include "report_window/charts/curve_envelope.h"
#include "report_window/charts/wrapping_legend.h"
#include "report_window/common/figure_text.h"
#include "report_window/common/replay_follower.h"
#include "report_window/common/worker_pool.h"
#include "report_window/rules/rules_panel.h"

namespace {

// A cell that sorts by the number kept under Qt::UserRole, whatever its text.
class NumberItem : public QTableWidgetItem {
 public:
  // The sort key sits under Qt::UserRole, so text with separators or a trailing star still sorts
  // by number. Cells cannot be edited.
  NumberItem(const QString& text, double key) : QTableWidgetItem(text) {
    setData(Qt::UserRole, key);
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  // Only the keys are compared. The key -1, set while luck and chance are pending, sorts those
  // cells below any figure of zero or more.
  bool operator<(const QTableWidgetItem& other) const override {
    return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
  }
};

// Which system a row shows, kept on its first cell.
constexpr int kSystemRole = Qt::UserRole + 1;

// Each system's curve, told apart on white and from one another.
const std::array<QColor, ComparisonPage::kSystems> kCurveColours = {
    QColor(0x1f, 0x4e, 0x9a), QColor(0x60, 0x60, 0x60), QColor(0xc0, 0x10, 0x10),
    QColor(0x10, 0x90, 0x30), QColor(0xe0, 0x6c, 0x00), QColor(0x70, 0x30, 0xa0),
    QColor(0x00, 0x80, 0x80), QColor(0x8b, 0x5a, 0x2b)};

// As many columns of points as the chart has pixel pairs at the window's size.
constexpr size_t kCurveColumns = 400;

// Caption for the End column. kScriptStopped, and any value outside the enum, gives an empty
// string.
QString EndCaption(tarvik::SessionEnd end) {
  switch (end) {
    case tarvik::SessionEnd::kResultsUsedUp:
      return ComparisonPage::tr("все спины");
    case tarvik::SessionEnd::kRuined:
      return ComparisonPage::tr("разорение");
    case tarvik::SessionEnd::kLimit:
      return ComparisonPage::tr("лимит");
    case tarvik::SessionEnd::kStopLoss:
      return ComparisonPage::tr("стоп-лосс");
    case tarvik::SessionEnd::kTakeProfit:
      return ComparisonPage::tr("тейк-профит");
    case tarvik::SessionEnd::kScriptStopped:
      break;  // the window plays no script
  }
  return {};
}

// A round step (1, 2 or 5 times a power of ten, at least 1) cutting a span
// into about `parts` parts.
double RoundStep(double span, int parts) {
  // The max keeps the step at least 1, so an empty or tiny span yields 1. For example, a span of
  // 730 in 6 parts gives raw 121.7, power 100, scaled 1.217 and a step of 200.
  const double raw = std::max(1.0, span / parts);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double scaled = raw / power;
  return (scaled <= 1 ? 1 : scaled <= 2 ? 2 : scaled <= 5 ? 5 : 10) * power;
}

// Ticks are anchored at 0 and the range widens outward to whole steps. The max keeps at least one
// step when low equals high. For example, low -130, high 600 and 6 parts give step 200 and a range
// of -200 to 600.
void FitAxis(QValueAxis* axis, double low, double high, int parts) {
  const double step = RoundStep(high - low, parts);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  axis->setRange(std::floor(low / step) * step,
                 std::max(std::ceil(high / step) * step, low + step));
}

// The custom event type, registered once, that starts the runner from customEvent.
const QEvent::Type kStartRunner = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

ComparisonPage::ComparisonPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ComparisonPage"));
  // The runner is built first; its Measured signal feeds ShowOdds and its Progress signal feeds
  // the bar.
  runner_ = new ComparisonRunner(LuckThreads(), this);
  connect(runner_, &ComparisonRunner::Measured, this, &ComparisonPage::ShowOdds);

  table_ = new QTableWidget(static_cast<int>(kSystems), kColumnCount, this);
  table_->setObjectName(QStringLiteral("ComparisonTable"));
  table_->setHorizontalHeaderLabels({tr("Система"), tr("Итог"), tr("Мин"), tr("Просадка"),
                                     tr("Макс. ставка"), tr("Оборот"), tr("Ожид. потеря"),
                                     tr("Конец"), tr("Спин"), tr("Везение"), tr("Риск лимита")});
  table_->horizontalHeaderItem(kExpectedLossColumn)
      ->setToolTip(tr("Оборот × 1/37: что в среднем оставляет казино на одном зеро."));
  table_->horizontalHeaderItem(kLuckColumn)
      ->setToolTip(tr("Доля случайных сессий той же системы на честном колесе с меньшим итогом: "
                      "выше — удачнее."));
  table_->horizontalHeaderItem(kEndSpinColumn)->setToolTip(tr("После какого спина кончилась"));
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The figures keep their natural widths; room to spare stays on the right.
  table_->horizontalHeader()->setStretchLastSection(false);
  // Each name cell holds the system index twice. As its sort key, it makes sorting by this column
  // restore kAllSystems' order; under kSystemRole, it lets RowOf find the row.
  for (size_t i = 0; i < kSystems; ++i) {
    auto* name =
        new NumberItem(RulesPanel::SystemCaption(tarvik::kAllSystems[i]), static_cast<double>(i));
    name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Every system starts ticked, and the tick decides whether its curve is shown.
    name->setCheckState(Qt::Checked);
    name->setData(kSystemRole, static_cast<int>(i));
    name->setForeground(kCurveColours[i]);
    table_->setItem(static_cast<int>(i), kSystemColumn, name);
  }
  // Sorting is turned on only once the name cells exist, so the first sort puts the rows in index
  // order.
  table_->setSortingEnabled(true);
  table_->sortByColumn(kSystemColumn, Qt::AscendingOrder);
  // Eight rows and the header, no more: the chart takes the rest.
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->resizeRowsToContents();
  // The fixed height covers the header, the frame on both sides and every row, plus room for the
  // horizontal scroll bar.
  int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
  for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
  table_->setFixedHeight(height + table_->horizontalScrollBar()->sizeHint().height());
  // Toggling a tick changes only visibility and axes, not points. Refresh blocks signals, so its
  // own cell writes never reach here.
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == kSystemColumn) ShowCurves(false);
  });

  auto* chart = new QChart;
  FrameChart(chart);
  spin_axis_ = new QValueAxis;
  value_axis_ = new QValueAxis;
  for (QValueAxis* axis : {spin_axis_, value_axis_}) {
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setLabelsFont(ReportWindowFont());
    axis->setTitleFont(ReportWindowFont());
  }
  spin_axis_->setTitleText(tr("Спин"));
  value_axis_->setTitleText(tr("Баланс"));
  chart->addAxis(spin_axis_, Qt::AlignBottom);
  chart->addAxis(value_axis_, Qt::AlignLeft);
  // One series per system in kAllSystems order, so curves_[i] and kCurveColours[i] belong to
  // system i.
  for (size_t i = 0; i < kSystems; ++i) {
    auto* curve = new QLineSeries;
    curve->setName(RulesPanel::SystemCaption(tarvik::kAllSystems[i]));
    QPen pen(kCurveColours[i]);
    pen.setWidthF(1.2);
    curve->setPen(pen);
    chart->addSeries(curve);
    curve->attachAxis(spin_axis_);
    curve->attachAxis(value_axis_);
    curves_[i] = curve;
  }
  // Under the chart and wrapping: eight names in the chart's own legend are
  // cut short in a narrow report.
  chart->legend()->hide();
  legend_ = new WrappingLegend(this);
  for (QLineSeries* curve : curves_) legend_->Add(curve);
  chart_view_ = new QChartView(chart, this);
  chart_view_->setObjectName(QStringLiteral("ComparisonChart"));
  chart_view_->setRenderHint(QPainter::Antialiasing, false);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ComparisonProgress"));
  progress_->setRange(0, 100);
  progress_->setMaximumWidth(160);
  progress_->setFormat(tr("везение %p%"));
  // Keeping its size while hidden stops the note from changing width as the bar hides and shows.
  QSizePolicy keep = progress_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  progress_->setSizePolicy(keep);
  connect(runner_, &ComparisonRunner::Progress, progress_, &QProgressBar::setValue);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("ComparisonNote"));
  note_->setFont(CaptionFont());
  note_->setWordWrap(true);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(note_, 1);
  bottom->addWidget(progress_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(chart_view_, 1);
  layout->addWidget(legend_);
  layout->addLayout(bottom);
}

ComparisonPage::~ComparisonPage() = default;

// A linear search on kSystemRole, because sorting moves rows. It returns -1 when no row carries
// the index.
int ComparisonPage::RowOf(size_t system) const {
  for (int r = 0; r < table_->rowCount(); ++r) {
    const QTableWidgetItem* item = table_->item(r, kSystemColumn);
    if (item != nullptr && item->data(kSystemRole).toInt() == static_cast<int>(system)) return r;
  }
  return -1;
}

void ComparisonPage::SetSession(const std::vector<int32_t>& results, const ReportRules& rules) {
  results_ = results;
  rules_ = rules;
  // The old session's pending work is cancelled at once. The replay waits for Refresh, which runs
  // now only if the page is visible.
  runner_->Cancel();
  stale_ = true;
  if (isVisible()) Refresh();
}

void ComparisonPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page that was hidden when its session changed replays here.
  if (stale_) Refresh();
}

void ComparisonPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Whatever was on its way is measured again when the page shows.
  if (!Complete()) {
    runner_->Cancel();
    stale_ = true;
  }
}

void ComparisonPage::Refresh() {
  stale_ = false;
  arrived_ = 0;
  // Followers are made on the first refresh and whenever the rules differ from those they follow.
  // Otherwise Follow plays on from each follower's last state.
  if (followers_[0] == nullptr || !(rules_ == followed_rules_)) {
    followed_rules_ = rules_;
    const tarvik::TableRules table = rules_.Table();
    for (size_t i = 0; i < kSystems; ++i) {
      // Balances only: the comparison draws a curve and reads no full rows.
      followers_[i] = std::make_unique<ReplayFollower>(tarvik::kAllSystems[i], table,
                                                       ReplayFollower::Kept::kBalances);
    }
  }
  ComparisonRunner::Figures figures{};
  std::array<bool, kSystems> out_of_range{};
  for (size_t i = 0; i < kSystems; ++i) {
    followers_[i]->Follow(results_);
    out_of_range[i] = followers_[i]->out_of_range();  // the figures up to that spin stand
    summaries_[i] = followers_[i]->Summary();
    // The figures the runner ranks later come from the same summary the table shows.
    figures[i] = tarvik::FiguresOf(summaries_[i]);
  }

  // Sorting is off while writing, so the row RowOf returned stays put. Signals are blocked, so
  // itemChanged does not redraw the curves for every cell.
  table_->setSortingEnabled(false);
  table_->blockSignals(true);
  // Columns sized to their contents measure every cell again on each cell
  // changed; held still while the figures change, they are measured once.
  QHeaderView* const header = table_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  // The last column's title depends on rules_.EndsEarly().
  table_->horizontalHeaderItem(kChanceColumn)
      ->setText(rules_.EndsEarly() ? tr("Разорение или лимит") : tr("Риск лимита"));
  for (size_t i = 0; i < kSystems; ++i) {
    const int row = RowOf(i);
    const tarvik::SessionSummary& s = summaries_[i];
    const auto set = [&](int column, const QString& text, double key) {
      SetCell(row, column, text, key);
    };
    const auto number = [&](int column, int64_t value) {
      set(column, NumberText(value), static_cast<double>(value));
    };
    number(kFinalColumn, s.balance.final);
    number(kLowestColumn, s.balance.lowest);
    number(kDrawdownColumn, s.drawdown.amount);
    number(kLargestStakeColumn, s.stake.largest);
    number(kTurnoverColumn, s.stake.turnover);
    // Always reckoned for a single-zero wheel.
    const double loss = tarvik::ExpectedLoss(s, tarvik::Wheel::SingleZero);
    set(kExpectedLossColumn, MoneyText(loss), loss);
    set(kEndColumn, out_of_range[i] ? tr("вне 64 бит") : EndCaption(s.end.how),
        static_cast<double>(s.end.how));
    number(kEndSpinColumn, s.end.spin);
    set(kLuckColumn, QStringLiteral("…"), -1);
    set(kChanceColumn, QStringLiteral("…"), -1);
  }
  table_->blockSignals(false);
  // Content sizing returns, and one pass measures every column once.
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->resizeSections(QHeaderView::ResizeToContents);
  table_->setSortingEnabled(true);
  // true because the followers' balances changed, so the points are rebuilt.
  ShowCurves(true);

  note_->setText(
      tr("%1 спинов, ставка на красное. Ожид. потеря: оборот × 1/37. Риск на одном зеро; "
         "* — оценка по %2 случайным сессиям. Везение: ранг итога среди %3 случайных сессий.")
          .arg(NumberText(static_cast<int64_t>(results_.size())),
               NumberText(tarvik::DefaultChainOptions(tarvik::ChanceScope::kEverySystem).sessions),
               NumberText(tarvik::kDefaultLuckSessions)));
  progress_->setValue(0);
  // With no results nothing is requested and the bar hides, so Complete stays false.
  if (results_.empty()) {
    progress_->hide();
    return;
  }
  progress_->show();
  // customEvent hands these figures to the runner.
  figures_ = figures;
  // The slow figures start once the page has repainted with the rest: the
  // repaint request was posted above at low priority, and this one queues
  // after it, so the workers do not compete with painting for the processor.
  if (!start_posted_) {
    start_posted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kStartRunner), Qt::LowEventPriority);
  }
}

// The item is made the first time. Later calls change text and key only when they differ, and drop
// any tooltip an earlier estimate left.
void ComparisonPage::SetCell(int row, int column, const QString& text, double key) {
  QTableWidgetItem* item = table_->item(row, column);
  if (item == nullptr) {
    table_->setItem(row, column, new NumberItem(text, key));
    return;
  }
  // Only a figure that changed costs the table a new layout (a cell sized
  // to its contents measures its column again on every change).
  if (item->text() != text) item->setText(text);
  if (item->data(Qt::UserRole).toDouble() != key) item->setData(Qt::UserRole, key);
  if (!item->toolTip().isEmpty()) item->setToolTip(QString());
}

void ComparisonPage::customEvent(QEvent* event) {
  // Any other custom event goes to QWidget.
  if (event->type() != kStartRunner) return QWidget::customEvent(event);
  start_posted_ = false;
  // The checks are repeated on delivery because the page may have been hidden, given a new session
  // or emptied while the event waited.
  if (!stale_ && !results_.empty() && !Complete() && isVisible()) {
    runner_->Request(figures_, static_cast<int64_t>(results_.size()), rules_);
  }
}

void ComparisonPage::ShowOdds(const SystemOdds& odds) {
  // Odds find their row by system index, however the table is sorted.
  const int row = RowOf(odds.system);
  table_->setSortingEnabled(false);
  if (odds.chance) {
    // A Monte Carlo chance gets a star and a tooltip with its 95 % interval; an exact one gets
    // neither.
    const bool estimate = odds.method == tarvik::ChainMethod::kMonteCarlo;
    auto* item =
        new NumberItem(ChanceText(odds.chance->value) + (estimate ? "*" : ""), odds.chance->value);
    if (estimate) {
      item->setToolTip(tr("Оценка; 95 %: от %1 до %2")
                           .arg(ChanceText(odds.chance->low), ChanceText(odds.chance->high)));
    }
    table_->setItem(row, kChanceColumn, item);
  }
  if (odds.luck) {
    table_->setItem(
        row, kLuckColumn,
        new NumberItem(RankText(odds.luck->final_balance.rank), odds.luck->final_balance.rank));
  }
  table_->setSortingEnabled(true);
  // Each ShowOdds call counts once, whatever it carries. After twice as many calls as there are
  // systems, the bar hides and Completed is emitted.
  if (++arrived_ == 2 * kSystems) {
    progress_->hide();
    emit Completed();
  }
}

void ComparisonPage::ShowCurves(bool new_balances) {
  // The axes start from 0 to 1 and from one spin, so an empty or fully unticked chart still has a
  // span; only ticked systems widen them.
  double low = 0, high = 1;
  size_t longest = 1;
  for (size_t i = 0; i < kSystems; ++i) {
    const QTableWidgetItem* name = table_->item(RowOf(i), kSystemColumn);
    const bool shown = name != nullptr && name->checkState() == Qt::Checked;
    curves_[i]->setVisible(shown);
    if (!shown) continue;
    const tarvik::SessionSummary& s = summaries_[i];
    low = std::min(low, static_cast<double>(s.balance.lowest));
    high = std::max(high, static_cast<double>(s.balance.highest));
    // A system not yet followed counts as having played no spins, and the spin axis spans the
    // longer of the results and the most spins played.
    longest = std::max(longest, followers_[i] == nullptr ? 0 : followers_[i]->played());
  }
  // The axes first: a series redraws whenever its axes change.
  FitAxis(spin_axis_, 0, static_cast<double>(std::max<size_t>(results_.size(), longest)), 8);
  FitAxis(value_axis_, low, high, 6);
  // A tick change stops here: visibility and axes change, points do not.
  if (!new_balances) return;
  for (size_t i = 0; i < kSystems; ++i) {
    // Each followed system's balances go to CurveEnvelope with kCurveColumns; a system not yet
    // followed gets an empty curve.
    curves_[i]->replace(followers_[i] == nullptr
                            ? QList<QPointF>{}
                            : CurveEnvelope(followers_[i]->balances(), kCurveColumns));
  }
}
