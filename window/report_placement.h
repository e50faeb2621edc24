// Where the report window opens: beside the main window, never over it when
// the screen has room beside, and never larger than the screen's free area.
//
// The wanted size fits on the main window's right: there; else on its left:
// there. Else the side with more room takes the report, narrowed to that
// room, as long as the room is at least the report's least width (it
// scrolls what does not fit). Only when neither side has that much does it
// overlap the main window, as near its right as the screen allows. The top
// edge follows the main window's, moved up as far as the height needs.
//
// The window's frame is not known before it is shown, so room is left for
// one (kFrameAllowance). Pure geometry, so it is tested with a table of
// screens.
#ifndef TARVIK_WINDOW_REPORT_PLACEMENT_H_
#define TARVIK_WINDOW_REPORT_PLACEMENT_H_

#include <QPoint>
#include <QRect>
#include <QSize>

struct ReportPlacement {
  QPoint position;  // of the frame's top left corner, as QWidget::move takes it
  QSize size;       // of the window inside its frame, as QWidget::resize takes it
};

inline constexpr int kReportGap = 8;        // between the two windows
inline constexpr int kFrameAllowance = 40;  // a frame's width twice, its height once

// main_frame: the main window's frame; available: the screen's free area.
ReportPlacement PlaceReport(const QRect& main_frame, const QRect& available, const QSize& wanted,
                            int least_width);

#endif  // TARVIK_WINDOW_REPORT_PLACEMENT_H_
