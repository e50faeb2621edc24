// ChooseRules: sets every control of a report's rules panel to `rules`, as
// a user would, so that the report replays under them.
#ifndef TARVIK_TESTS_REPORT_WINDOW_CHOOSE_RULES_H_
#define TARVIK_TESTS_REPORT_WINDOW_CHOOSE_RULES_H_

#include <QComboBox>
#include <QLatin1String>
#include <QSpinBox>
#include <cstdint>
#include <utility>

#include "report_window/report_window.h"
#include "report_window/rules/report_rules.h"
#include "report_window/rules/rules_panel.h"

// Needs the panel to hold a combo box or spin box under each of the seven object names used below.
inline void ChooseRules(ReportWindow* report, const ReportRules& rules) {
  RulesPanel* panel = report->Rules();
  // The combo's index is the enum's underlying value, so each choice list must be in the same
  // order as its enum.
  panel->findChild<QComboBox*>(QStringLiteral("SystemChoice"))
      ->setCurrentIndex(static_cast<int>(rules.system));
  panel->findChild<QComboBox*>(QStringLiteral("AtLimitChoice"))
      ->setCurrentIndex(static_cast<int>(rules.at_limit));
  // Each pair is a spin box's object name and the figure it should show.
  const std::pair<const char*, int64_t> figures[] = {{"Unit", rules.unit},
                                                     {"TableLimit", rules.table_limit},
                                                     {"Bankroll", rules.bankroll},
                                                     {"StopLoss", rules.stop_loss},
                                                     {"TakeProfit", rules.take_profit}};
  for (const auto& [name, value] : figures) {
    // The figure is narrowed to int, and QSpinBox clamps it to the box's range, so a figure
    // outside either is not set exactly.
    panel->findChild<QSpinBox*>(QLatin1String(name))->setValue(static_cast<int>(value));
  }
}

#endif  // TARVIK_TESTS_REPORT_WINDOW_CHOOSE_RULES_H_
