#include "report_window/report_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QValueAxis>
#include <span>

#include "analysis/exact_risk.h"
#include "analysis/system_replay.h"
#include "report_window/chart_export.h"
#include "report_window/comparison_page.h"
#include "report_window/figure_text.h"
#include "report_window/flow_layout.h"
#include "report_window/luck_runner.h"
#include "report_window/replay_follower.h"
#include "report_window/report_html.h"
#include "report_window/report_saver.h"
#include "report_window/rules_panel.h"
#include "report_window/selectable_label.h"
#include "report_window/session_charts.h"
#include "report_window/spin_chart_view.h"
#include "report_window/wheel_page.h"

namespace {

using tarvik::SessionSummary;

struct SummaryCell {
  const char* caption;
  const char* name;
  int64_t (*value)(const SessionSummary&);
};
struct SummaryRow {
  const char* caption;
  std::vector<SummaryCell> cells;
};

// Every figure of the session summary, a row per subject, as the main
// window's rows name them.
const std::vector<SummaryRow>& SummaryTable() {
  static const std::vector<SummaryRow> table = {
      {QT_TRANSLATE_NOOP("ReportWindow", "Спины"),
       {{QT_TRANSLATE_NOOP("ReportWindow", "всего"), "SummarySpins",
         [](const SessionSummary& s) { return s.spins; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "выигрыш"), "SummaryWins",
         [](const SessionSummary& s) { return s.wins; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "проигрыш"), "SummaryLosses",
         [](const SessionSummary& s) { return s.losses; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "зеро"), "SummaryZeros",
         [](const SessionSummary& s) { return s.zeros; }}}},
      {QT_TRANSLATE_NOOP("ReportWindow", "Баланс"),
       {{QT_TRANSLATE_NOOP("ReportWindow", "итог"), "SummaryBalanceFinal",
         [](const SessionSummary& s) { return s.balance.final; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "мин"), "SummaryBalanceLowest",
         [](const SessionSummary& s) { return s.balance.lowest; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "спин"), "SummaryBalanceLowestSpin",
         [](const SessionSummary& s) { return s.balance.lowest_spin; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "макс"), "SummaryBalanceHighest",
         [](const SessionSummary& s) { return s.balance.highest; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "спин"), "SummaryBalanceHighestSpin",
         [](const SessionSummary& s) { return s.balance.highest_spin; }}}},
      {QT_TRANSLATE_NOOP("ReportWindow", "Просадка"),
       {{QT_TRANSLATE_NOOP("ReportWindow", "наиб."), "SummaryDrawdown",
         [](const SessionSummary& s) { return s.drawdown.amount; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "со спина"), "SummaryDrawdownFrom",
         [](const SessionSummary& s) { return s.drawdown.from_spin; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "по спин"), "SummaryDrawdownTo",
         [](const SessionSummary& s) { return s.drawdown.to_spin; }}}},
      {QT_TRANSLATE_NOOP("ReportWindow", "Счет"),
       {{QT_TRANSLATE_NOOP("ReportWindow", "итог"), "SummaryLevelFinal",
         [](const SessionSummary& s) { return s.level.final; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "мин"), "SummaryLevelLowest",
         [](const SessionSummary& s) { return s.level.lowest; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "макс"), "SummaryLevelHighest",
         [](const SessionSummary& s) { return s.level.highest; }}}},
      {QT_TRANSLATE_NOOP("ReportWindow", "Ставка"),
       {{QT_TRANSLATE_NOOP("ReportWindow", "след."), "SummaryStakeNext",
         [](const SessionSummary& s) { return s.stake.next; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "макс"), "SummaryStakeLargest",
         [](const SessionSummary& s) { return s.stake.largest; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "спин"), "SummaryStakeLargestSpin",
         [](const SessionSummary& s) { return s.stake.largest_spin; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "оборот"), "SummaryTurnover",
         [](const SessionSummary& s) { return s.stake.turnover; }}}},
      {QT_TRANSLATE_NOOP("ReportWindow", "Серии"),
       {{QT_TRANSLATE_NOOP("ReportWindow", "проигрышей"), "SummaryLosingRun",
         [](const SessionSummary& s) { return s.runs.longest_losing; }},
        {QT_TRANSLATE_NOOP("ReportWindow", "выигрышей"), "SummaryWinningRun",
         [](const SessionSummary& s) { return s.runs.longest_winning; }}}},
  };
  return table;
}

struct LuckFigure {
  const char* caption;
  const char* name;
  int64_t tarvik::SessionFigures::*recorded;
  tarvik::FigureLuck tarvik::LuckReport::*luck;
  bool higher_is_luckier;  // a high final balance is luck; a deep drawdown is not
};
constexpr std::array<LuckFigure, 4> kLuckFigures = {{
    {QT_TRANSLATE_NOOP("ReportWindow", "Итоговый баланс"), "FinalBalance",
     &tarvik::SessionFigures::final_balance, &tarvik::LuckReport::final_balance, true},
    {QT_TRANSLATE_NOOP("ReportWindow", "Просадка"), "Drawdown", &tarvik::SessionFigures::drawdown,
     &tarvik::LuckReport::drawdown, false},
    {QT_TRANSLATE_NOOP("ReportWindow", "Наиб. |счет|"), "LargestLevel",
     &tarvik::SessionFigures::largest_level, &tarvik::LuckReport::largest_level, false},
    {QT_TRANSLATE_NOOP("ReportWindow", "Наиб. ставка"), "LargestStake",
     &tarvik::SessionFigures::largest_stake, &tarvik::LuckReport::largest_stake, false},
}};
// The luck table's columns as its labels' object names end: the session's
// own figure, its rank, and the 5th and 95th percentiles.
constexpr std::array<const char*, 4> kLuckColumnNames = {"Value", "Rank", "P5", "P95"};
// Indices of the 5th and 95th percentiles in kLuckPercentiles.
constexpr size_t kP5 = 1, kP95 = 5;
static_assert(tarvik::kLuckPercentiles[kP5] == 5 && tarvik::kLuckPercentiles[kP95] == 95);

// A row's heading, in bold.
QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(HeadingFont());
  return label;
}

