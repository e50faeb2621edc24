/*
 * Keeps a bias monitor in step with the list of results played and shows its report as four
 * selectable text lines beside a chart of the e-value. Follow() finds the longest run of results
 * shared with those already followed, cuts the monitor back to it when the two part, feeds only
 * the new results and marks the report stale. Report() rebuilds the lines, hands the chart the
 * history with how many leading points it already holds, and emits Reported(). The chart is built
 * in the first showEvent(), and while the panel is hidden a report waits until it shows or
 * ShownReport() asks.
 */
#include "report_window/wheel/monitor_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "report_window/common/figure_text.h"
#include "report_window/wheel/monitor_chart.h"
#include "report_window/wheel/monitor_texts.h"

namespace {

QLabel* TextLabel(const QString& name, const QFont& font, const QString& tip, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setToolTip(tip);
  return label;
}

// Room for the log axis's decades and the legend at the window's size.
constexpr int kChartHeight = 220;

// A report that leaves a line's words as they were does not set them again.
void SetText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

}  // namespace

MonitorPanel::MonitorPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MonitorPanel"));
  const double alpha = monitor_.alpha();
  verdict_ = TextLabel(QStringLiteral("MonitorVerdict"), FigureFont(),
                       MonitorTexts::VerdictTip(alpha), this);
  e_value_ = TextLabel(QStringLiteral("MonitorEValue"), CaptionFont(),
                       MonitorTexts::EValueTip(alpha), this);
  best_bet_ = TextLabel(QStringLiteral("MonitorBestBet"), CaptionFont(),
                        MonitorTexts::BestBetTip(alpha), this);
  kelly_ = TextLabel(QStringLiteral("MonitorKelly"), CaptionFont(), MonitorTexts::KellyTip(), this);
  // The words on the left, the chart of the e-value on the right.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  for (QLabel* label : {verdict_, e_value_, best_bet_, kelly_}) words->addWidget(label);
  words->addStretch(1);
  layout->addLayout(words, 2);
  // The chart is built the first time the panel is shown, in this place.
  chart_place_ = new QVBoxLayout;
  chart_place_->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(chart_place_, 3);
  // Nothing is followed yet and the panel is not visible here, so this only marks the report
  // stale; the lines are filled on the first show.
  Follow({});
}

void MonitorPanel::Follow(std::span<const int32_t> played) {
  // Length of the shared leading run, e.g. followed {3, 17, 5} and played {3, 17, 8, 2} give 2:
  // the 5 is dropped, the monitor is brought back to {3, 17}, then 8 and 2 are added.
  const size_t same = static_cast<size_t>(
      std::mismatch(followed_.begin(), followed_.end(), played.begin(), played.end()).first -
      followed_.begin());
  if (same < followed_.size()) {
    followed_.resize(same);
    monitor_.KeepFirst(followed_);
    // The chart must not count as kept any point the monitor has just dropped.
    chart_kept_ = std::min(chart_kept_, monitor_.history().size());
  }
  const auto added = played.subspan(same);
  monitor_.Add(added);
  followed_.insert(followed_.end(), added.begin(), added.end());
  stale_ = true;
  // Hidden, the panel only marks the report stale.
  if (isVisible()) Report();
}

const tarvik::MonitorReport& MonitorPanel::ShownReport() {
  if (stale_) Report();
  return report_;
}

void MonitorPanel::Report() {
  stale_ = false;
  report_ = tarvik::ReportMonitor(monitor_);
  SetText(verdict_, MonitorTexts::Verdict(report_));
  SetText(e_value_, MonitorTexts::EValue(report_));
  SetText(best_bet_, MonitorTexts::BestBet(report_));
  SetText(kelly_, MonitorTexts::Kelly(report_));
  if (chart_ != nullptr) {
    chart_->Show(monitor_.history(), chart_kept_, monitor_.alarm_spin());
    // The chart now holds the whole history, so the next report hands it only what comes after.
    chart_kept_ = monitor_.history().size();
  }
  emit Reported(report_);
}

void MonitorPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (chart_ == nullptr) {
    chart_ = new MonitorChart(monitor_.alpha(), this);
    chart_->setMinimumHeight(kChartHeight);
    chart_->setToolTip(MonitorTexts::ChartTip(monitor_.alpha()));
    chart_place_->addWidget(chart_);
    // A new chart holds no points, so the next report must give it the whole history.
    chart_kept_ = 0;
    stale_ = true;
  }
  if (stale_) Report();
}
