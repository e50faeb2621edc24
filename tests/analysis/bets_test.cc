// The bets against the layout as written here, by hand: every outside and
// inside bet's pockets and payout, the call bets' chips, the net of a spin,
// the house edge on each wheel, and the bet texts refused, with their reasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analysis/bets/bet.h"
#include "analysis/bets/bet_text.h"
#include "analysis/bets/layout.h"

namespace tarvik {
namespace {

// Checks how bet texts are parsed into chips on each wheel, each chip being a pocket mask, a
// payout and a unit weight, by comparing them with masks built by hand from the small helpers Mask
// and Range. Inside bets are also checked against row and column arithmetic, call bets against
// arcs of the single-zero wheel order, and the net and house edge against hand-worked figures. The
// last test checks the exact message and wording of each refused text. The tests share no state,
// and each builds its bets afresh through ParseBet or InsideBets.
constexpr int k00 = kDoubleZeroPocket;
constexpr int k000 = kTripleZeroPocket;
// Most tests loop over all four wheels, including the fair one, which has no zero pocket.
constexpr Wheel kWheels[] = {Wheel::SingleZero, Wheel::DoubleZero, Wheel::TripleZero, Wheel::Fair};

// ORs one bit per pocket, so a pocket named twice sets the same bit and an empty list gives 0; for
// example, Mask({17, 20}) has just the bits of 17 and 20.
PocketMask Mask(const std::vector<int>& pockets) {
  PocketMask mask = 0;
  for (int pocket : pockets) mask |= PocketBit(pocket);
  return mask;
}

// Counts up from first by step and keeps every value not past last; for example, Range(1, 2, 35)
// gives the 18 odd numbers 1, 3, …, 35. A first above last gives an empty list.
std::vector<int> Range(int first, int step, int last) {
  std::vector<int> pockets;
  for (int n = first; n <= last; n += step) pockets.push_back(n);
  return pockets;
}

// Outside bets cover only numbers 1 to 36, so the same mask and payout must come out on every
// wheel, zeros never included.
TEST(Bets, OutsideBetsCoverTheirBoxes) {
  const struct {
    const char* bet_text;
    std::vector<int> pockets;
    int64_t payout;
  } cases[] = {
      {"red", {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}, 1},
      {"black", {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35}, 1},
      {"odd", Range(1, 2, 35), 1},
      {"even", Range(2, 2, 36), 1},
      {"low", Range(1, 1, 18), 1},
      {"high", Range(19, 1, 36), 1},
      {"dozen1", Range(1, 1, 12), 2},
      {"dozen2", Range(13, 1, 24), 2},
      {"dozen3", Range(25, 1, 36), 2},
      {"column1", {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}, 2},
      {"column2", {2, 5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35}, 2},
      {"column3", {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36}, 2},
  };
  for (Wheel wheel : kWheels) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.bet_text) + " on the " + std::string(WheelPhrase(wheel)));
      const Bet bet = ParseBet(c.bet_text, wheel);
      EXPECT_EQ(bet.name, c.bet_text);
      ASSERT_EQ(bet.chips.size(), 1u);
      // A chip compares equal only if its mask, payout and unit weight all match; a plain text
      // always carries weight 1.
      EXPECT_EQ(bet.chips[0], (Chip{Mask(c.pockets), c.payout, 1}));
      // Only the payouts of 1 (red, black, odd, even, low, high) are even chances; dozens and
      // columns pay 2 and are not.
      EXPECT_EQ(bet.even_chance, c.payout == 1);
    }
  }
}

