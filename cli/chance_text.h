// Chances in percent as tarvik-report's text shows them: the same number of
// significant digits in every line and table, and never an exponent, which
// a player cannot be asked to read. The JSON keeps the numbers as they are.
#ifndef TARVIK_CLI_CHANCE_TEXT_H_
#define TARVIK_CLI_CHANCE_TEXT_H_

#include <string>

namespace tarvik {

// Significant digits of a chance.
inline constexpr int kChanceDigits = 4;

// A chance given as a fraction from 0 to 1: "0 %" and "100 %" when certain,
// "< 0.0001 %" below that, "> 99.99 %" for a chance short of certain that
// would round to 100, else kChanceDigits significant digits ("12.35 %",
// "0.004480 %").
std::string PercentText(double chance);

// A bound of an estimate's interval: as PercentText, but what lies within
// rounding error of 0 or 1 (a bound of no hits at all) is that.
std::string BoundText(double bound);

}  // namespace tarvik

#endif  // TARVIK_CLI_CHANCE_TEXT_H_
