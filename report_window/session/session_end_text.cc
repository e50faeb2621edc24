#include "report_window/session/session_end_text.h"

#include <QCoreApplication>

#include "report_window/common/figure_text.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SessionEndText", text); }

}  // namespace

QString SessionEndText(const tarvik::SessionSummary& s, const ReportRules& rules,
                       const ReplayOutcome& outcome) {
  if (outcome.out_of_range) {
    // The spin that would have taken the figures past 64 bits was not
    // played, nor any after it: the figures shown are of the spins before.
    return Tr("вне 64 бит: со спина %1 суммы не помещаются в 64 бита, сессия переиграна только "
              "до спина %2 (%2 из %3 спинов); итоги, везение и риск — за эти спины")
        .arg(NumberText(s.spins + 1), NumberText(s.spins), NumberText(outcome.results));
  }
  // A session of used-up results ends with its last spin; a rule's end
  // names its own spin, 0 when it came before the first.
  const bool by_rule = s.end.how != tarvik::SessionEnd::kResultsUsedUp;
  const int64_t spin = by_rule ? s.end.spin : s.spins;
  const QString when =
      spin == 0 ? Tr("до первого спина") : Tr("после спина %1").arg(NumberText(spin));
  const QString stake = NumberText(s.stake.next);
  switch (s.end.how) {
    case tarvik::SessionEnd::kResultsUsedUp:
      return Tr("все спины сыграны, %1").arg(when);
    case tarvik::SessionEnd::kRuined:
      return (spin == 0 ? Tr("разорение: первая ставка, %1, больше банка %2, %3")
                        : Tr("разорение: следующая ставка, %1, больше оставшихся %2, %3"))
          .arg(stake, NumberText(rules.bankroll + s.balance.final), when);
    case tarvik::SessionEnd::kLimit:
      return (spin == 0 ? Tr("лимит: первая ставка, %1, выше лимита стола %2, %3")
                        : Tr("лимит: следующая ставка, %1, выше лимита стола %2, %3"))
          .arg(stake, NumberText(rules.table_limit), when);
    case tarvik::SessionEnd::kStopLoss:
      return Tr("стоп-лосс: баланс %1 не выше -%2, %3")
          .arg(NumberText(s.balance.final), NumberText(rules.stop_loss), when);
    case tarvik::SessionEnd::kTakeProfit:
      return Tr("тейк-профит: баланс %1 не ниже %2, %3")
          .arg(NumberText(s.balance.final), NumberText(rules.take_profit), when);
    case tarvik::SessionEnd::kScriptStopped:
      break;  // the window plays no script
  }
  return QString();
}

QString ExpectedLossText(const tarvik::SessionSummary& s) {
  return Tr("%1 (оборот × 1/37 на одном зеро); итог сессии %2")
      .arg(MoneyText(tarvik::ExpectedLoss(s, tarvik::Wheel::SingleZero)),
           NumberText(s.balance.final));
}