// The name is rewritten in a fixed order: zeros first as 0, 00, 000, then numbers ascending. So
// "20-17" becomes "17-20" and "3-2-0" becomes "0-2-3", while "00-3" stays as written.
TEST(Bets, InsideBetsFollowTheLayout) {
  const struct {
    const char* bet_text;
    Wheel wheel;
    std::vector<int> pockets;
    int64_t payout;
    const char* name;
  } cases[] = {
      {"17", Wheel::SingleZero, {17}, 35, "17"},
      {"0", Wheel::SingleZero, {0}, 35, "0"},
      {"17-20", Wheel::SingleZero, {17, 20}, 17, "17-20"},
      {"20-17", Wheel::SingleZero, {17, 20}, 17, "17-20"},
      {"2-3", Wheel::SingleZero, {2, 3}, 17, "2-3"},
      {"33-36", Wheel::SingleZero, {33, 36}, 17, "33-36"},
      {"13-14-15", Wheel::SingleZero, {13, 14, 15}, 11, "13-14-15"},
      {"17-18-20-21", Wheel::SingleZero, {17, 18, 20, 21}, 8, "17-18-20-21"},
      {"31-32-33-34-35-36", Wheel::SingleZero, {31, 32, 33, 34, 35, 36}, 5, "31-32-33-34-35-36"},
      {"0-1-2-3", Wheel::SingleZero, {0, 1, 2, 3}, 8, "0-1-2-3"},
      {"0-3", Wheel::SingleZero, {0, 3}, 17, "0-3"},
      {"0-1-2", Wheel::SingleZero, {0, 1, 2}, 11, "0-1-2"},
      {"3-2-0", Wheel::SingleZero, {0, 2, 3}, 11, "0-2-3"},
      {"00", Wheel::DoubleZero, {k00}, 35, "00"},
      {"0-00", Wheel::DoubleZero, {0, k00}, 17, "0-00"},
      {"00-3", Wheel::DoubleZero, {k00, 3}, 17, "00-3"},
      {"0-2", Wheel::DoubleZero, {0, 2}, 17, "0-2"},
      {"0-00-2", Wheel::DoubleZero, {0, k00, 2}, 11, "0-00-2"},
      {"00-2-3", Wheel::DoubleZero, {k00, 2, 3}, 11, "00-2-3"},
      {"0-00-1-2-3", Wheel::DoubleZero, {0, k00, 1, 2, 3}, 6, "0-00-1-2-3"},
      {"000", Wheel::TripleZero, {k000}, 35, "000"},
      {"00-000", Wheel::TripleZero, {k00, k000}, 17, "00-000"},
      {"000-3", Wheel::TripleZero, {k000, 3}, 17, "000-3"},
      {"0-00-000", Wheel::TripleZero, {0, k00, k000}, 11, "0-00-000"},
      {"00-000-2-3", Wheel::TripleZero, {k00, k000, 2, 3}, 8, "00-000-2-3"},
      {"0-00-000-1-2-3", Wheel::TripleZero, {0, k00, k000, 1, 2, 3}, 5, "0-00-000-1-2-3"},
      {"34-35", Wheel::Fair, {34, 35}, 17, "34-35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bet_text);
    const Bet bet = ParseBet(c.bet_text, c.wheel);
    EXPECT_EQ(bet.name, c.name);
    // Even a split paying 17 or a bet on 0 is never an even chance; the flag follows from outside
    // bets paying 1.
    EXPECT_FALSE(bet.even_chance);
    ASSERT_EQ(bet.chips.size(), 1u);
    EXPECT_EQ(bet.chips[0], (Chip{Mask(c.pockets), c.payout, 1}));
  }
}

// Every pair of numbers, every three and every four in a block, judged by
// row and column alone, against what the layout offers.
TEST(Bets, NumberBetsAreExactlyTheLayoutsShapes) {
  // A number's row and column on the three-wide layout; for example, 17 gives row (16 / 3) = 5 and
  // column (16 % 3) = 1.
  const auto row = [](int n) { return (n - 1) / 3; };
  const auto column = [](int n) { return (n - 1) % 3; };
  for (int a = 1; a <= 36; ++a) {
    for (int b = a + 1; b <= 36; ++b) {
      // Two numbers are a split if they are neighbours in one row, or one row apart in the same
      // column (a difference of 3). So 3-4 differs by 1 but crosses rows, and is refused.
      const bool split = (b - a == 1 && row(a) == row(b)) || b - a == 3;
      EXPECT_EQ(InsideBet(Mask({a, b}), Wheel::SingleZero).has_value(), split) << a << "-" << b;
    }
    // The block of four from a, and the row of three and the two rows from it.
    if (a + 4 <= 36) {
      // A corner needs a + 1 in a's row, so a must not sit in the last column. For example, a = 17
      // (column 1) gives 17-18-20-21, a bet; a = 18 (column 2) gives 18-19-21-22, which is not.
      EXPECT_EQ(InsideBet(Mask({a, a + 1, a + 3, a + 4}), Wheel::SingleZero).has_value(),
                column(a) < 2)
          << a << " corner";
    }
    if (a + 2 <= 36) {
      // A street is a full row, so it must start in column 0. For example, 13-14-15 is accepted
      // and 14-15-16 is not.
      EXPECT_EQ(InsideBet(Mask({a, a + 1, a + 2}), Wheel::SingleZero).has_value(), column(a) == 0)
          << a << " street";
    }
    if (a + 5 <= 36) {
      // A six-line is two whole rows, again starting in column 0; the a + 5 bound stops at 31-36.
      EXPECT_EQ(InsideBet(Mask(Range(a, 1, a + 5)), Wheel::SingleZero).has_value(), column(a) == 0)
          << a << " six-line";
    }
  }
  // Each count from the shapes: 36 numbers; splits 12 x 2 across and 11 x 3
  // down; 12 streets; 11 x 2 corners; 11 six-lines: 138. Then the zeros'
  // bets: single 7 (0, three splits, two trios, the basket); double 11 (0,
  // 00, five splits, three trios, the top line); triple 12 (three pockets,
  // five splits, the street, two corners, the six-line).
  EXPECT_EQ(InsideBets(Wheel::Fair).size(), 138u);
  EXPECT_EQ(InsideBets(Wheel::SingleZero).size(), 145u);
  EXPECT_EQ(InsideBets(Wheel::DoubleZero).size(), 149u);
  EXPECT_EQ(InsideBets(Wheel::TripleZero).size(), 150u);
  for (Wheel wheel : kWheels) {
    // No shape may be listed twice, and none may name a pocket outside the wheel, such as 00 on
    // the single-zero wheel.
    std::set<PocketMask> seen;
    for (const LayoutBet& bet : InsideBets(wheel)) {
      EXPECT_TRUE(seen.insert(bet.pockets).second) << PocketListName(bet.pockets);
      EXPECT_EQ(bet.pockets & ~PocketsOf(wheel), 0u) << PocketListName(bet.pockets);
    }
  }
}

// Each chip a layout bet of its own, with the wheel's sectors as the union.
TEST(Bets, CallBetsPlaceTheirChips) {
  struct Expected {
    std::vector<int> pockets;
    int64_t payout;
  };
  const struct {
    const char* bet_text;
    std::vector<Expected> chips;
    // The pockets covered: an arc of the wheel, from its first to its last.
    int arc_from;
    int arc_to;
  } cases[] = {
      {"voisins",
       {{{0, 2, 3}, 11},
        {{0, 2, 3}, 11},
        {{4, 7}, 17},
        {{12, 15}, 17},
        {{18, 21}, 17},
        {{19, 22}, 17},
        {{25, 26, 28, 29}, 8},
        {{25, 26, 28, 29}, 8},
        {{32, 35}, 17}},
       22,
       25},
      {"tiers",
       {{{5, 8}, 17},
        {{10, 11}, 17},
        {{13, 16}, 17},
        {{23, 24}, 17},
        {{27, 30}, 17},
        {{33, 36}, 17}},
       27,
       33},
      {"zero", {{{0, 3}, 17}, {{12, 15}, 17}, {{26}, 35}, {{32, 35}, 17}}, 12, 15},
      {"neighbours:17:2", {{{2}, 35}, {{25}, 35}, {{17}, 35}, {{34}, 35}, {{6}, 35}}, 2, 6},
      {"neighbours:0:1", {{{26}, 35}, {{0}, 35}, {{32}, 35}}, 26, 32},
      {"neighbours:5:0", {{{5}, 35}}, 5, 5},
  };
  const auto& order = kSingleZeroWheelOrder;
  // Walks the wheel order forward from `from`, wrapping from the end back to the start, until it
  // reaches `to`. Both must be in the order; when from equals to, the mask is that one pocket, as
  // for neighbours:5:0.
  const auto arc = [&](int from, int to) {
    PocketMask mask = 0;
    size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), from) - order.begin());
    while (true) {
      mask |= PocketBit(order[at]);
      if (order[at] == to) return mask;
      at = (at + 1) % order.size();
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bet_text);
    const Bet bet = ParseBet(c.bet_text, Wheel::SingleZero);
    EXPECT_EQ(bet.name, c.bet_text);
    ASSERT_EQ(bet.chips.size(), c.chips.size());
    PocketMask covered = 0;
    for (size_t i = 0; i < c.chips.size(); ++i) {
      EXPECT_EQ(bet.chips[i], (Chip{Mask(c.chips[i].pockets), c.chips[i].payout, 1})) << i;
      // Every chip of a call bet must itself be a layout shape on the single-zero wheel.
      EXPECT_TRUE(InsideBet(bet.chips[i].pockets, Wheel::SingleZero)) << i;
      covered |= bet.chips[i].pockets;
    }
    // The union of the chips must be exactly the wheel arc, with no gap inside it and nothing
    // outside it; chips may overlap, as voisins' two 0-2-3 trios do.
    EXPECT_EQ(covered, arc(c.arc_from, c.arc_to));
  }
  // Orphelins cover what the others leave: 1, 20, 14, 31, 9 and 17, 34, 6.
  const Bet orphelins = ParseBet("orphelins", Wheel::SingleZero);
  // Five chips cover eight pockets because 17 sits in two splits, 14-17 and 17-20.
  ASSERT_EQ(orphelins.chips.size(), 5u);
  const std::vector<Chip> expected = {{Mask({1}), 35, 1},
                                      {Mask({6, 9}), 17, 1},
                                      {Mask({14, 17}), 17, 1},
                                      {Mask({17, 20}), 17, 1},
                                      {Mask({31, 34}), 17, 1}};
  EXPECT_EQ(orphelins.chips, expected);
  // `all` grows only after each name's check. So voisins is checked against nothing and tiers
  // against voisins, which proves the two disjoint; orphelins skips the check. Their union must
  // still be the whole wheel.
  PocketMask all = 0;
  for (const char* name : {"voisins", "tiers", "orphelins"}) {
    for (const Chip& chip : ParseBet(name, Wheel::SingleZero).chips) {
      if (std::string(name) != "orphelins") {
        EXPECT_EQ(all & chip.pockets, 0u) << name;
      }
    }
    for (const Chip& chip : ParseBet(name, Wheel::SingleZero).chips) all |= chip.pockets;
  }
  EXPECT_EQ(all, PocketsOf(Wheel::SingleZero));
}

