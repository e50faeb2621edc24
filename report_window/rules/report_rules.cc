/*
 * Converts ReportRules to and from the user's settings, and into the table rules the replay uses.
 * LoadReportRules starts from the default rules and replaces a field only when its stored value
 * parses and is in range, so each key fails on its own. SaveReportRules writes every field back:
 * the system and the at-limit policy as names, the figures as 64-bit integers. Table() copies a
 * figure into the table rules only when it is above 0.
 */
#include "report_window/rules/report_rules.h"

#include <QSettings>
#include <string>
#include <string_view>

namespace {

// LoadReportRules and SaveReportRules must use the same key for each field. The shared "report/"
// prefix puts all the keys in one settings group.
const QString kSystem = QStringLiteral("report/system");
const QString kUnit = QStringLiteral("report/unit");
const QString kTableLimit = QStringLiteral("report/tableLimit");
const QString kAtLimit = QStringLiteral("report/atLimit");
const QString kBankroll = QStringLiteral("report/bankroll");
const QString kStopLoss = QStringLiteral("report/stopLoss");
const QString kTakeProfit = QStringLiteral("report/takeProfit");

// The figure under key when it is a whole number in [lowest, kLargestFigure],
// else `fallback`.
int64_t ReadFigure(QSettings& settings, const QString& key, int64_t lowest, int64_t fallback) {
  // toLongLong leaves ok false for a missing key or for text that is not a whole number, such as
  // "12a", so the fallback is used.
  bool ok = false;
  const qlonglong value = settings.value(key).toLongLong(&ok);
  // Example: with lowest 1, a stored 0 or 1000000000 gives the fallback, while 250 is kept.
  return ok && value >= lowest && value <= ReportRules::kLargestFigure ? value : fallback;
}

QString NameText(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

tarvik::TableRules ReportRules::Table() const {
  tarvik::TableRules rules;
  rules.unit = unit;
  rules.table_limit = table_limit;
  rules.at_limit = at_limit;
  // Only a positive figure is set. For 0, the field keeps the value a default-built TableRules
  // has.
  if (bankroll > 0) rules.bankroll = bankroll;
  if (stop_loss > 0) rules.stop_loss = stop_loss;
  if (take_profit > 0) rules.take_profit = take_profit;
  return rules;
}

std::unique_ptr<QSettings> ReportSettings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("tarvik"), QStringLiteral("tarvik-modeller"));
}

ReportRules LoadReportRules(QSettings& settings) {
  ReportRules rules;
  const std::string system = settings.value(kSystem).toString().toStdString();
  // A name SystemFromName does not know, including an empty one, gives no value, so the default
  // triangular system stays.
  rules.system = tarvik::SystemFromName(system).value_or(rules.system);
  const std::string at_limit = settings.value(kAtLimit).toString().toStdString();
  rules.at_limit = tarvik::AtLimitFromName(at_limit).value_or(rules.at_limit);
  // The unit and the table limit must be at least 1. The bankroll and the two stops may be 0.
  rules.unit = ReadFigure(settings, kUnit, 1, rules.unit);
  rules.table_limit = ReadFigure(settings, kTableLimit, 1, rules.table_limit);
  rules.bankroll = ReadFigure(settings, kBankroll, 0, rules.bankroll);
  rules.stop_loss = ReadFigure(settings, kStopLoss, 0, rules.stop_loss);
  rules.take_profit = ReadFigure(settings, kTakeProfit, 0, rules.take_profit);
  return rules;
}

void SaveReportRules(QSettings& settings, const ReportRules& rules) {
  settings.setValue(kSystem, NameText(tarvik::SystemName(rules.system)));
  settings.setValue(kAtLimit, NameText(tarvik::AtLimitName(rules.at_limit)));
  settings.setValue(kUnit, static_cast<qlonglong>(rules.unit));
  settings.setValue(kTableLimit, static_cast<qlonglong>(rules.table_limit));
  settings.setValue(kBankroll, static_cast<qlonglong>(rules.bankroll));
  settings.setValue(kStopLoss, static_cast<qlonglong>(rules.stop_loss));
  settings.setValue(kTakeProfit, static_cast<qlonglong>(rules.take_profit));
}
