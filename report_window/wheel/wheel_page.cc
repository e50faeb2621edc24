/*
 * Builds the wheel page as a column: the verdict and spin-count labels, a space where the chart
 * goes on first show, the monitor panel, and a grid of figure labels. Show() keeps a running tally
 * of the played results and stamps each call with a new tag. While the page is visible it analyses
 * at once. Analyse() shows every figure except the sectors' simulated chances, then asks the
 * runner for the full report. ShowSectors() accepts only the answer whose tag matches the latest
 * Show(). The show and hide events start and stop that request, and the chart is built on the
 * first show.
 */
#include "report_window/wheel/wheel_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "report_window/common/figure_text.h"
#include "report_window/wheel/monitor_panel.h"
#include "report_window/wheel/monitor_texts.h"
#include "report_window/wheel/pocket_intervals.h"
#include "report_window/wheel/wheel_chart.h"
#include "report_window/wheel/wheel_runner.h"
#include "report_window/wheel/wheel_texts.h"

namespace {

// The groups' labels as their object names end, in the library's order.
constexpr std::array<const char*, 5> kGroupNames = {"Colours", "Dozens", "Columns", "OddEven",
                                                    "LowHigh"};

// Each figure is a wrapping, mouse-selectable label named by its object name and parented to the
// page, so Qt frees it with the page.
QLabel* TextLabel(const QString& name, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Most figures read the same from one spin to the next: only a changed
// text is set, so a wrapping label is laid out again only when its text moved.
void SetText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

}  // namespace

// options_ must be complete before the runner is made, because the runner keeps its own copy of
// the options.
WheelPage::WheelPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WheelPage"));
  options_.sector_simulations = tarvik::kDefaultSectorSimulations;
  runner_ = new WheelRunner(options_, this);
  // Answers arrive with the tag they were requested with; ShowSectors ignores any tag other than
  // the current tag_.
  connect(runner_, &WheelRunner::Analysed, this, &WheelPage::ShowSectors);

  verdict_ = TextLabel(QStringLiteral("WheelVerdict"), FigureFont(), this);
  spins_ = TextLabel(QStringLiteral("WheelSpins"), CaptionFont(), this);

  // grid_ keeps the layout so FiguresGrid() can hand the figure rows out.
  auto* grid = grid_ = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  pockets_ = AddFigure(grid, tr("Номера"), QStringLiteral("WheelPockets"));
  hottest_ = AddFigure(grid, tr("Самый частый"), QStringLiteral("WheelHottest"));
  coldest_ = AddFigure(grid, tr("Самый редкий"), QStringLiteral("WheelColdest"));
  // One row per group in kGroupNames order, with the heading only on the first. Names join the
  // prefix and the group, as in "WheelGroupColours".
  for (size_t g = 0; g < kGroupNames.size(); ++g) {
    groups_.push_back(AddFigure(grid, g == 0 ? tr("Группы") : QString(),
                                QStringLiteral("WheelGroup") + QLatin1String(kGroupNames[g])));
  }
  colour_run_ = AddFigure(grid, tr("Серии"), QStringLiteral("WheelColourRun"));
  runs_without_ = AddFigure(grid, QString(), QStringLiteral("WheelRunsWithout"));
  runs_test_ = AddFigure(grid, QString(), QStringLiteral("WheelRunsTest"));
  // One row per arc size in kSectorArcs, with the heading beside the first. %1 in the object name
  // is the arc's size.
  for (const int size : tarvik::kSectorArcs) {
    sectors_.push_back(AddFigure(grid,
                                 size == tarvik::kSectorArcs.front() ? tr("Секторы") : QString(),
                                 QStringLiteral("WheelSector%1").arg(size)));
  }
  sectors_note_ = AddFigure(grid, QString(), QStringLiteral("WheelSectorsNote"));
  // Only the figure column stretches, so headings keep their natural width.
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(verdict_);
  layout->addWidget(spins_);
  // The chart is built the first time the page is shown (Qt Charts' scene
  // costs about 2 MiB), in this place.
  chart_place_ = new QVBoxLayout;
  chart_place_->setContentsMargins(0, 0, 0, 0);
  // The stretch factor gives the chart's place the spare height.
  layout->addLayout(chart_place_, 1);
  // The bias monitor under the pockets: what watching spin by spin finds.
  monitor_ = new MonitorPanel(this);
  layout->addWidget(monitor_);
  layout->addLayout(grid);
  // Starts with no spins: tag_ becomes 1 and stale_ is set, and since the page is not yet visible,
  // the first analysis waits for showEvent.
  Show({});
}

// Each call adds the next row. An empty heading leaves column 0 blank, and a heading is
// top-aligned so it sits beside the first line of a wrapped figure.
QLabel* WheelPage::AddFigure(QGridLayout* grid, const QString& heading, const QString& name) {
  const int row = grid->rowCount();
  if (!heading.isEmpty()) {
    auto* label = new QLabel(heading, this);
    label->setFont(HeadingFont());
    grid->addWidget(label, row, 0, Qt::AlignTop);
  }
  QLabel* figure = TextLabel(name, CaptionFont(), this);
  grid->addWidget(figure, row, 1);
  return figure;
}

