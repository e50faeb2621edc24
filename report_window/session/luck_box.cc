/*
 * Builds the luck table as one grid: a header row, then one row per entry of kLuckFigures with a
 * wrapping heading, four figure labels kept in cells_ and a wrapping side caption, then a status
 * line and a progress bar across all six columns. Clear() writes each row's recorded figure into
 * column 0 and puts an ellipsis in the others. Show() fills rank and percentiles from a
 * LuckReport, reaching each row's FigureLuck through that row's member pointer, and hides the bar.
 * Clear() and Show() use the labels the constructor makes.
 */
#include "report_window/session/luck_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include "report_window/common/figure_labels.h"
#include "report_window/common/figure_text.h"

namespace {

// Member pointers into SessionFigures and LuckReport let Clear() and Show() read every row in one
// loop instead of naming each figure.
struct LuckFigure {
  const char* caption;
  const char* name;
  int64_t tarvik::SessionFigures::*recorded;
  tarvik::FigureLuck tarvik::LuckReport::*luck;
  bool higher_is_luckier;  // a high final balance is luck; a deep drawdown is not
};
// This order is the grid's row order and the first index of cells_, whose outer size of four
// matches these four entries.
constexpr std::array<LuckFigure, 4> kLuckFigures = {{
    {QT_TRANSLATE_NOOP("LuckBox", "Итоговый баланс"), "FinalBalance",
     &tarvik::SessionFigures::final_balance, &tarvik::LuckReport::final_balance, true},
    {QT_TRANSLATE_NOOP("LuckBox", "Просадка"), "Drawdown", &tarvik::SessionFigures::drawdown,
     &tarvik::LuckReport::drawdown, false},
    {QT_TRANSLATE_NOOP("LuckBox", "Наиб. |счет|"), "LargestLevel",
     &tarvik::SessionFigures::largest_level, &tarvik::LuckReport::largest_level, false},
    {QT_TRANSLATE_NOOP("LuckBox", "Наиб. ставка"), "LargestStake",
     &tarvik::SessionFigures::largest_stake, &tarvik::LuckReport::largest_stake, false},
}};
// The luck table's columns as its labels' object names end: the session's
// own figure, its rank, and the 5th and 95th percentiles.
constexpr std::array<const char*, 4> kLuckColumnNames = {"Value", "Rank", "P5", "P95"};
// Indices of the 5th and 95th percentiles in kLuckPercentiles.
constexpr size_t kP5 = 1, kP95 = 5;
// Breaks the build if kLuckPercentiles changes so that these indices no longer pick the 5th and
// 95th percentiles.
static_assert(tarvik::kLuckPercentiles[kP5] == 5 && tarvik::kLuckPercentiles[kP95] == 95);

}  // namespace

LuckBox::LuckBox(QWidget* parent) : QGroupBox(tr("Везение"), parent) {
  setFont(HeadingFont());
  auto* grid = new QGridLayout(this);
  const std::array<QString, 5> headers = {tr("сессия"), tr("ранг"), QStringLiteral("5%"),
                                          QStringLiteral("95%"), tr("удачнее, если")};
  // Column 0 holds the row headings, so the five headers go in columns 1 to 5.
  for (int c = 0; c < 5; ++c) {
    auto* header = Caption(headers[c], this);
    header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    header->setWordWrap(true);  // "удачнее, если" in two lines where narrow
    grid->addWidget(header, 0, c + 1);
  }
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    const int row = static_cast<int>(f) + 1;
    // Headings and sides wrap, so a narrow window keeps the whole table.
    auto* heading = Heading(tr(kLuckFigures[f].caption), this);
    heading->setWordWrap(true);
    grid->addWidget(heading, row, 0);
    for (size_t c = 0; c < kLuckColumnNames.size(); ++c) {
      // The object name joins the row and column names, e.g. "LuckDrawdownRank" for the Drawdown
      // row and column 1.
      cells_[f][c] = FigureLabel(
          QStringLiteral("Luck%1%2")
              .arg(QLatin1String(kLuckFigures[f].name), QLatin1String(kLuckColumnNames[c])),
          this);
      grid->addWidget(cells_[f][c], row, static_cast<int>(c) + 1);
    }
    // Which way luck lies differs from row to row, so each row says it.
    auto* side =
        Caption(kLuckFigures[f].higher_is_luckier ? tr("ранг выше") : tr("ранг ниже"), this);
    side->setObjectName(QStringLiteral("Luck%1Side").arg(QLatin1String(kLuckFigures[f].name)));
    side->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side->setWordWrap(true);
    side->setToolTip(kLuckFigures[f].higher_is_luckier
                         ? tr("Больше — лучше для игрока: высокий ранг означает везение.")
                         : tr("Меньше — лучше для игрока: высокий ранг означает невезение."));
    grid->addWidget(side, row, 5);
  }
  status_ = Caption(QString(), this);
  status_->setObjectName(QStringLiteral("LuckStatus"));
  status_->setWordWrap(true);
  // Room for the longest status, so the box keeps its height as luck arrives.
  status_->setMinimumHeight(3 * status_->fontMetrics().lineSpacing());
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Rows 1 to 4 hold the figures, so the status takes row 5 and spans all six columns.
  grid->addWidget(status_, 5, 0, 1, 6);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("LuckProgress"));
  progress_->setRange(0, 100);
  progress_->setFont(CaptionFont());
  // Keeping its size when hidden stops the box from shrinking when Show() or Clear() hides the
  // bar.
  QSizePolicy keep = progress_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  progress_->setSizePolicy(keep);
  grid->addWidget(progress_, 6, 0, 1, 6);
}

void LuckBox::Clear(const QString& status, int64_t played, const tarvik::SessionFigures& recorded) {
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    // With played at 0 the session column is blank rather than showing figures of an empty
    // session.
    cells_[f][0]->setText(played ? NumberText(recorded.*kLuckFigures[f].recorded) : QString());
    for (size_t c = 1; c < kLuckColumnNames.size(); ++c) {
      cells_[f][c]->setText(QStringLiteral("…"));
    }
  }
  status_->setText(status);
  progress_->setValue(0);
  // The bar's space is kept even while it is hidden.
  progress_->setVisible(played > 0);
}

void LuckBox::Show(const tarvik::LuckReport& report) {
  for (size_t f = 0; f < kLuckFigures.size(); ++f) {
    const tarvik::FigureLuck& luck = report.*kLuckFigures[f].luck;
    // Column 0 keeps what Clear() wrote; only rank and the two percentiles are replaced.
    cells_[f][1]->setText(RankText(luck.rank));
    cells_[f][2]->setText(NumberText(luck.percentiles[kP5]));
    cells_[f][3]->setText(NumberText(luck.percentiles[kP95]));
  }
  // The seed is cast to qulonglong so QString::number prints its whole unsigned 64-bit value.
  status_->setText(tr("Ранг: доля из %1 случайных сессий по %2 спинов (одно зеро, зерно %3), "
                      "у которых меньше; равные считаются за половину.")
                       .arg(NumberText(report.sessions), NumberText(report.spins),
                            QString::number(static_cast<qulonglong>(report.seed))));
  progress_->setVisible(false);
}

void LuckBox::ShowProgress(int percent) { progress_->setValue(percent); }