// A column's heading, a figure's caption or a note.
QLabel* Caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(CaptionFont());
  return label;
}

// Where a figure is shown, named for the tests.
// Room for most figures, so columns do not jump as numbers grow, and never
// less than its own text, so a longer figure widens its column rather than
// being cut (a fixed minimum width would override the text's own).
class FigureText : public SelectableLabel {
 public:
  using SelectableLabel::SelectableLabel;
  QSize minimumSizeHint() const override { return Widened(QLabel::minimumSizeHint()); }
  QSize sizeHint() const override { return Widened(QLabel::sizeHint()); }

 private:
  QSize Widened(QSize size) const {
    size.setWidth(std::max(
        size.width(), fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) + 2 * margin()));
    return size;
  }
};

QLabel* FigureLabel(const QString& name, QWidget* parent) {
  auto* label = new FigureText(parent);
  label->setObjectName(name);
  label->setFont(FigureFont());
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

const QEvent::Type kStartLuck = static_cast<QEvent::Type>(QEvent::registerEventType());

// Leaves luck to the other core of a two-core machine, so painting goes on.
int LuckThreads() { return std::max(1, QThread::idealThreadCount() - 1); }

}  // namespace

ReportWindow::ReportWindow(QWidget* main_window) : ReportView(main_window, Qt::Window) {
  setObjectName(QStringLiteral("ReportWindow"));
  setWindowTitle(tr("Отчёт о сессии"));
  setFont(ReportWindowFont());
  luck_runner_ = new LuckRunner(LuckThreads(), this);
  connect(luck_runner_, &LuckRunner::Measured, this, &ReportWindow::ShowLuck);
  connect(luck_runner_, &LuckRunner::BandMeasured, this, &ReportWindow::ShowBand);
  connect(luck_runner_, &LuckRunner::RiskMeasured, this, &ReportWindow::ShowSlowRisk);
  rules_panel_ = new RulesPanel(this);
  rules_ = rules_panel_->rules();
  connect(rules_panel_, &RulesPanel::Changed, this, &ReportWindow::Replay);

  charts_ = new SessionCharts(this);
  charts_->SetTableLimit(rules_.table_limit);
  saver_ = new ReportSaver(this, [this] { return SavedHtml(); });
  const QList<SpinChartView*> views = charts_->Views();
  const QStringList stems = {QStringLiteral("balance"), QStringLiteral("level"),
                             QStringLiteral("stake")};
  for (qsizetype i = 0; i < views.size(); ++i) {
    views[i]->SetMenuActions(saver_->ChartActions(views[i], stems[i]));
  }
  auto* summary_box = new QGroupBox(tr("Итоги"), this);
  summary_box->setFont(HeadingFont());
  BuildSummary(summary_box);

  // Luck and risk side by side where there is room, the risk below where
  // there is not; either way they share the width.
  auto* odds = new QWidget(this);
  auto* odds_flow = new FlowLayout(odds, 6, 6);
  odds_flow->setContentsMargins(0, 0, 0, 0);
  for (QWidget* box : {BuildLuckBox(), BuildRiskBox()}) {
    box->setSizePolicy(QSizePolicy::Expanding, box->sizePolicy().verticalPolicy());
    odds_flow->addWidget(box);
  }

  auto* save_row = new QHBoxLayout;
  save_row->addStretch(1);
  auto* save_button = new QPushButton(saver_->SaveReportAction()->text(), this);
  save_button->setObjectName(QStringLiteral("SaveReportButton"));
  connect(save_button, &QPushButton::clicked, saver_->SaveReportAction(), &QAction::trigger);
  save_row->addWidget(save_button);

  auto* session_page = new QWidget(this);
  auto* session = new QVBoxLayout(session_page);
  // The report's own margins are around the pages already.
  session->setContentsMargins(0, 6, 0, 0);
  session->addWidget(charts_, 1);
  session->addWidget(summary_box);
  session->addWidget(odds);
  // The comparison is built the first time it is shown: a report that is
  // never compared carries none of it.
  auto* comparison_host = new QWidget(this);
  auto* comparison_layout = new QVBoxLayout(comparison_host);
  comparison_layout->setContentsMargins(0, 0, 0, 0);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("ReportPages"));
  pages_->setDocumentMode(true);
  pages_->addTab(session_page, tr("Сессия"));
  pages_->addTab(comparison_host, tr("Сравнение"));
  wheel_page_ = new WheelPage(this);
  pages_->addTab(wheel_page_, tr("Колесо"));
  connect(pages_, &QTabWidget::currentChanged, this, [this, comparison_host, comparison_layout] {
    if (pages_->currentIndex() == 0) BringChartsUpToDate();
    if (comparison_ != nullptr || pages_->currentWidget() != comparison_host) return;
    comparison_ = new ComparisonPage(comparison_host);
    comparison_layout->addWidget(comparison_);
    comparison_->SetSession(results_, rules_);
  });

  // The report scrolls rather than squeezes its text when the window is
  // smaller than the report's least size.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(BuildReadingWarning());
  layout->addWidget(rules_panel_);
  layout->addWidget(pages_, 1);
  layout->addLayout(save_row);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ReportScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  setMinimumSize(kLeastSize);
  resize(900, 940);
  ClearLuck(QString());
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::BuildSummary(QWidget* box) {
  // A line per subject: its heading, then each figure after its caption.
  // Where the box is too narrow for a line, its figures go on in a line
  // below; each column keeps the width of its widest, so the lines that fit
  // read as a table.
  auto* lines = new QVBoxLayout(box);
  lines->setSpacing(2);
  std::vector<QWidget*> headings;
  std::vector<std::vector<QWidget*>> captions, figures;  // by column
  for (const SummaryRow& row : SummaryTable()) {
    auto* line = new QWidget(box);
    auto* flow = new FlowLayout(line, 12, 2);
    flow->setContentsMargins(0, 0, 0, 0);
    headings.push_back(Heading(tr(row.caption), line));
    flow->addWidget(headings.back());
    for (size_t c = 0; c < row.cells.size(); ++c) {
      const SummaryCell& cell = row.cells[c];
      auto* pair = new QWidget(line);
      auto* pair_layout = new QHBoxLayout(pair);
      pair_layout->setContentsMargins(0, 0, 0, 0);
      pair_layout->setSpacing(12);
      auto* caption = Caption(tr(cell.caption), pair);
      caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto* value = FigureLabel(QLatin1String(cell.name), pair);
      pair_layout->addWidget(caption);
      pair_layout->addWidget(value);
      flow->addWidget(pair);
      summary_values_.push_back(value);
      if (captions.size() <= c) captions.resize(c + 1), figures.resize(c + 1);
      captions[c].push_back(caption);
      figures[c].push_back(value);
    }
    lines->addWidget(line);
  }
  const auto same_width = [](const std::vector<QWidget*>& column) {
    int width = 0;
    for (const QWidget* part : column) width = std::max(width, part->sizeHint().width());
    for (QWidget* part : column) part->setMinimumWidth(width);
  };
  same_width(headings);
  for (size_t c = 0; c < captions.size(); ++c) {
    same_width(captions[c]);
    same_width(figures[c]);
  }
}