// Each chip wins payout x units if the pocket is in its mask and otherwise loses its units, and
// the net sums all chips. For example, tiers*3 on 36: 33-36 wins 17 x 3 = 51, and five splits lose
// 3 each, 15, giving 36.
TEST(Bets, NetOfASpinSumsEveryChip) {
  const struct {
    std::vector<const char*> bet_texts;
    int pocket;
    int64_t net;
  } cases[] = {
      {{"red"}, 1, 1},
      {{"red"}, 2, -1},
      {{"red"}, 0, -1},
      {{"dozen1"}, 12, 2},
      {{"dozen1", "dozen2"}, 13, 1},   // 2 won on one, 1 lost on the other
      {{"dozen1", "dozen2"}, 25, -2},  // both lost
      {{"17-20"}, 20, 17},
      {{"17-20"}, 19, -1},
      {{"tiers"}, 5, 12},       // 5-8 wins 17; the other five splits are lost
      {{"tiers"}, 0, -6},       // every split lost
      {{"voisins"}, 0, 15},     // 0-2-3 twice: 22; seven chips lost
      {{"voisins"}, 26, 9},     // the corner twice: 16; seven chips lost
      {{"orphelins"}, 17, 31},  // 14-17 and 17-20 win 34; three chips lost
      {{"red*2", "0"}, 0, 33},  // 35 on 0; 2 lost on red
      {{"red*2", "0"}, 3, 1},   // 2 won on red; 1 lost on 0
      {{"tiers*3"}, 36, 36},
  };
  for (const auto& c : cases) {
    std::vector<Bet> bets;
    std::string names;
    for (const char* bet_text : c.bet_texts) {
      bets.push_back(ParseBet(bet_text, Wheel::SingleZero));
      names += std::string(bet_text) + " ";
    }
    EXPECT_EQ(NetOf(bets, c.pocket), c.net) << names << "on " << c.pocket;
  }
}

