/*
 * Builds a group box that shows the session summary's figures as a table and fills it from a
 * SessionSummary. One static table of rows and cells drives both the constructor and Show. The
 * constructor walks it in order, making a heading per row and a caption and value label per cell,
 * and pushes each value label onto values_. Show walks the same table in the same order and writes
 * each cell's figure into the matching label, so the table's order is the only link between a
 * label and its number. Two word-wrapped labels for the end and the expected loss follow the
 * table.
 */
#include "report_window/session/summary_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "report_window/common/figure_labels.h"
#include "report_window/common/figure_text.h"
#include "report_window/common/flow_layout.h"

namespace {

using tarvik::SessionSummary;

// One figure. `caption` is only marked for translation here and is translated with tr() when the
// label is built. `name` becomes the value label's object name. `value` is a plain function
// pointer, which the table's captureless lambdas convert to.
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
  // The table is built once, on the first call, and the same instance is read by the constructor
  // and by every Show, so their walks always agree. Captions need not be unique ("спин" appears
  // twice); object names tell the cells apart.
  static const std::vector<SummaryRow> table = {
      {QT_TRANSLATE_NOOP("SummaryBox", "Спины"),
       {{QT_TRANSLATE_NOOP("SummaryBox", "всего"), "SummarySpins",
         [](const SessionSummary& s) { return s.spins; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "выигрыш"), "SummaryWins",
         [](const SessionSummary& s) { return s.wins; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "проигрыш"), "SummaryLosses",
         [](const SessionSummary& s) { return s.losses; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "зеро"), "SummaryZeros",
         [](const SessionSummary& s) { return s.zeros; }}}},
      {QT_TRANSLATE_NOOP("SummaryBox", "Баланс"),
       {{QT_TRANSLATE_NOOP("SummaryBox", "итог"), "SummaryBalanceFinal",
         [](const SessionSummary& s) { return s.balance.final; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "мин"), "SummaryBalanceLowest",
         [](const SessionSummary& s) { return s.balance.lowest; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "спин"), "SummaryBalanceLowestSpin",
         [](const SessionSummary& s) { return s.balance.lowest_spin; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "макс"), "SummaryBalanceHighest",
         [](const SessionSummary& s) { return s.balance.highest; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "спин"), "SummaryBalanceHighestSpin",
         [](const SessionSummary& s) { return s.balance.highest_spin; }}}},
      {QT_TRANSLATE_NOOP("SummaryBox", "Просадка"),
       {{QT_TRANSLATE_NOOP("SummaryBox", "наиб."), "SummaryDrawdown",
         [](const SessionSummary& s) { return s.drawdown.amount; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "со спина"), "SummaryDrawdownFrom",
         [](const SessionSummary& s) { return s.drawdown.from_spin; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "по спин"), "SummaryDrawdownTo",
         [](const SessionSummary& s) { return s.drawdown.to_spin; }}}},
      {QT_TRANSLATE_NOOP("SummaryBox", "Счет"),
       {{QT_TRANSLATE_NOOP("SummaryBox", "итог"), "SummaryLevelFinal",
         [](const SessionSummary& s) { return s.level.final; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "мин"), "SummaryLevelLowest",
         [](const SessionSummary& s) { return s.level.lowest; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "макс"), "SummaryLevelHighest",
         [](const SessionSummary& s) { return s.level.highest; }}}},
      {QT_TRANSLATE_NOOP("SummaryBox", "Ставка"),
       {{QT_TRANSLATE_NOOP("SummaryBox", "след."), "SummaryStakeNext",
         [](const SessionSummary& s) { return s.stake.next; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "макс"), "SummaryStakeLargest",
         [](const SessionSummary& s) { return s.stake.largest; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "спин"), "SummaryStakeLargestSpin",
         [](const SessionSummary& s) { return s.stake.largest_spin; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "оборот"), "SummaryTurnover",
         [](const SessionSummary& s) { return s.stake.turnover; }}}},
      {QT_TRANSLATE_NOOP("SummaryBox", "Серии"),
       {{QT_TRANSLATE_NOOP("SummaryBox", "проигрышей"), "SummaryLosingRun",
         [](const SessionSummary& s) { return s.runs.longest_losing; }},
        {QT_TRANSLATE_NOOP("SummaryBox", "выигрышей"), "SummaryWinningRun",
         [](const SessionSummary& s) { return s.runs.longest_winning; }}}},
  };
  return table;
}

}  // namespace