QWidget* ReportWindow::BuildLuckBox() {
  auto* box = new QGroupBox(tr("Везение"), this);
  box->setFont(HeadingFont());
  auto* grid = new QGridLayout(box);
  const std::array<QString, 5> headers = {tr("сессия"), tr("ранг"), QStringLiteral("5%"),
                                          QStringLiteral("95%"), tr("удачнее, если")};
  for (int c = 0; c < 5; ++c) {
    auto* header = Caption(headers[c], box);
    header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setWordWrap(true);  // "удачнее, если" in two lines where narrow
    grid->addWidget(header, 0, c + 1);
  }
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    const int row = static_cast<int>(f) + 1;
    // Headings and sides wrap, so a narrow window keeps the whole table.
    auto* heading = Heading(tr(kLuckFigures[f].caption), box);
    heading->setWordWrap(true);
    grid->addWidget(heading, row, 0);
    for (size_t c = 0; c < kLuckColumnNames.size(); ++c) {
      luck_cells_[f][c] = FigureLabel(
          QStringLiteral("Luck%1%2")
              .arg(QLatin1String(kLuckFigures[f].name), QLatin1String(kLuckColumnNames[c])),
          box);
      grid->addWidget(luck_cells_[f][c], row, static_cast<int>(c) + 1);
    }
    // Which way luck lies differs from row to row, so each row says it.
    auto* side =
        Caption(kLuckFigures[f].higher_is_luckier ? tr("ранг выше") : tr("ранг ниже"), box);
    side->setObjectName(QStringLiteral("Luck%1Side").arg(QLatin1String(kLuckFigures[f].name)));
    side->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side->setWordWrap(true);
    side->setToolTip(kLuckFigures[f].higher_is_luckier
                         ? tr("Больше — лучше для игрока: высокий ранг означает везение.")
                         : tr("Меньше — лучше для игрока: высокий ранг означает невезение."));
    grid->addWidget(side, row, 5);
  }
  luck_status_ = Caption(QString(), box);
  luck_status_->setObjectName(QStringLiteral("LuckStatus"));
  luck_status_->setWordWrap(true);
  // Room for the longest status, so the box keeps its height as luck arrives.
  luck_status_->setMinimumHeight(3 * luck_status_->fontMetrics().lineSpacing());
  luck_status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(luck_status_, 5, 0, 1, 6);
  luck_progress_ = new QProgressBar(box);
  luck_progress_->setObjectName(QStringLiteral("LuckProgress"));
  luck_progress_->setRange(0, 100);
  luck_progress_->setFont(CaptionFont());
  QSizePolicy keep = luck_progress_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  luck_progress_->setSizePolicy(keep);
  connect(luck_runner_, &LuckRunner::Progress, luck_progress_, &QProgressBar::setValue);
  grid->addWidget(luck_progress_, 6, 0, 1, 6);
  return box;
}