// Units sums the units of every chip: tiers*3 is 6 chips x 3 = 18. A weight of 1 is dropped from
// the name, and pockets are reordered before the weight is appended.
TEST(Bets, WeightsMultiplyEveryChip) {
  const Bet red = ParseBet("red*2", Wheel::SingleZero);
  EXPECT_EQ(red.name, "red*2");
  EXPECT_EQ(red.Units(), 2);
  EXPECT_EQ(ParseBet("red*1", Wheel::SingleZero).name, "red");
  const Bet tiers = ParseBet("tiers*3", Wheel::SingleZero);
  EXPECT_EQ(tiers.name, "tiers*3");
  EXPECT_EQ(tiers.Units(), 18);
  for (const Chip& chip : tiers.chips) EXPECT_EQ(chip.units, 3);
  EXPECT_EQ(ParseBet("20-17*4", Wheel::SingleZero).name, "17-20*4");
}

// Every bet returns pockets x stake less the zeros' share, so its edge is
// the zeros over the pockets, but for the double-zero top line: 5 pockets at
// 6 to 1 return 35 of every 38 staked.
TEST(Bets, HouseEdgeIsTheZerosShare) {
  for (Wheel wheel : kWheels) {
    SCOPED_TRACE(WheelPhrase(wheel));
    std::vector<Bet> bets;
    for (const LayoutBet& place : InsideBets(wheel)) {
      // Each layout shape is wrapped as a one-chip, weight-1 bet, named by its pocket list, so
      // that every shape the wheel offers is covered.
      bets.push_back({PocketListName(place.pockets), {{place.pockets, place.payout, 1}}, false});
    }
    for (const char* name : {"red", "odd", "high", "dozen2", "column3"}) {
      bets.push_back(ParseBet(name, wheel));
    }
    if (wheel == Wheel::SingleZero) {
      for (const char* name : {"voisins", "tiers", "orphelins", "zero", "neighbours:3:4"}) {
        bets.push_back(ParseBet(name, wheel));
      }
    }
    for (const Bet& bet : bets) {
      // The edge of one bet alone, passed as a span of one element.
      const HouseEdge edge = HouseEdgeOf(std::span(&bet, 1), wheel);
      const bool top_line = bet.name == "0-00-1-2-3";
      // The fractions are compared cross-multiplied, so the edge need not be in lowest terms; on
      // the fair wheel both sides are 0.
      EXPECT_EQ(edge.loss * PocketCount(wheel), (top_line ? 3 : ZeroPockets(wheel)) * edge.per)
          << bet.name;
    }
    // Bets placed together, each weighted: still the same share.
    std::vector<Bet> together = {ParseBet("red*3", wheel), ParseBet("1-2", wheel),
                                 ParseBet("dozen3*2", wheel)};
    const HouseEdge edge = HouseEdgeOf(together, wheel);
    // Six units in all: red*3, 1-2 and dozen3*2. The exact per and loss show these are left
    // unreduced, 6 x the pockets and 6 x the zeros; on the single-zero wheel that is 222 and 6.
    EXPECT_EQ(edge.per, 6 * PocketCount(wheel));
    EXPECT_EQ(edge.loss, 6 * ZeroPockets(wheel));
  }
}

