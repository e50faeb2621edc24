#include "cli/chance_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvik {

namespace {

// Below this a chance is no longer shown in digits.
constexpr double kSmallestShown = 1e-6;  // 0.0001 %

// An interval's bound this close to 0 or 1 is the rounding of a sum that
// is 0 or 1: a bound from sessions of no hits is 0, not 2.7e-18.
constexpr double kRoundingNoise = 1e-12;

}  // namespace

std::string PercentText(double chance) {
  if (!(chance > 0)) return "0 %";
  if (chance >= 1) return "100 %";
  if (chance < kSmallestShown) return "< 0.0001 %";
  const double percent = 100 * chance;
  // The exponent after rounding to the digits kept: 9.99996 is 10.00.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*e", kChanceDigits - 1, percent);
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  const int decimals = exponent >= kChanceDigits - 1 ? 0 : kChanceDigits - 1 - exponent;
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, percent);
  if (std::string(text) == "100.0") return "> 99.99 %";
  return std::string(text) + " %";
}

std::string BoundText(double bound) {
  if (bound < kRoundingNoise) return "0 %";
  if (bound > 1 - kRoundingNoise) return "100 %";
  return PercentText(bound);
}

}  // namespace tarvik