QWidget* ReportWindow::BuildRiskBox() {
  auto* box = new QGroupBox(tr("Риск"), this);
  box->setFont(HeadingFont());
  auto* grid = new QGridLayout(box);
  // The table limit is the rules panel's.
  risk_caption_ = Caption(QString(), box);
  risk_caption_->setObjectName(QStringLiteral("RiskCaption"));
  risk_caption_->setWordWrap(true);
  grid->addWidget(risk_caption_, 1, 0, 1, 2);
  grid->addWidget(Caption(tr("одно зеро"), box), 2, 0);
  risk_single_zero_ = FigureLabel(QStringLiteral("RiskSingleZero"), box);
  grid->addWidget(risk_single_zero_, 2, 1);
  auto* double_zero = Caption(tr("два зеро"), box);
  grid->addWidget(double_zero, 3, 0);
  risk_double_zero_ = FigureLabel(QStringLiteral("RiskDoubleZero"), box);
  // Why the double-zero wheel's chance is the lower one.
  double_zero_why_ =
      tr("Зеро не двигает уровень: ставка после него та же. На колесе с двумя зеро зеро выпадает "
         "чаще (2 из 38 против 1 из 37), так что за те же спины уровень делает меньше шагов и "
         "ставка реже доходит до лимита.");
  double_zero->setToolTip(double_zero_why_);
  risk_double_zero_->setToolTip(double_zero_why_);
  grid->addWidget(risk_double_zero_, 3, 1);
  grid->setRowStretch(4, 1);
  return box;
}

