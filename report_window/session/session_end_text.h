// How a replayed session ended and what the house expected to keep of it,
// in the player's words, as the "Сессия" page and the saved report say it
// and as tarvik-report's "Ended" and "Expected" lines do: the rule that
// ended it with the figure that did, or the spin from which its figures
// left 64 bits and how many of the spins were replayed. Plain functions of
// what they are given.
#ifndef TARVIK_REPORT_WINDOW_SESSION_SESSION_END_TEXT_H_
#define TARVIK_REPORT_WINDOW_SESSION_SESSION_END_TEXT_H_

#include <QString>
#include <cstdint>

#include "analysis/session/summary.h"
#include "report_window/module_export.h"
#include "report_window/rules/report_rules.h"

// What the replay of a session came to.
struct ReplayOutcome {
  int64_t results = 0;        // the results given to the replay
  bool out_of_range = false;  // it stopped where its figures left 64 bits
};

// "лимит: следующая ставка, 128, выше лимита стола 100, после спина 209".
TARVIK_REPORT_MODULE_API QString SessionEndText(const tarvik::SessionSummary& summary,
                                                const ReportRules& rules,
                                                const ReplayOutcome& outcome);

// "3,46 (оборот × 1/37 на одном зеро); итог сессии -12".
TARVIK_REPORT_MODULE_API QString ExpectedLossText(const tarvik::SessionSummary& summary);

#endif  // TARVIK_REPORT_WINDOW_SESSION_SESSION_END_TEXT_H_
