// ReportRules: the betting system and table rules the report replays the
// session under, as the rules panel edits them, and where they are kept
// between runs.
//
// The default is the main window's own play: the triangular system in units
// of 1, a table limit of 1000 that only names the risk, no bankroll, no
// stop-loss, no take-profit; under it the report is the window's session
// exactly. A figure of 0 for the bankroll, stop-loss or take-profit means
// none. Every system bets red, as tarvik-report does unless told otherwise.
//
// The rules are kept in the user's settings (an INI file, group "report"),
// through ReportSettings(); values that cannot be read fall back to the
// default one by one, so a damaged file never stops the report.
#ifndef TARVIK_REPORT_WINDOW_RULES_REPORT_RULES_H_
#define TARVIK_REPORT_WINDOW_RULES_REPORT_RULES_H_

#include <QString>
#include <cstdint>
#include <memory>

#include "analysis/luck/system_sampler.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/betting_system.h"
#include "analysis/systems/table_rules.h"
#include "report_window/module_export.h"

class QSettings;

struct TARVIK_REPORT_MODULE_API ReportRules {
  static constexpr int64_t kDefaultTableLimit = 1000;
  // The most any money figure of the panel may be: what a spin box holds.
  static constexpr int64_t kLargestFigure = 999999999;

  tarvik::SystemKind system = tarvik::SystemKind::kTriangular;
  int64_t unit = 1;
  int64_t table_limit = kDefaultTableLimit;
  tarvik::AtLimit at_limit = tarvik::AtLimit::kNone;
  int64_t bankroll = 0;     // 0: none
  int64_t stop_loss = 0;    // 0: none
  int64_t take_profit = 0;  // 0: none

  tarvik::TableRules Table() const;
  tarvik::SystemPlay Play() const { return {system, tarvik::BetSide::Red, Table()}; }
  // Whether a rule can end a session before its results run out: the risk
  // is then the chance of ruin or of the limit (TableRules::CanEndEarly).
  bool EndsEarly() const { return Table().CanEndEarly(); }

  friend bool operator==(const ReportRules&, const ReportRules&) = default;
};

// The user's settings store for the report.
TARVIK_REPORT_MODULE_API std::unique_ptr<QSettings> ReportSettings();
TARVIK_REPORT_MODULE_API ReportRules LoadReportRules(QSettings& settings);
TARVIK_REPORT_MODULE_API void SaveReportRules(QSettings& settings, const ReportRules& rules);

#endif  // TARVIK_REPORT_WINDOW_RULES_REPORT_RULES_H_