SummaryBox::SummaryBox(QWidget* parent) : QGroupBox(tr("Итоги"), parent) {
  setFont(HeadingFont());
  // A line per subject: its heading, then each figure after its caption.
  // Where the box is too narrow for a line, its figures go on in a line
  // below; each column keeps the width of its widest, so the lines that fit
  // read as a table.
  auto* lines = new QVBoxLayout(this);
  lines->setSpacing(2);
  // `captions` and `figures` are indexed by cell position, then by row. Rows hold 4, 5, 3, 3, 4
  // and 2 cells, so column 4 holds only the balance row's last pair.
  std::vector<QWidget*> headings;
  std::vector<std::vector<QWidget*>> captions, figures;  // by column
  for (const SummaryRow& row : SummaryTable()) {
    auto* line = new QWidget(this);
    auto* flow = new FlowLayout(line, 12, 2);
    flow->setContentsMargins(0, 0, 0, 0);
    // tr() resolves here because the table's strings use the same "SummaryBox" context that this
    // class's tr() uses.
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
      // values_ grows in table order, one label per cell (21 in all), and Show indexes it in that
      // same order.
      values_.push_back(value);
      // The first row that reaches a new column grows both per-column lists together. For example,
      // the spins row creates columns 0 to 3, and the balance row adds column 4.
      if (captions.size() <= c) captions.resize(c + 1), figures.resize(c + 1);
      captions[c].push_back(caption);
      figures[c].push_back(value);
    }
    lines->addWidget(line);
  }
  // Gives every widget of a column the widest size hint among them as its minimum width. A
  // narrower member alone would let a FlowLayout line shift its later pairs out of line with the
  // rows above.
  const auto same_width = [](const std::vector<QWidget*>& column) {
    int width = 0;
    for (const QWidget* part : column) width = std::max(width, part->sizeHint().width());
    for (QWidget* part : column) part->setMinimumWidth(width);
  };
  // The words of the end and of the expected loss wrap under their
  // headings rather than widen the table's columns.
  const auto words_line = [&](const QString& caption, const char* name) {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    headings.push_back(Heading(caption, line));
    row->addWidget(headings.back(), 0, Qt::AlignTop);
    auto* words = FigureLabel(QLatin1String(name), line);
    words->setFont(CaptionFont());
    words->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    words->setWordWrap(true);
    row->addWidget(words, 1);
    lines->addWidget(line);
    return words;
  };
  end_ = words_line(tr("Конец"), "SummaryEnd");
  expected_loss_ = words_line(tr("Ожид. потеря"), "SummaryExpectedLoss");
  // `headings` also holds the two headings added by words_line, so "Конец" and "Ожид. потеря" line
  // up with the row headings. This call must come after both words_line calls.
  same_width(headings);
  for (size_t c = 0; c < captions.size(); ++c) {
    same_width(captions[c]);
    same_width(figures[c]);
  }
}

void SummaryBox::Show(const SessionSummary& summary, const QString& end,
                      const QString& expected_loss) {
  // Advances through values_ in the order the constructor filled it, one label per cell.
  size_t i = 0;
  for (const SummaryRow& line : SummaryTable()) {
    // Each cell's function pulls its int64_t from `summary`, and NumberText formats it for the
    // label.
    for (const SummaryCell& cell : line.cells)
      values_[i++]->setText(NumberText(cell.value(summary)));
  }
  end_->setText(end);
  expected_loss_->setText(expected_loss);
}
