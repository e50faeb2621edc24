// The bets the layout offers: the inside bets, a chip on one pocket or on a
// line or corner between pockets, and the outside bets in their boxes. Each
// pays by how many pockets it covers, the same on every wheel:
//   1 pocket  35 to 1     4 (a corner, the basket)  8 to 1
//   2 (split) 17 to 1     5 (the top line 0-00-1-2-3) 6 to 1
//   3 (street, trio) 11 to 1    6 (a six-line)      5 to 1
//   even chances 1 to 1; dozens and columns 2 to 1.
//
// The numbers sit in twelve rows of three; a split is two numbers side by
// side in a row or a column, a corner four that meet at one point, a
// six-line two rows one after the other. The zeros differ by wheel:
//   single  0 above the whole first row: splits 0-1, 0-2, 0-3; trios 0-1-2
//           and 0-2-3; the basket 0-1-2-3.
//   double  0 above 1 and 00 above 3, both reaching over 2: splits 0-1,
//           0-2, 00-2, 00-3 and 0-00; trios 0-1-2, 0-00-2, 00-2-3; the top
//           line 0-00-1-2-3.
//   triple  0, 00 and 000 a row of their own above 1, 2 and 3, which takes
//           the bets of any row: splits 0-00, 00-000, 0-1, 00-2, 000-3; the
//           street 0-00-000; corners 0-00-1-2 and 00-000-2-3; the six-line
//           0-00-000-1-2-3.
//   fair    no zero.
#ifndef TARVIK_ANALYSIS_BETS_LAYOUT_H_
#define TARVIK_ANALYSIS_BETS_LAYOUT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/bets/pockets.h"

namespace tarvik {

// One place for a chip on the layout.
struct LayoutBet {
  PocketMask pockets = 0;
  int64_t payout = 0;  // to 1

  friend bool operator==(const LayoutBet&, const LayoutBet&) = default;
};

// Every inside bet of `wheel`'s layout, each once.
const std::vector<LayoutBet>& InsideBets(Wheel wheel);

// The inside bet on exactly `pockets`, or nothing when the layout has none.
std::optional<LayoutBet> InsideBet(PocketMask pockets, Wheel wheel);

// Why no chip covers exactly `pockets` (every one of them on `wheel`, at
// least one), said as a fragment: "17 and 19 are not side by side".
std::string WhyNotInside(PocketMask pockets, Wheel wheel);

// The outside bet so named ("red", "dozen1", "column3", ...), or nothing.
std::optional<LayoutBet> OutsideBet(std::string_view name);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_LAYOUT_H_
