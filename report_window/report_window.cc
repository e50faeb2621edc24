#include "report_window/report_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <QValueAxis>
#include <span>

#include "analysis/exact_risk.h"
#include "report_window/chart_export.h"
#include "report_window/figure_text.h"
#include "report_window/luck_runner.h"
#include "report_window/report_html.h"
#include "report_window/report_saver.h"
#include "report_window/session_charts.h"
#include "report_window/spin_chart_view.h"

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
      {"Спины",
       {{"всего", "SummarySpins", [](const SessionSummary& s) { return s.spins; }},
        {"выигрыш", "SummaryWins", [](const SessionSummary& s) { return s.wins; }},
        {"проигрыш", "SummaryLosses", [](const SessionSummary& s) { return s.losses; }},
        {"зеро", "SummaryZeros", [](const SessionSummary& s) { return s.zeros; }}}},
      {"Баланс",
       {{"итог", "SummaryBalanceFinal", [](const SessionSummary& s) { return s.balance.final; }},
        {"мин", "SummaryBalanceLowest", [](const SessionSummary& s) { return s.balance.lowest; }},
        {"спин", "SummaryBalanceLowestSpin",
         [](const SessionSummary& s) { return s.balance.lowest_spin; }},
        {"макс", "SummaryBalanceHighest",
         [](const SessionSummary& s) { return s.balance.highest; }},
        {"спин", "SummaryBalanceHighestSpin",
         [](const SessionSummary& s) { return s.balance.highest_spin; }}}},
      {"Просадка",
       {{"наиб.", "SummaryDrawdown", [](const SessionSummary& s) { return s.drawdown.amount; }},
        {"со спина", "SummaryDrawdownFrom",
         [](const SessionSummary& s) { return s.drawdown.from_spin; }},
        {"по спин", "SummaryDrawdownTo",
         [](const SessionSummary& s) { return s.drawdown.to_spin; }}}},
      {"Счет",
       {{"итог", "SummaryLevelFinal", [](const SessionSummary& s) { return s.level.final; }},
        {"мин", "SummaryLevelLowest", [](const SessionSummary& s) { return s.level.lowest; }},
        {"макс", "SummaryLevelHighest", [](const SessionSummary& s) { return s.level.highest; }}}},
      {"Ставка",
       {{"след.", "SummaryStakeNext", [](const SessionSummary& s) { return s.stake.next; }},
        {"макс", "SummaryStakeLargest", [](const SessionSummary& s) { return s.stake.largest; }},
        {"спин", "SummaryStakeLargestSpin",
         [](const SessionSummary& s) { return s.stake.largest_spin; }},
        {"оборот", "SummaryTurnover", [](const SessionSummary& s) { return s.stake.turnover; }}}},
      {"Серии",
       {{"проигрышей", "SummaryLosingRun",
         [](const SessionSummary& s) { return s.runs.longest_losing; }},
        {"выигрышей", "SummaryWinningRun",
         [](const SessionSummary& s) { return s.runs.longest_winning; }}}},
  };
  return table;
}