QWidget* ReportWindow::BuildReadingWarning() {
  reading_warning_ = Caption(QString(), this);
  reading_warning_->setObjectName(QStringLiteral("ReadingWarning"));
  reading_warning_->setWordWrap(true);
  reading_warning_->setMargin(4);
  // As the main window's notice: dark red on the pale yellow of a note.
  reading_warning_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff4c0; color: #a00000; border: 1px solid #a00000; }"));
  reading_warning_->hide();
  return reading_warning_;
}

std::optional<tarvik::SystemPlay> ReportWindow::ChosenPlay() const {
  if (rules_ == ReportRules{}) return std::nullopt;
  return rules_.Play();
}

void ReportWindow::SetReadingWarning(const QString& warning) {
  reading_warning_->setText(warning);
  reading_warning_->setVisible(!warning.isEmpty());
}

void ReportWindow::ShowSession(const tarvik::ModelState& model, const QString& file_name) {
  setWindowTitle(tr("Отчёт о сессии — %1").arg(file_name));
  // The spins played, as a fresh load would replay them.
  const auto played = static_cast<size_t>(std::clamp<int64_t>(
      model.SpinsPlayed, 0, std::min<int64_t>(model.ResultCount, tarvik::kMaxResults)));
  results_.assign(model.ResultsTable.begin(), model.ResultsTable.begin() + played);
  played_ = static_cast<int64_t>(played);
  saver_->SetFileName(file_name);
  Replay();
}

void ReportWindow::Replay() {
  luck_runner_->Cancel();  // whatever it was measuring is no longer shown
  // The window's own play replays row for row as its engine played
  // (analysis/system_replay.h), so the default rules show its session. The
  // follower plays on from where it was when the spins only grew, so a spin
  // entered at 10000 costs one spin, not 10000; new rules start it afresh.
  if (replay_ == nullptr || !(rules_panel_->rules() == rules_)) {
    rules_ = rules_panel_->rules();
    // The charts point at the rows they last drew until they catch up.
    drawn_replay_ = std::move(replay_);
    replay_ = std::make_unique<ReplayFollower>(rules_.system, rules_.Table());
  }
  const size_t unchanged_rows = replay_->Follow(results_);
  summary_ = replay_->Summary();
  band_ = {};
  UpdateCharts(unchanged_rows);
  wheel_page_->Show(std::span<const int32_t>(results_));
  ShowSummary();
  ShowRisk();
  if (comparison_ != nullptr) comparison_->SetSession(results_, rules_);
  if (played_ == 0) {
    ClearLuck(tr("Ни одного спина ещё не сыграно."));
    return;
  }
  ClearLuck(tr("Считается…"));
  // Luck starts once the window has repainted with the rest: the repaint
  // request was posted above at low priority, and this one queues after it,
  // so the worker does not compete with painting for the processor.
  if (!luck_start_posted_) {
    luck_start_posted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kStartLuck), Qt::LowEventPriority);
  }
}

void ReportWindow::customEvent(QEvent* event) {
  if (event->type() != kStartLuck) return QWidget::customEvent(event);
  luck_start_posted_ = false;
  // The band comes last: a run cancelled between the figures and it starts again.
  if (played_ > 0 && !BandShown() && isVisible()) {
    luck_runner_->Request(tarvik::FiguresOf(summary_), played_, rules_.Play(), risk_waits_);
  }
}

void ReportWindow::ShowSummary() {
  size_t i = 0;
  for (const SummaryRow& line : SummaryTable()) {
    for (const SummaryCell& cell : line.cells)
      summary_values_[i++]->setText(NumberText(cell.value(summary_)));
  }
}

void ReportWindow::ShowRisk() {
  charts_->SetTableLimit(rules_.table_limit);
  if (rules_.EndsEarly()) {
    risk_caption_->setText(
        tr("Шанс закончить разорением или у лимита за %1 спинов по этим правилам на честном "
           "колесе:")
            .arg(NumberText(played_)));
  } else {
    risk_caption_->setText(tr("Шанс ставки не меньше %1 за %2 спинов на честном колесе:")
                               .arg(NumberText(rules_.table_limit), NumberText(played_)));
  }
  // The window's own system has one quick chain; any other, or rules that
  // end a session early, can take a second, so they come with the luck.
  risk_waits_ = rules_.EndsEarly() || rules_.system != tarvik::SystemKind::kTriangular;
  if (risk_waits_) {
    risk_single_zero_->setText(QStringLiteral("…"));
    risk_double_zero_->setText(QStringLiteral("…"));
    return;
  }
  ShowSlowRisk(MeasureRisk(rules_.Play(), played_));
}

