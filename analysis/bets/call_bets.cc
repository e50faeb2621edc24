/*
 * Builds the chips of the named call bets and of neighbour bets on the single-zero wheel. Each
 * chip is a unit on one layout bet, and ChipOn looks up its payout on the single-zero layout.
 */
#include "analysis/bets/call_bets.h"

#include <algorithm>
#include <initializer_list>

#include "analysis/bets/layout.h"

namespace tarvik {

namespace {

// A unit on the layout's bet on exactly `pockets`; every list here is one.
Chip ChipOn(std::initializer_list<int> pockets) {
  PocketMask mask = 0;
  for (int pocket : pockets) mask |= PocketBit(pocket);
  const std::optional<LayoutBet> place = InsideBet(mask, Wheel::SingleZero);
  return {mask, place ? place->payout : 0, 1};
}

}  // namespace

std::optional<std::vector<Chip>> CallBetChips(std::string_view name) {
  if (name == "voisins") {
    // 0-2-3 and 25-26-28-29 carry two chips each; when 0 comes, the two trio chips win 11 each and
    // the other seven lose, a net of +15.
    return std::vector<Chip>{ChipOn({0, 2, 3}),        ChipOn({0, 2, 3}),        ChipOn({4, 7}),
                             ChipOn({12, 15}),         ChipOn({18, 21}),         ChipOn({19, 22}),
                             ChipOn({25, 26, 28, 29}), ChipOn({25, 26, 28, 29}), ChipOn({32, 35})};
  }
  if (name == "tiers") {
    return std::vector<Chip>{ChipOn({5, 8}),   ChipOn({10, 11}), ChipOn({13, 16}),
                             ChipOn({23, 24}), ChipOn({27, 30}), ChipOn({33, 36})};
  }
  if (name == "orphelins") {
    return std::vector<Chip>{ChipOn({1}), ChipOn({6, 9}), ChipOn({14, 17}), ChipOn({17, 20}),
                             ChipOn({31, 34})};
  }
  if (name == "zero") {
    return std::vector<Chip>{ChipOn({0, 3}), ChipOn({12, 15}), ChipOn({26}), ChipOn({32, 35})};
  }
  return std::nullopt;
}

std::vector<Chip> NeighbourChips(int pocket, int count) {
  constexpr int kSize = static_cast<int>(kSingleZeroWheelOrder.size());
  const int at = static_cast<int>(
      std::find(kSingleZeroWheelOrder.begin(), kSingleZeroWheelOrder.end(), pocket) -
      kSingleZeroWheelOrder.begin());
  std::vector<Chip> chips;
  // Makes 2·count+1 chips, from count pockets before to count pockets after.
  for (int step = -count; step <= count; ++step) {
    chips.push_back(
        ChipOn({kSingleZeroWheelOrder[static_cast<size_t>((at + step + kSize) % kSize)]}));
  }
  return chips;
}

}  // namespace tarvik
