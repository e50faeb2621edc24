/*
 * Lays out a two-column grid: the question across the top, a caption and a figure for each wheel,
 * an estimate note, and a stretch row. Ask() words the question from the rules and spin count.
 * Wait() puts ellipses in both figures and hides the note. Show() writes both chances, stars a
 * Monte Carlo estimate with its interval in the tooltip, and shows the note only while at least
 * one figure is starred.
 */
#include "report_window/session/risk_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

#include "report_window/common/figure_labels.h"
#include "report_window/common/figure_text.h"
#include "report_window/rules/report_rules.h"
#include "report_window/session/luck_runner.h"

RiskBox::RiskBox(QWidget* parent) : QGroupBox(tr("Риск"), parent) {
  setFont(HeadingFont());
  auto* grid = new QGridLayout(this);
  // The table limit is the rules panel's.
  caption_ = Caption(QString(), this);
  caption_->setObjectName(QStringLiteral("RiskCaption"));
  caption_->setWordWrap(true);
  grid->addWidget(caption_, 1, 0, 1, 2);
  grid->addWidget(Caption(tr("одно зеро"), this), 2, 0);
  single_zero_ = FigureLabel(QStringLiteral("RiskSingleZero"), this);
  grid->addWidget(single_zero_, 2, 1);
  auto* double_zero = Caption(tr("два зеро"), this);
  grid->addWidget(double_zero, 3, 0);
  double_zero_ = FigureLabel(QStringLiteral("RiskDoubleZero"), this);
  // Why the double-zero wheel's chance is the lower one.
  double_zero_why_ =
      tr("Зеро не двигает уровень: ставка после него та же. На колесе с двумя зеро зеро выпадает "
         "чаще (2 из 38 против 1 из 37), так что за те же спины уровень делает меньше шагов и "
         "ставка реже доходит до лимита.");
  // The figure's tooltip is set here for the wait; Show() replaces it, so Show() adds this
  // explanation back.
  double_zero->setToolTip(double_zero_why_);
  double_zero_->setToolTip(double_zero_why_);
  grid->addWidget(double_zero_, 3, 1);
  estimate_note_ = Caption(QString(), this);
  estimate_note_->setObjectName(QStringLiteral("RiskEstimateNote"));
  estimate_note_->setWordWrap(true);
  estimate_note_->hide();
  grid->addWidget(estimate_note_, 4, 0, 1, 2);
  // The stretch row takes any extra height, so the rows above stay together at the top.
  grid->setRowStretch(5, 1);
}

void RiskBox::Ask(const ReportRules& rules, int64_t spins) {
  // Rules that end a session early get a question about ruin or the limit; otherwise the question
  // is a stake reaching rules.table_limit.
  if (rules.EndsEarly()) {
    caption_->setText(
        tr("Шанс закончить разорением или у лимита за %1 спинов по этим правилам на честном "
           "колесе:")
            .arg(NumberText(spins)));
  } else {
    caption_->setText(tr("Шанс ставки не меньше %1 за %2 спинов на честном колесе:")
                          .arg(NumberText(rules.table_limit), NumberText(spins)));
  }
}

void RiskBox::Wait() {
  single_zero_->setText(QStringLiteral("…"));
  double_zero_->setText(QStringLiteral("…"));
  estimate_note_->clear();
  estimate_note_->hide();
}

void RiskBox::Show(const RiskAnswer& risk) {
  QLabel* const cells[] = {single_zero_, double_zero_};
  // When both wheels are estimates, the note names the double-zero's count, since it is written
  // last.
  int64_t estimated_from = 0;  // sessions behind a starred figure, if any
  for (size_t w = 0; w < 2; ++w) {
    const tarvik::RiskFigure& figure = risk.risk[w];
    const bool estimate = figure.method == tarvik::ChainMethod::kMonteCarlo;
    // An estimate shows its chance followed by "*"; an exact figure shows the chance alone.
    cells[w]->setText(ChanceText(figure.chance.value) +
                      (estimate ? QStringLiteral("*") : QString()));
    QStringList tip;
    if (estimate) {
      estimated_from = figure.sessions;
      tip << tr("Оценка по %1 случайным сессиям; 95 %: от %2 до %3")
                 .arg(NumberText(figure.sessions), ChanceText(figure.chance.low),
                      ChanceText(figure.chance.high));
    }
    if (cells[w] == double_zero_) tip << double_zero_why_;  // why it is the lower one
    // An exact single-zero figure gets an empty tooltip, which also clears an earlier estimate's
    // tip.
    cells[w]->setToolTip(tip.join(QStringLiteral("\n\n")));
  }
  // The star is explained where it is seen, not only in a tooltip; with no
  // star there is no note, and no text left over from an earlier one.
  estimate_note_->setText(
      estimated_from > 0
          ? tr("* — оценка по %1 случайным сессиям, а не точный расчёт; её 95 % интервал — в "
               "подсказке к числу.")
                .arg(NumberText(estimated_from))
          : QString());
  // With no star the note is hidden as well as emptied, so its row takes no space.
  estimate_note_->setVisible(estimated_from > 0);
}