// Every message starts with the text itself and " is not a bet: "; this holds for the empty text
// too, whose message then starts with a space.
TEST(Bets, RefusedWithTheirReason) {
  const struct {
    const char* bet_text;
    Wheel wheel;
    const char* message;
  } cases[] = {
      {"17-19", Wheel::SingleZero,
       "17-19 is not a bet: 17 and 19 are not side by side on the layout"},
      {"3-4", Wheel::SingleZero, "3-4 is not a bet: 3 and 4 are not side by side on the layout"},
      {"13-14-16", Wheel::SingleZero,
       "13-14-16 is not a bet: 13, 14 and 16 are not a row of the layout (a street)"},
      {"0-1-3", Wheel::SingleZero,
       "0-1-3 is not a bet: 0, 1 and 3 are neither a street nor a trio with zero on the "
       "single-zero wheel"},
      {"17-18-20-22", Wheel::SingleZero,
       "17-18-20-22 is not a bet: 17, 18, 20 and 22 do not meet at one corner of the layout"},
      {"0-1-2-4", Wheel::SingleZero,
       "0-1-2-4 is not a bet: 0, 1, 2 and 4 are not the basket 0-1-2-3"},
      {"1-2-3-4-5", Wheel::SingleZero,
       "1-2-3-4-5 is not a bet: five pockets are a bet only on a double-zero wheel, as its top "
       "line 0-00-1-2-3"},
      {"0-00-1-2-4", Wheel::DoubleZero,
       "0-00-1-2-4 is not a bet: five pockets are a bet only as the top line 0-00-1-2-3"},
      {"1-2-3-7-8-9", Wheel::SingleZero,
       "1-2-3-7-8-9 is not a bet: 1, 2, 3, 7, 8 and 9 are not two rows side by side on the layout "
       "(a six-line)"},
      {"1-2-3-4-5-6-7", Wheel::SingleZero,
       "1-2-3-4-5-6-7 is not a bet: a chip covers 1 to 6 "
       "pockets, not 7"},
      {"0-0", Wheel::SingleZero, "0-0 is not a bet: 0 is named twice"},
      {"37", Wheel::SingleZero, "37 is not a bet: 37 is not a pocket"},
      {"07", Wheel::SingleZero, "07 is not a bet: 07 is not a pocket"},
      {"1--2", Wheel::SingleZero, "1--2 is not a bet: a pocket is missing between the \"-\""},
      {"00", Wheel::SingleZero, "00 is not a bet: 00 is not a pocket of the single-zero wheel"},
      {"000", Wheel::DoubleZero, "000 is not a bet: 000 is not a pocket of the double-zero wheel"},
      {"0", Wheel::Fair, "0 is not a bet: 0 is not a pocket of the fair wheel"},
      {"0-2", Wheel::TripleZero, "0-2 is not a bet: 0 and 2 are not side by side on the layout"},
      {"0-3", Wheel::DoubleZero, "0-3 is not a bet: 0 and 3 are not side by side on the layout"},
      {"tiers", Wheel::DoubleZero,
       "tiers is not a bet: tiers is called on the single-zero wheel only, not on the "
       "double-zero wheel"},
      {"neighbours:17:2", Wheel::Fair,
       "neighbours:17:2 is not a bet: neighbours is called on the single-zero wheel only, not on "
       "the fair wheel"},
      {"neighbours:17:19", Wheel::SingleZero,
       "neighbours:17:19 is not a bet: neighbours:N:K names a pocket N (0 to 36) and K (0 to 18) "
       "pockets either side of it"},
      {"neighbours:17", Wheel::SingleZero,
       "neighbours:17 is not a bet: neighbours:N:K names a pocket N (0 to 36) and K (0 to 18) "
       "pockets either side of it"},
      {"red*0", Wheel::SingleZero,
       "red*0 is not a bet: the weight after \"*\" is a whole number from 1 to 10000"},
      {"red*", Wheel::SingleZero,
       "red* is not a bet: the weight after \"*\" is a whole number from 1 to 10000"},
      {"red*-2", Wheel::SingleZero,
       "red*-2 is not a bet: the weight after \"*\" is a whole number from 1 to 10000"},
      {"Red", Wheel::SingleZero,
       "Red is not a bet: name an even chance (red, black, odd, even, low, high), dozen1 to "
       "dozen3, column1 to column3, pockets joined by \"-\" (17-20), voisins, tiers, orphelins, "
       "zero or neighbours:N:K"},
      {"", Wheel::SingleZero,
       " is not a bet: name an even chance (red, black, odd, even, low, high), dozen1 to dozen3, "
       "column1 to column3, pockets joined by \"-\" (17-20), voisins, tiers, orphelins, zero or "
       "neighbours:N:K"},
      {"dozen4", Wheel::SingleZero,
       "dozen4 is not a bet: name an even chance (red, black, odd, even, low, high), dozen1 to "
       "dozen3, column1 to column3, pockets joined by \"-\" (17-20), voisins, tiers, orphelins, "
       "zero or neighbours:N:K"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bet_text);
    // ParseBet must throw BetTextError; if it returns, the text was taken and the case fails.
    try {
      ParseBet(c.bet_text, c.wheel);
      ADD_FAILURE() << "taken";
    } catch (const BetTextError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      // Each refusal is worded as a fragment.
      EXPECT_EQ(error.wording(), Failure::Wording::kFragment);
    }
  }
}

}  // namespace
}  // namespace tarvik
