/*
 * Names and classifies pockets: colour masks built from the red list, conversion between pocket
 * codes and their text, listing a mask in layout order, and the phrase for each wheel.
 */
#include "analysis/bets/pockets.h"

#include <bit>

namespace tarvik {

namespace {

constexpr std::array<int, 18> kRedNumbers = {1,  3,  5,  7,  9,  12, 14, 16, 18,
                                             19, 21, 23, 25, 27, 30, 32, 34, 36};

constexpr PocketMask MaskOf(const std::array<int, 18>& pockets) {
  PocketMask mask = 0;
  for (int pocket : pockets) mask |= PocketBit(pocket);
  return mask;
}

}  // namespace

PocketMask RedPockets() { return MaskOf(kRedNumbers); }
// Black is every number from 1 to 36 that is not red, so the zeros are neither colour.
PocketMask BlackPockets() { return kNumberPockets & ~RedPockets(); }

ResultColour ColourOfPocket(int pocket) {
  // All three zero codes count as Zero, whatever the wheel.
  if ((ZeroPocketsOf(Wheel::TripleZero) & PocketBit(pocket)) != 0) return ResultColour::Zero;
  return (RedPockets() & PocketBit(pocket)) != 0 ? ResultColour::Red : ResultColour::Black;
}

std::string PocketName(int pocket) {
  if (pocket == kDoubleZeroPocket) return "00";
  if (pocket == kTripleZeroPocket) return "000";
  return std::to_string(pocket);
}

std::optional<int> PocketNamed(std::string_view name) {
  // 00 and 000 are matched before the length and leading-zero checks, which would otherwise refuse
  // them; "07", "+7" and "37" give nothing.
  if (name == "00") return kDoubleZeroPocket;
  if (name == "000") return kTripleZeroPocket;
  if (name.empty() || name.size() > 2) return std::nullopt;
  if (name.size() == 2 && name.front() == '0') return std::nullopt;
  int value = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 36) return std::nullopt;
  return value;
}

std::vector<int> PocketsInLayoutOrder(PocketMask mask) {
  std::vector<int> pockets;
  // Zeros come first as 0, 00, 000, so {0, 00, 1, 2, 3} is named 0-00-1-2-3 by PocketListName.
  for (int zero : {0, kDoubleZeroPocket, kTripleZeroPocket}) {
    if ((mask & PocketBit(zero)) != 0) pockets.push_back(zero);
  }
  for (int number = 1; number <= 36; ++number) {
    if ((mask & PocketBit(number)) != 0) pockets.push_back(number);
  }
  return pockets;
}

std::string PocketListName(PocketMask mask) {
  std::string name;
  for (int pocket : PocketsInLayoutOrder(mask)) {
    if (!name.empty()) name += '-';
    name += PocketName(pocket);
  }
  return name;
}

int PocketsIn(PocketMask mask) { return std::popcount(mask); }

std::string_view WheelPhrase(Wheel wheel) {
  switch (wheel) {
    case Wheel::SingleZero:
      return "single-zero wheel";
    case Wheel::DoubleZero:
      return "double-zero wheel";
    case Wheel::TripleZero:
      return "triple-zero wheel";
    case Wheel::Fair:
      return "fair wheel";
  }
  // Reached only for a value outside Wheel's four enumerators.
  return "single-zero wheel";
}

}  // namespace tarvik