void ReportWindow::ShowSlowRisk(const RiskAnswer& risk) {
  if (risk.spins != played_) return;  // a late answer for other spins
  QLabel* const cells[] = {risk_single_zero_, risk_double_zero_};
  for (size_t w = 0; w < 2; ++w) {
    const tarvik::RiskFigure& figure = risk.risk[w];
    const bool estimate = figure.method == tarvik::ChainMethod::kMonteCarlo;
    cells[w]->setText(ChanceText(figure.chance.value) +
                      (estimate ? QStringLiteral("*") : QString()));
    QStringList tip;
    if (estimate) {
      tip << tr("Оценка по %1 случайным сессиям; 95 %: от %2 до %3")
                 .arg(NumberText(figure.sessions), ChanceText(figure.chance.low),
                      ChanceText(figure.chance.high));
    }
    if (cells[w] == risk_double_zero_) tip << double_zero_why_;  // why it is the lower one
    cells[w]->setToolTip(tip.join(QStringLiteral("\n\n")));
  }
}

void ReportWindow::ClearLuck(const QString& status) {
  luck_shown_ = false;
  const tarvik::SessionFigures recorded = tarvik::FiguresOf(summary_);
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    luck_cells_[f][0]->setText(played_ ? NumberText(recorded.*kLuckFigures[f].recorded)
                                       : QString());
    for (size_t c = 1; c < kLuckColumnNames.size(); ++c) {
      luck_cells_[f][c]->setText(QStringLiteral("…"));
    }
  }
  luck_status_->setText(status);
  luck_progress_->setValue(0);
  luck_progress_->setVisible(played_ > 0);
}

void ReportWindow::ShowLuck(const tarvik::LuckReport& report) {
  if (report.spins != played_) return;  // a late answer for other spins
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    const tarvik::FigureLuck& luck = report.*kLuckFigures[f].luck;
    luck_cells_[f][1]->setText(RankText(luck.rank));
    luck_cells_[f][2]->setText(NumberText(luck.percentiles[kP5]));
    luck_cells_[f][3]->setText(NumberText(luck.percentiles[kP95]));
  }
  luck_status_->setText(tr("Ранг: доля из %1 случайных сессий по %2 спинов (одно зеро, зерно %3), "
                           "у которых меньше; равные считаются за половину.")
                            .arg(NumberText(report.sessions), NumberText(report.spins),
                                 QString::number(static_cast<qulonglong>(report.seed))));
  luck_progress_->setVisible(false);
  luck_shown_ = true;
  emit LuckUpdated();
}

void ReportWindow::ShowBand(const tarvik::LuckReport& report) {
  if (report.spins != played_) return;  // a late answer for other spins
  band_ = report.band;
  if (pages_->currentIndex() == 0) {
    charts_->ShowBand(band_);
  } else {
    UpdateCharts(replay_->rows().size());  // drawn when the page comes to the front
  }
}

void ReportWindow::UpdateCharts(size_t unchanged_rows) {
  charts_unchanged_rows_ =
      charts_behind_ ? std::min(charts_unchanged_rows_, unchanged_rows) : unchanged_rows;
  charts_behind_ = true;
  if (pages_->currentIndex() == 0) BringChartsUpToDate();
}

void ReportWindow::BringChartsUpToDate() const {
  if (!charts_behind_) return;
  charts_behind_ = false;
  charts_->Show(replay_->rows(), summary_, charts_unchanged_rows_);
  charts_->ShowBand(band_);
  drawn_replay_.reset();
}

void ReportWindow::SetSavePathAsker(SavePathAsker asker) {
  saver_->SetSavePathAsker(std::move(asker));
}

QByteArray ReportWindow::SavedHtml() const {
  BringChartsUpToDate();
  QList<HtmlChart> charts;
  for (SpinChartView* view : charts_->Views()) {
    const QString caption = view->ValueAxis()->titleText();
    charts.append({caption, ChartSvgElement(view, caption)});
  }
  return ReportHtml(windowTitle(), this, charts);
}

void ReportWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  luck_runner_->Cancel();
}
