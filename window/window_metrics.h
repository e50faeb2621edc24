// Sizes the window's parts share, each given once.
#ifndef TARVIK_WINDOW_WINDOW_METRICS_H_
#define TARVIK_WINDOW_WINDOW_METRICS_H_

// The row height of both list boxes, in pixels.
inline constexpr int kListRowHeight = 13;

#endif  // TARVIK_WINDOW_WINDOW_METRICS_H_