struct LuckFigure {
  const char* caption;
  const char* name;
  int64_t tarvik::SessionFigures::*recorded;
  tarvik::FigureLuck tarvik::LuckReport::*luck;
};
constexpr std::array<LuckFigure, 4> kLuckFigures = {{
    {"Итоговый баланс", "FinalBalance", &tarvik::SessionFigures::final_balance,
     &tarvik::LuckReport::final_balance},
    {"Просадка", "Drawdown", &tarvik::SessionFigures::drawdown, &tarvik::LuckReport::drawdown},
    {"Наиб. |счет|", "LargestLevel", &tarvik::SessionFigures::largest_level,
     &tarvik::LuckReport::largest_level},
    {"Наиб. ставка", "LargestStake", &tarvik::SessionFigures::largest_stake,
     &tarvik::LuckReport::largest_stake},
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
class FigureText : public QLabel {
 public:
  using QLabel::QLabel;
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
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

const QEvent::Type kStartLuck = static_cast<QEvent::Type>(QEvent::registerEventType());

// Leaves luck to the other core of a two-core machine, so painting goes on.
int LuckThreads() { return std::max(1, QThread::idealThreadCount() - 1); }

}  // namespace

ReportWindow::ReportWindow(QWidget* main_window) : ReportView(main_window, Qt::Window) {
  setObjectName(QStringLiteral("ReportWindow"));
  setWindowTitle(QStringLiteral("Отчёт о сессии"));
  setFont(ReportWindowFont());
  luck_runner_ = new LuckRunner(LuckThreads(), this);
  connect(luck_runner_, &LuckRunner::Measured, this, &ReportWindow::ShowLuck);

  charts_ = new SessionCharts(this);
  charts_->SetTableLimit(kDefaultTableLimit);
  saver_ = new ReportSaver(this, [this] { return SavedHtml(); });
  const QList<SpinChartView*> views = charts_->Views();
  const QStringList stems = {QStringLiteral("balance"), QStringLiteral("level"),
                             QStringLiteral("stake")};
  for (qsizetype i = 0; i < views.size(); ++i) {
    views[i]->SetMenuActions(saver_->ChartActions(views[i], stems[i]));
  }
  auto* summary_box = new QGroupBox(QStringLiteral("Итоги"), this);
  summary_box->setFont(HeadingFont());
  auto* summary_grid = new QGridLayout(summary_box);
  BuildSummary(summary_grid);

  auto* odds = new QHBoxLayout;
  odds->addWidget(BuildLuckBox(), 3);
  odds->addWidget(BuildRiskBox(), 2);

  auto* save_row = new QHBoxLayout;
  save_row->addStretch(1);
  auto* save_button = new QPushButton(saver_->SaveReportAction()->text(), this);
  save_button->setObjectName(QStringLiteral("SaveReportButton"));
  connect(save_button, &QPushButton::clicked, saver_->SaveReportAction(), &QAction::trigger);
  save_row->addWidget(save_button);

  // The report scrolls rather than squeezes its text when the window is
  // smaller than the report's least size.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(charts_, 1);
  layout->addWidget(summary_box);
  layout->addLayout(odds);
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

void ReportWindow::BuildSummary(QGridLayout* grid) {
  int row = 0;
  int column_count = 0;
  for (const SummaryRow& line : SummaryTable()) {
    grid->addWidget(Heading(QString::fromUtf8(line.caption), this), row, 0);
    int column = 1;
    for (const SummaryCell& cell : line.cells) {
      auto* caption = Caption(QString::fromUtf8(cell.caption), this);
      caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->addWidget(caption, row, column++);
      auto* value = FigureLabel(QLatin1String(cell.name), this);
      grid->addWidget(value, row, column++);
      summary_values_.push_back(value);
    }
    column_count = std::max(column_count, column);
    ++row;
  }
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  grid->setColumnStretch(column_count, 1);
}

QWidget* ReportWindow::BuildLuckBox() {
  auto* box = new QGroupBox(QStringLiteral("Везение"), this);
  box->setFont(HeadingFont());
  auto* grid = new QGridLayout(box);
  const std::array<QString, 4> headers = {QStringLiteral("сессия"), QStringLiteral("ранг"),
                                          QStringLiteral("5%"), QStringLiteral("95%")};
  for (int c = 0; c < 4; ++c) {
    auto* header = Caption(headers[c], box);
    header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(header, 0, c + 1);
  }
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    const int row = static_cast<int>(f) + 1;
    grid->addWidget(Heading(QString::fromUtf8(kLuckFigures[f].caption), box), row, 0);
    for (size_t c = 0; c < kLuckColumnNames.size(); ++c) {
      luck_cells_[f][c] = FigureLabel(
          QStringLiteral("Luck%1%2")
              .arg(QLatin1String(kLuckFigures[f].name), QLatin1String(kLuckColumnNames[c])),
          box);
      grid->addWidget(luck_cells_[f][c], row, static_cast<int>(c) + 1);
    }
  }
  luck_status_ = Caption(QString(), box);
  luck_status_->setObjectName(QStringLiteral("LuckStatus"));
  luck_status_->setWordWrap(true);
  grid->addWidget(luck_status_, 5, 0, 1, 5);
  return box;
}

QWidget* ReportWindow::BuildRiskBox() {
  auto* box = new QGroupBox(QStringLiteral("Риск"), this);
  box->setFont(HeadingFont());
  auto* grid = new QGridLayout(box);
  grid->addWidget(Heading(QStringLiteral("Лимит стола"), box), 0, 0);
  table_limit_ = new QSpinBox(box);
  table_limit_->setObjectName(QStringLiteral("TableLimit"));
  table_limit_->setFont(FigureFont());
  table_limit_->setRange(1, 999999999);
  table_limit_->setValue(kDefaultTableLimit);
  table_limit_->setAlignment(Qt::AlignRight);
  connect(table_limit_, &QSpinBox::valueChanged, this, &ReportWindow::ShowRisk);
  grid->addWidget(table_limit_, 0, 1);
  risk_caption_ = Caption(QString(), box);
  risk_caption_->setObjectName(QStringLiteral("RiskCaption"));
  risk_caption_->setWordWrap(true);
  grid->addWidget(risk_caption_, 1, 0, 1, 2);
  grid->addWidget(Caption(QStringLiteral("одно зеро"), box), 2, 0);
  risk_single_zero_ = FigureLabel(QStringLiteral("RiskSingleZero"), box);
  grid->addWidget(risk_single_zero_, 2, 1);
  auto* double_zero = Caption(QStringLiteral("два зеро"), box);
  grid->addWidget(double_zero, 3, 0);
  risk_double_zero_ = FigureLabel(QStringLiteral("RiskDoubleZero"), box);
  // Why the double-zero wheel's chance is the lower one.
  const QString why =
      tr("Зеро не двигает уровень: ставка после него та же. На колесе с двумя зеро зеро выпадает "
         "чаще (2 из 38 против 1 из 37), так что за те же спины уровень делает меньше шагов и "
         "ставка реже доходит до лимита.");
  double_zero->setToolTip(why);
  risk_double_zero_->setToolTip(why);
  grid->addWidget(risk_double_zero_, 3, 1);
  grid->setRowStretch(4, 1);
  return box;
}

void ReportWindow::ShowSession(const tarvik::ModelState& model, const QString& file_name) {
  setWindowTitle(QStringLiteral("Отчёт о сессии — %1").arg(file_name));
  luck_runner_->Cancel();  // whatever it was measuring is no longer shown
  ledger_rows_.clear();
  ledger_rows_.reserve(static_cast<size_t>(model.SpinsPlayed));
  tarvik::SummaryBuilder builder;
  const std::span<const int32_t> results(model.ResultsTable.data(),
                                         static_cast<size_t>(model.ResultCount));
  tarvik::ReplayLedger(results, model.SpinsPlayed, [&](const tarvik::LedgerRow& row) {
    ledger_rows_.push_back(row);
    builder.Add(row);
  });
  summary_ = builder.summary();
  saver_->SetFileName(file_name);
  charts_->Show(ledger_rows_, summary_);
  ShowSummary();
  ShowRisk();
  if (summary_.spins == 0) {
    ClearLuck(QStringLiteral("Ни одного спина ещё не сыграно."));
    return;
  }
  ClearLuck(QStringLiteral("Считается…"));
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
  if (summary_.spins > 0 && !luck_shown_ && isVisible()) {
    luck_runner_->Request(tarvik::FiguresOf(summary_), summary_.spins);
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
  const int64_t limit = table_limit_->value();
  charts_->SetTableLimit(limit);
  risk_caption_->setText(QStringLiteral("Шанс ставки не меньше %1 за %2 спинов на честном колесе:")
                             .arg(NumberText(limit), NumberText(summary_.spins)));
  risk_single_zero_->setText(
      ChanceText(tarvik::ChanceOfStakeAtLeast(tarvik::Wheel::SingleZero, summary_.spins, limit)));
  risk_double_zero_->setText(
      ChanceText(tarvik::ChanceOfStakeAtLeast(tarvik::Wheel::DoubleZero, summary_.spins, limit)));
}

void ReportWindow::ClearLuck(const QString& status) {
  luck_shown_ = false;
  const tarvik::SessionFigures recorded = tarvik::FiguresOf(summary_);
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    luck_cells_[f][0]->setText(summary_.spins ? NumberText(recorded.*kLuckFigures[f].recorded)
                                              : QString());
    for (size_t c = 1; c < kLuckColumnNames.size(); ++c) {
      luck_cells_[f][c]->setText(QStringLiteral("…"));
    }
  }
  luck_status_->setText(status);
}

void ReportWindow::ShowLuck(const tarvik::LuckReport& report) {
  if (report.spins != summary_.spins) return;  // a late answer for other spins
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    const tarvik::FigureLuck& luck = report.*kLuckFigures[f].luck;
    luck_cells_[f][1]->setText(RankText(luck.rank));
    luck_cells_[f][2]->setText(NumberText(luck.percentiles[kP5]));
    luck_cells_[f][3]->setText(NumberText(luck.percentiles[kP95]));
  }
  luck_status_->setText(
      QStringLiteral("Ранг: доля из %1 случайных сессий по %2 спинов (одно зеро, зерно %3), "
                     "у которых меньше; равные считаются за половину.")
          .arg(NumberText(report.sessions), NumberText(report.spins),
               QString::number(static_cast<qulonglong>(report.seed))));
  luck_shown_ = true;
  emit LuckUpdated();
}

void ReportWindow::SetSavePathAsker(SavePathAsker asker) {
  saver_->SetSavePathAsker(std::move(asker));
}

QByteArray ReportWindow::SavedHtml() const {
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
