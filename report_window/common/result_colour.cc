/*
 * Maps a result to its display colour, testing the zeros before ClassifyResult, and wraps
 * NumberText's form in a span naming that colour.
 */
#include "report_window/common/result_colour.h"

#include "core/progression.h"
#include "report_window/common/figure_text.h"

QColor ResultColour(int32_t result) {
  if (result == 0 || result == 37 || result == 38) return {0x00, 0x80, 0x00};
  if (tarvik::ClassifyResult(result) == tarvik::ResultColour::Red) return {0xc0, 0x00, 0x00};
  return {0x00, 0x00, 0x00};
}

QString ResultHtml(int32_t result) {
  return QStringLiteral("<span style=\"color:%1\">%2</span>")
      .arg(ResultColour(result).name(), NumberText(result));
}
