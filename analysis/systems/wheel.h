// The wheels the analysis compares a session with: a single-zero wheel of 37
// pockets, a double-zero wheel of 38, and a fair wheel of 36 with no zero, on
// which an even-money bet is an even game. Each has 18 red and 18 black
// pockets, and every pocket is equally likely.
#ifndef TARVIK_ANALYSIS_SYSTEMS_WHEEL_H_
#define TARVIK_ANALYSIS_SYSTEMS_WHEEL_H_

#include <string_view>

namespace tarvik {

enum class Wheel { SingleZero, DoubleZero, Fair };

inline constexpr int kRedPockets = 18;
inline constexpr int kBlackPockets = 18;

constexpr int ZeroPockets(Wheel wheel) {
  switch (wheel) {
    case Wheel::SingleZero:
      return 1;
    case Wheel::DoubleZero:
      return 2;
    case Wheel::Fair:
      return 0;
  }
  return 1;
}
constexpr int PocketCount(Wheel wheel) { return kRedPockets + kBlackPockets + ZeroPockets(wheel); }

// "single", "double" or "fair", as the command line and the reports name them.
constexpr std::string_view WheelName(Wheel wheel) {
  switch (wheel) {
    case Wheel::SingleZero:
      return "single";
    case Wheel::DoubleZero:
      return "double";
    case Wheel::Fair:
      return "fair";
  }
  return "single";
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_WHEEL_H_
