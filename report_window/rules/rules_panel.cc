/*
 * Builds the rules panel's controls, shows the stored rules in them and turns each edit back into
 * a ReportRules. The combo boxes are filled in the order of kAllSystems and kPolicies, so an
 * item's index is its position in that array. Show selects an item by casting the enum to int, so
 * it needs each enum value to equal its position there. Signals are connected only after Show has
 * filled the controls. Read then rebuilds the whole rules from the controls, and only a real
 * difference from rules_ is saved and announced; Described reads the captions and texts back in
 * the same field order.
 */
#include "report_window/rules/rules_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "report_window/common/figure_text.h"
#include "report_window/common/flow_layout.h"

namespace {

// This order is the order of the at-limit list's items. Read maps a chosen index back through it,
// and Show relies on it matching the enum values.
constexpr std::array<tarvik::AtLimit, 4> kPolicies = {
    tarvik::AtLimit::kNone, tarvik::AtLimit::kCap, tarvik::AtLimit::kReset, tarvik::AtLimit::kStop};

QString PolicyCaption(tarvik::AtLimit policy) {
  switch (policy) {
    case tarvik::AtLimit::kNone:
      return RulesPanel::tr("ничего");
    case tarvik::AtLimit::kCap:
      return RulesPanel::tr("ставка = лимит");
    case tarvik::AtLimit::kReset:
      return RulesPanel::tr("система сначала");
    case tarvik::AtLimit::kStop:
      return RulesPanel::tr("конец сессии");
  }
  // Reached only for a value outside the enum, and gives an empty caption.
  return {};
}

QSpinBox* FigureBox(const char* name, int lowest, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  // The upper bound is the same kLargestFigure that LoadReportRules accepts, so any loaded figure
  // fits the box. It also fits in an int, which QSpinBox holds.
  box->setRange(lowest, static_cast<int>(ReportRules::kLargestFigure));
  box->setAlignment(Qt::AlignRight);
  box->setAccelerated(true);
  // Typing a figure digit by digit replays the session once, at the end.
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

QString RulesPanel::SystemCaption(tarvik::SystemKind kind) {
  switch (kind) {
    case tarvik::SystemKind::kTriangular:
      return tr("треугольная (окна)");
    case tarvik::SystemKind::kFlat:
      return tr("ровная");
    case tarvik::SystemKind::kMartingale:
      return tr("мартингейл");
    case tarvik::SystemKind::kParoli:
      return tr("пароли");
    case tarvik::SystemKind::kDalembert:
      return tr("д'Аламбер");
    case tarvik::SystemKind::kFibonacci:
      return tr("Фибоначчи");
    case tarvik::SystemKind::kLabouchere:
      return tr("Лабушер");
    case tarvik::SystemKind::kOscar:
      return tr("Оскар");
  }
  return {};
}

RulesPanel::RulesPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("RulesPanel"));
  system_ = new QComboBox(this);
  system_->setObjectName(QStringLiteral("SystemChoice"));
  // Items follow kAllSystems, so the item index is the array position that Read looks up.
  for (const tarvik::SystemKind kind : tarvik::kAllSystems) system_->addItem(SystemCaption(kind));
  system_->setToolTip(
      tr("Система ставок, по которой отчёт переигрывает сыгранные спины. "
         "Главное окно всегда играет треугольную."));
  unit_ = FigureBox("Unit", 1, this);
  unit_->setToolTip(tr("Цена одной единицы ставки: все ставки и суммы — в деньгах."));
  table_limit_ = FigureBox("TableLimit", 1, this);
  table_limit_->setFont(FigureFont());
  at_limit_ = new QComboBox(this);
  at_limit_->setObjectName(QStringLiteral("AtLimitChoice"));
  for (const tarvik::AtLimit policy : kPolicies) at_limit_->addItem(PolicyCaption(policy));
  at_limit_->setToolTip(
      tr("Что делает стол со ставкой выше лимита: ничего (лимит только "
         "называет риск), принимает лимит, начинает систему сначала "
         "или заканчивает сессию."));
  // These three boxes go down to 0, which stands for none.
  bankroll_ = FigureBox("Bankroll", 0, this);
  stop_loss_ = FigureBox("StopLoss", 0, this);
  take_profit_ = FigureBox("TakeProfit", 0, this);
  // At its minimum a QSpinBox shows its special value text in place of the number, so a 0 shows
  // this word on screen, in Described and in the saved report.
  for (QSpinBox* box : {bankroll_, stop_loss_, take_profit_}) {
    box->setSpecialValueText(tr("нет"));
  }
  bankroll_->setToolTip(tr("Сессия кончается разорением перед ставкой больше, чем осталось."));
  stop_loss_->setToolTip(tr("Сессия кончается, когда баланс не выше минус этой суммы."));
  take_profit_->setToolTip(tr("Сессия кончается, когда баланс не ниже этой суммы."));

