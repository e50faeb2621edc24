// The wheels the analysis compares a session with: a single-zero wheel of 37
// pockets, a double-zero wheel of 38 (0 and 00), a triple-zero wheel of 39
// (0, 00 and 000), and a fair wheel of 36 with no zero, on which every bet
// is an even game. Each has 18 red and 18 black
// pockets, and every pocket is equally likely.
#ifndef TARVIK_ANALYSIS_SYSTEMS_WHEEL_H_
#define TARVIK_ANALYSIS_SYSTEMS_WHEEL_H_

#include <string_view>

namespace tarvik {

enum class Wheel { SingleZero, DoubleZero, Fair, TripleZero };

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
    case Wheel::TripleZero:
      return 3;
  }
  return 1;
}
constexpr int PocketCount(Wheel wheel) { return kRedPockets + kBlackPockets + ZeroPockets(wheel); }

// "single", "double", "triple" or "fair", as the command line and the reports name them.
constexpr std::string_view WheelName(Wheel wheel) {
  switch (wheel) {
    case Wheel::SingleZero:
      return "single";
    case Wheel::DoubleZero:
      return "double";
    case Wheel::Fair:
      return "fair";
    case Wheel::TripleZero:
      return "triple";
  }
  return "single";
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_WHEEL_H_
