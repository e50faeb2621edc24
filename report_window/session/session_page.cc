#include "report_window/session/session_page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "analysis/systems/system_replay.h"
#include "report_window/charts/spin_chart_view.h"
#include "report_window/common/flow_layout.h"
#include "report_window/common/replay_follower.h"
#include "report_window/common/worker_pool.h"
#include "report_window/saving/chart_export.h"
#include "report_window/saving/report_saver.h"
#include "report_window/session/luck_box.h"
#include "report_window/session/luck_runner.h"
#include "report_window/session/risk_box.h"
#include "report_window/session/session_charts.h"
#include "report_window/session/session_end_text.h"
#include "report_window/session/summary_box.h"

namespace {

const QEvent::Type kStartLuck = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

SessionPage::SessionPage(const ReportRules& rules, ReportSaver* saver, QWidget* parent)
    : QWidget(parent), rules_(rules) {
  setObjectName(QStringLiteral("SessionPage"));
  luck_runner_ = new LuckRunner(LuckThreads(), this);
  connect(luck_runner_, &LuckRunner::Measured, this, &SessionPage::ShowLuck);
  connect(luck_runner_, &LuckRunner::BandMeasured, this, &SessionPage::ShowBand);
  connect(luck_runner_, &LuckRunner::RiskMeasured, this, &SessionPage::ShowSlowRisk);

  charts_ = new SessionCharts(this);
  charts_->SetTableLimit(rules_.table_limit);
  const QList<SpinChartView*> views = charts_->Views();
  const QStringList stems = {QStringLiteral("balance"), QStringLiteral("level"),
                             QStringLiteral("stake")};
  for (qsizetype i = 0; i < views.size(); ++i) {
    views[i]->SetMenuActions(saver->ChartActions(views[i], stems[i]));
  }
  summary_box_ = new SummaryBox(this);

  // Luck and risk side by side where there is room, the risk below where
  // there is not; either way they share the width.
  auto* odds = new QWidget(this);
  auto* odds_flow = new FlowLayout(odds, 6, 6);
  odds_flow->setContentsMargins(0, 0, 0, 0);
  luck_box_ = new LuckBox(this);
  connect(luck_runner_, &LuckRunner::Progress, luck_box_, &LuckBox::ShowProgress);
  risk_box_ = new RiskBox(this);
  for (QWidget* box : {static_cast<QWidget*>(luck_box_), static_cast<QWidget*>(risk_box_)}) {
    box->setSizePolicy(QSizePolicy::Expanding, box->sizePolicy().verticalPolicy());
    odds_flow->addWidget(box);
  }

  auto* layout = new QVBoxLayout(this);
  // The report's own margins are around the pages already.
  layout->setContentsMargins(0, 6, 0, 0);
  layout->addWidget(charts_, 1);
  layout->addWidget(summary_box_);
  layout->addWidget(odds);
  ClearLuck(QString());
}

SessionPage::~SessionPage() = default;

void SessionPage::Show(const std::vector<int32_t>& results, const ReportRules& rules) {
  luck_runner_->Cancel();  // whatever it was measuring is no longer shown
  // The window's own play replays row for row as its engine played
  // (analysis/systems/system_replay.h), so the default rules show its session. The
  // follower plays on from where it was when the spins only grew, so a spin
  // entered at 10000 costs one spin, not 10000; new rules start it afresh.
  if (replay_ == nullptr || !(rules == rules_)) {
    rules_ = rules;
    // The charts point at the rows they last drew until they catch up.
    drawn_replay_ = std::move(replay_);
    replay_ = std::make_unique<ReplayFollower>(rules_.system, rules_.Table());
  }
  const size_t unchanged_rows = replay_->Follow(results);
  summary_ = replay_->Summary();
  // A replay stopped where its figures left 64 bits played only the spins
  // before: every figure, the luck and the risk are of those spins, never
  // of the spins it could not play.
  out_of_range_ = replay_->out_of_range();
  played_ = out_of_range_ ? static_cast<int64_t>(replay_->played())
                          : static_cast<int64_t>(results.size());
  band_ = {};
  UpdateCharts(unchanged_rows);
  summary_box_->Show(
      summary_,
      SessionEndText(summary_, rules_, {static_cast<int64_t>(results.size()), out_of_range_}),
      ExpectedLossText(summary_));
  ShowRisk();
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

void SessionPage::SetInFront(bool in_front) {
  in_front_ = in_front;
  if (in_front_) BringChartsUpToDate();
}

void SessionPage::StopLuck() { luck_runner_->Cancel(); }

void SessionPage::customEvent(QEvent* event) {
  if (event->type() != kStartLuck) return QWidget::customEvent(event);
  luck_start_posted_ = false;
  // The band comes last: a run cancelled between the figures and it starts
  // again. Luck runs while the window is on screen, whichever page is in front.
  if (played_ > 0 && !BandShown() && window()->isVisible()) {
    luck_runner_->Request(tarvik::FiguresOf(summary_), played_, rules_.Play(), risk_waits_);
  }
}

void SessionPage::ShowRisk() {
  charts_->SetTableLimit(rules_.table_limit);
  risk_box_->Ask(rules_, played_);
  // The window's own system has one quick chain; any other, or rules that
  // end a session early, can take a second, so they come with the luck.
  risk_waits_ = rules_.EndsEarly() || rules_.system != tarvik::SystemKind::kTriangular;
  if (risk_waits_) {
    risk_box_->Wait();
    return;
  }
  ShowSlowRisk(MeasureRisk(rules_.Play(), played_));
}

void SessionPage::ShowSlowRisk(const RiskAnswer& risk) {
  if (risk.spins != played_) return;  // a late answer for other spins
  risk_box_->Show(risk);
}

void SessionPage::ClearLuck(const QString& status) {
  luck_shown_ = false;
  luck_box_->Clear(status, played_, tarvik::FiguresOf(summary_));
}

void SessionPage::ShowLuck(const tarvik::LuckReport& report) {
  if (report.spins != played_) return;  // a late answer for other spins
  luck_box_->Show(report);
  luck_shown_ = true;
  emit LuckUpdated();
}

void SessionPage::ShowBand(const tarvik::LuckReport& report) {
  if (report.spins != played_) return;  // a late answer for other spins
  band_ = report.band;
  if (in_front_) {
    charts_->ShowBand(band_);
  } else {
    UpdateCharts(replay_->rows().size());  // drawn when the page comes to the front
  }
}

void SessionPage::UpdateCharts(size_t unchanged_rows) {
  charts_unchanged_rows_ =
      charts_behind_ ? std::min(charts_unchanged_rows_, unchanged_rows) : unchanged_rows;
  charts_behind_ = true;
  if (in_front_) BringChartsUpToDate();
}

void SessionPage::BringChartsUpToDate() const {
  if (!charts_behind_) return;
  charts_behind_ = false;
  charts_->Show(replay_->rows(), summary_, charts_unchanged_rows_);
  charts_->ShowBand(band_);
  drawn_replay_.reset();
}

QList<HtmlChart> SessionPage::SavedCharts() const {
  BringChartsUpToDate();
  QList<HtmlChart> charts;
  for (SpinChartView* view : charts_->Views()) {
    const QString caption = view->ValueAxis()->titleText();
    charts.append({caption, ChartSvgElement(view, caption)});
  }
  return charts;
}