  // Each caption over its control, the pairs side by side as far as the
  // width allows and in further rows below, so the panel is never wider
  // than its widest pair.
  auto* flow = new FlowLayout(this, 6, 4);
  flow->setContentsMargins(0, 0, 0, 0);
  const std::array<std::pair<QString, QWidget*>, 7> fields = {{
      {tr("Система"), system_},
      {tr("Единица"), unit_},
      {tr("Лимит стола"), table_limit_},
      {tr("У лимита"), at_limit_},
      {tr("Банк"), bankroll_},
      {tr("Стоп-лосс"), stop_loss_},
      {tr("Тейк-профит"), take_profit_},
  }};
  // Keeps each caption with its control, in layout order, for Described.
  fields_.assign(fields.begin(), fields.end());
  for (const auto& [text, control] : fields) {
    auto* cell = new QWidget(this);
    auto* pair = new QVBoxLayout(cell);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(2);
    auto* caption = new QLabel(text, cell);
    caption->setFont(CaptionFont());
    caption->setBuddy(control);
    pair->addWidget(caption);
    pair->addWidget(control);
    flow->addWidget(cell);
  }

  // The stored rules are shown before any signal is connected. Otherwise each setValue in Show
  // would run Read on a half-filled set of controls, saving a mix of old and new values and
  // emitting Changed during construction. The settings object lives only to the end of this
  // statement.
  Show(LoadReportRules(*ReportSettings()));
  for (QComboBox* box : {system_, at_limit_}) {
    // currentIndexChanged passes an index that Read, taking no arguments, ignores. Read reads
    // every control anew.
    connect(box, &QComboBox::currentIndexChanged, this, &RulesPanel::Read);
  }
  for (QSpinBox* box : {unit_, table_limit_, bankroll_, stop_loss_, take_profit_}) {
    connect(box, &QSpinBox::valueChanged, this, &RulesPanel::Read);
  }
}

void RulesPanel::Show(const ReportRules& rules) {
  rules_ = rules;
  // The enum cast to int is taken as the item index, which holds only while each enum value
  // matches its position in kAllSystems and kPolicies.
  system_->setCurrentIndex(static_cast<int>(rules.system));
  at_limit_->setCurrentIndex(static_cast<int>(rules.at_limit));
  // The narrowing cast cannot lose digits for loaded rules, since LoadReportRules keeps each
  // figure at most kLargestFigure.
  unit_->setValue(static_cast<int>(rules.unit));
  table_limit_->setValue(static_cast<int>(rules.table_limit));
  bankroll_->setValue(static_cast<int>(rules.bankroll));
  stop_loss_->setValue(static_cast<int>(rules.stop_loss));
  take_profit_->setValue(static_cast<int>(rules.take_profit));
}

void RulesPanel::Read() {
  ReportRules rules;
  // std::max turns an index of -1, meaning no current item, into the first entry.
  rules.system = tarvik::kAllSystems[static_cast<size_t>(std::max(0, system_->currentIndex()))];
  rules.at_limit = kPolicies[static_cast<size_t>(std::max(0, at_limit_->currentIndex()))];
  rules.unit = unit_->value();
  rules.table_limit = table_limit_->value();
  rules.bankroll = bankroll_->value();
  rules.stop_loss = stop_loss_->value();
  rules.take_profit = take_profit_->value();
  // If the controls give the same rules as before, for example after an edit back to the kept
  // value, nothing is saved and Changed is not emitted.
  if (rules == rules_) return;
  rules_ = rules;
  // Each change opens the settings store anew and writes to it. The store is released at the end
  // of the statement.
  SaveReportRules(*ReportSettings(), rules_);
  emit Changed();
}

QList<std::pair<QString, QString>> RulesPanel::Described() const {
  QList<std::pair<QString, QString>> described;
  for (const auto& [caption, control] : fields_) {
    // A combo box gives its chosen item's caption and a spin box its text as shown. Widgets of any
    // other kind would be skipped, but every field here is one of the two.
    if (const auto* box = qobject_cast<const QComboBox*>(control)) {
      described.append({caption, box->currentText()});
    } else if (const auto* box = qobject_cast<const QSpinBox*>(control)) {
      described.append({caption, box->text()});
    }
  }
  return described;
}
