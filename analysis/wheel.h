// The two fair wheels the analysis compares a session with: a single-zero
// wheel of 37 pockets and a double-zero wheel of 38, each with 18 red and 18
// black pockets. Every pocket is equally likely.
#ifndef TARVIK_ANALYSIS_WHEEL_H_
#define TARVIK_ANALYSIS_WHEEL_H_

#include <string_view>

namespace tarvik {

enum class Wheel { SingleZero, DoubleZero };

inline constexpr int kRedPockets = 18;
inline constexpr int kBlackPockets = 18;

constexpr int ZeroPockets(Wheel wheel) { return wheel == Wheel::SingleZero ? 1 : 2; }
constexpr int PocketCount(Wheel wheel) { return kRedPockets + kBlackPockets + ZeroPockets(wheel); }

// "single" or "double", as the command line and the reports name them.
constexpr std::string_view WheelName(Wheel wheel) {
  return wheel == Wheel::SingleZero ? "single" : "double";
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_WHEEL_H_
