// The colour a result is shown in wherever the report names one: red or
// black as the wheel paints its pocket, green for the zeros: 0, and 00 and
// 000 as a record writes them (37 and 38). Any other number is played as
// black, so it is shown black. ResultHtml gives the number in that colour
// for a rich text (a tooltip, a table cell).
#ifndef TARVIK_REPORT_WINDOW_COMMON_RESULT_COLOUR_H_
#define TARVIK_REPORT_WINDOW_COMMON_RESULT_COLOUR_H_

#include <QColor>
#include <QString>
#include <cstdint>

#include "report_window/module_export.h"

TARVIK_REPORT_MODULE_API QColor ResultColour(int32_t result);

// The result as NumberText writes it, in a span of its colour.
TARVIK_REPORT_MODULE_API QString ResultHtml(int32_t result);

#endif  // TARVIK_REPORT_WINDOW_COMMON_RESULT_COLOUR_H_