// The new tag makes any runner answer still on its way stale, and the sector flags reset because
// the report they described is being replaced.
void WheelPage::Show(std::span<const int32_t> played) {
  ++tag_;
  sectors_shown_ = false;
  sectors_requested_ = false;
  // Spins added to those tallied are tallied on; any other change (a
  // take-back, another file) starts the tally again.
  const bool extends = played.size() >= tallied_.size() &&
                       std::equal(tallied_.begin(), tallied_.end(), played.begin());
  // For example, 10 spins tallied and 12 played whose first 10 match adds just the last 2. With 9
  // played after a take-back, the tally restarts and all 9 are added.
  if (!extends) {
    tally_ = tarvik::FairnessTally();
    tallied_.clear();
  }
  // After a reset tallied_ is empty, so the subspan is the whole of played.
  tally_.Add(played.subspan(tallied_.size()));
  tallied_.insert(tallied_.end(), played.begin() + static_cast<ptrdiff_t>(tallied_.size()),
                  played.end());
  // The monitor follows every call, whether or not the page is on screen.
  monitor_->Follow(played);
  // A page not on screen is analysed when it shows.
  stale_ = true;
  if (isVisible()) Analyse();
}

// Setting sector_simulations to 0 gives the quick report; RequestSectors then relies on its spin
// count to decide whether to ask for more.
void WheelPage::Analyse() {
  stale_ = false;
  // Everything but the sectors' simulation: a millisecond or two at 10000 spins.
  tarvik::FairnessOptions exact = options_;
  exact.sector_simulations = 0;
  report_ = tarvik::AnalyseFairness(tally_, exact);
  ShowReport();
  RequestSectors();
}

// Forces a pending analysis so callers never get a report older than the last Show().
const tarvik::FairnessReport& WheelPage::ShownReport() {
  if (stale_) Analyse();
  monitor_->ShownReport();  // its figures with the page's
  return report_;
}

void WheelPage::RequestSectors() {
  // At most one request per Show(): none while hidden, none once the sectors are shown, and none
  // while one is out.
  if (sectors_shown_ || sectors_requested_ || !isVisible()) return;
  if (report_.spins == 0) return;  // nothing to simulate
  sectors_requested_ = true;
  runner_->Request(tally_, tag_);
}

void WheelPage::ShowSectors(const tarvik::FairnessReport& report, quint64 tag) {
  if (tag != tag_) return;  // a late answer for other spins
  // The runner's report replaces the quick one whole, so every figure is redrawn from it, not just
  // the sectors.
  report_ = report;
  sectors_shown_ = true;
  ShowReport();
  emit SectorsUpdated();
}

// Writes every label on each call. With zero spins, all figure labels are emptied while the
// verdict and spin count are still written.
void WheelPage::ShowReport() {
  const tarvik::FairnessReport& r = report_;
  SetText(verdict_, WheelTexts::Verdict(r));
  SetText(spins_, WheelTexts::Spins(r));
  // Before the first show there is no chart; showEvent draws it from report_ when it builds it.
  if (chart_ != nullptr) chart_->Show(r.pockets, r.spins);
  const bool any = r.spins > 0;
  SetText(pockets_, any ? WheelTexts::Pockets(r) : QString());
  SetText(hottest_, any ? WheelTexts::Extreme(r.hottest) : QString());
  SetText(coldest_, any ? WheelTexts::Extreme(r.coldest) : QString());
  for (size_t g = 0; g < groups_.size(); ++g) {
    // A group or arc missing from the report leaves its label empty.
    SetText(groups_[g], any && g < r.groups.size() ? WheelTexts::Group(r.groups[g]) : QString());
  }
  SetText(colour_run_, any ? WheelTexts::ColourRun(r.longest_colour_run) : QString());
  SetText(runs_without_, any ? WheelTexts::RunsWithout(r.longest_without) : QString());
  SetText(runs_test_, any ? WheelTexts::RunsTest(r.runs_test) : QString());
  for (size_t a = 0; a < sectors_.size(); ++a) {
    SetText(sectors_[a],
            any && a < r.sectors.size() ? WheelTexts::Sector(r.sectors[a]) : QString());
  }
  // Three states for the note: nothing without spins, the simulation details once the sectors are
  // in, and a pending notice until then.
  SetText(sectors_note_, !any             ? QString()
                         : sectors_shown_ ? WheelTexts::SectorsNote(r, options_.seed)
                                          : WheelTexts::SectorsPending());
}

void WheelPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Analysing first means the chart built below draws current counts.
  if (stale_) Analyse();
  // The intervals overlay belongs to the chart, so it is made with it, seeded from the monitor's
  // current report and updated on each Reported signal.
  if (chart_ == nullptr) {
    chart_ = new WheelChart(this);
    chart_->Show(report_.pockets, report_.spins);
    chart_place_->addWidget(chart_);
    intervals_ = new PocketIntervals(chart_, this);
    chart_->setToolTip(MonitorTexts::IntervalsTip(monitor_->monitor().alpha()));
    connect(monitor_, &MonitorPanel::Reported, intervals_, &PocketIntervals::Show);
    intervals_->Show(monitor_->ShownReport());
  }
  RequestSectors();
}

void WheelPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  runner_->Cancel();
  // sectors_shown_ is kept, so showing the page again requests sectors only if they never arrived.
  sectors_requested_ = false;
}
