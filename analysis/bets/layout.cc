/*
 * Builds, once per wheel, the list of every inside bet the layout offers. It also answers whether
 * a set of pockets is one of them, why not, and which outside box a name means. Zero bets are
 * added first, then the numbers' bets, and each mask's payout comes from how many pockets it
 * covers. InsideBet is a linear search of that list. WhyNotInside words a refusal from the pocket
 * count and whether a zero is among the pockets.
 */
#include "analysis/bets/layout.h"

#include <algorithm>
#include <array>

namespace tarvik {

namespace {

constexpr int kRows = 12;

// The number in row `row` (0 to 11) and column `column` (0 to 2).
constexpr int At(int row, int column) { return 3 * row + column + 1; }

PocketMask Pockets(std::initializer_list<int> pockets) {
  PocketMask mask = 0;
  for (int pocket : pockets) mask |= PocketBit(pocket);
  return mask;
}

int64_t PayoutFor(int covered) {
  // Indexed by pockets covered, 1 to 6; slot 0 matches no mask built here.
  constexpr std::array<int64_t, 7> kPayout = {0, 35, 17, 11, 8, 6, 5};
  return kPayout[static_cast<size_t>(covered)];
}

// The bets among the numbers, which every wheel shares.
void AddNumberBets(std::vector<PocketMask>& bets) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < 3; ++column) {
      // At(0,0) is 1 and At(11,2) is 36; n+1 is the number to the right and n+3 the one below.
      const int n = At(row, column);
      bets.push_back(Pockets({n}));
      // The guards keep each split and corner inside the grid and add it once, from its top-left
      // number: 36 straights, 24 row splits, 33 column splits and 22 corners.
      if (column < 2) bets.push_back(Pockets({n, n + 1}));
      if (row + 1 < kRows) bets.push_back(Pockets({n, n + 3}));
      if (column < 2 && row + 1 < kRows) bets.push_back(Pockets({n, n + 1, n + 3, n + 4}));
    }
    // Then come the row's street and, except on the last row, the six-line with the next row: 12
    // streets and 11 six-lines, 138 number bets in all.
    bets.push_back(Pockets({At(row, 0), At(row, 1), At(row, 2)}));
    if (row + 1 < kRows) {
      bets.push_back(Pockets(
          {At(row, 0), At(row, 1), At(row, 2), At(row + 1, 0), At(row + 1, 1), At(row + 1, 2)}));
    }
  }
}

void AddZeroBets(Wheel wheel, std::vector<PocketMask>& bets) {
  constexpr int z = 0;
  constexpr int zz = kDoubleZeroPocket;
  constexpr int zzz = kTripleZeroPocket;
  switch (wheel) {
    case Wheel::Fair:
      return;
    case Wheel::SingleZero:
      for (PocketMask bet : {Pockets({z}), Pockets({z, 1}), Pockets({z, 2}), Pockets({z, 3}),
                             Pockets({z, 1, 2}), Pockets({z, 2, 3}), Pockets({z, 1, 2, 3})}) {
        bets.push_back(bet);
      }
      return;
    case Wheel::DoubleZero:
      for (PocketMask bet :
           {Pockets({z}), Pockets({zz}), Pockets({z, 1}), Pockets({z, 2}), Pockets({zz, 2}),
            Pockets({zz, 3}), Pockets({z, zz}), Pockets({z, 1, 2}), Pockets({z, zz, 2}),
            Pockets({zz, 2, 3}), Pockets({z, zz, 1, 2, 3})}) {
        bets.push_back(bet);
      }
      return;
    case Wheel::TripleZero:
      for (PocketMask bet :
           {Pockets({z}), Pockets({zz}), Pockets({zzz}), Pockets({z, zz}), Pockets({zz, zzz}),
            Pockets({z, 1}), Pockets({zz, 2}), Pockets({zzz, 3}), Pockets({z, zz, zzz}),
            Pockets({z, zz, 1, 2}), Pockets({zz, zzz, 2, 3}), Pockets({z, zz, zzz, 1, 2, 3})}) {
        bets.push_back(bet);
      }
      return;
  }
}

std::vector<LayoutBet> BuildInsideBets(Wheel wheel) {
  std::vector<PocketMask> masks;
  AddZeroBets(wheel, masks);
  AddNumberBets(masks);
  std::vector<LayoutBet> bets;
  bets.reserve(masks.size());
  for (PocketMask mask : masks) bets.push_back({mask, PayoutFor(PocketsIn(mask))});
  return bets;
}

// The pockets in `mask` in layout order, as a sentence lists them: "17, 18
// and 20".
std::string Listed(PocketMask mask) {
  const std::vector<int> pockets = PocketsInLayoutOrder(mask);
  std::string words;
  for (size_t i = 0; i < pockets.size(); ++i) {
    // Three pockets give "17, 18 and 20", two give "17 and 19", and one is just its name.
    if (i > 0) words += i + 1 == pockets.size() ? " and " : ", ";
    words += PocketName(pockets[i]);
  }
  return words;
}

}  // namespace

const std::vector<LayoutBet>& InsideBets(Wheel wheel) {
  // Built on the first call and kept; indexed by the enum's value, so this order has to match the
  // order of Wheel's enumerators.
  static const std::array<std::vector<LayoutBet>, 4> kBets = {
      BuildInsideBets(Wheel::SingleZero), BuildInsideBets(Wheel::DoubleZero),
      BuildInsideBets(Wheel::Fair), BuildInsideBets(Wheel::TripleZero)};
  return kBets[static_cast<size_t>(wheel)];
}

std::optional<LayoutBet> InsideBet(PocketMask pockets, Wheel wheel) {
  const std::vector<LayoutBet>& bets = InsideBets(wheel);
  const auto found = std::find_if(bets.begin(), bets.end(),
                                  [&](const LayoutBet& bet) { return bet.pockets == pockets; });
  if (found == bets.end()) return std::nullopt;
  return *found;
}

std::string WhyNotInside(PocketMask pockets, Wheel wheel) {
  const int covered = PocketsIn(pockets);
  const std::string listed = Listed(pockets);
  // Any zero of the wheel among the pockets changes the wording for three and four pockets.
  const bool zeros = (pockets & ZeroPocketsOf(wheel)) != 0;
  switch (covered) {
    case 2:
      return listed + " are not side by side on the layout";
    case 3:
      return listed + (zeros ? " are neither a street nor a trio with zero on the " +
                                   std::string(WheelPhrase(wheel))
                             : " are not a row of the layout (a street)");
    case 4:
      return listed + (zeros && wheel == Wheel::SingleZero
                           ? " are not the basket 0-1-2-3"
                           : " do not meet at one corner of the layout");
    case 5:
      return wheel == Wheel::DoubleZero
                 ? "five pockets are a bet only as the top line 0-00-1-2-3"
                 : "five pockets are a bet only on a double-zero wheel, as its top line 0-00-1-2-3";
    case 6:
      return listed + " are not two rows side by side on the layout (a six-line)";
    default:
      // Reached for any count but 2 to 6.
      return "a chip covers 1 to 6 pockets, not " + std::to_string(covered);
  }
}

std::optional<LayoutBet> OutsideBet(std::string_view name) {
  PocketMask pockets = 0;
  // Dozens and columns keep 2 to 1; only the six 18-pocket boxes drop to 1 to 1, which is what the
  // bet parser tests to mark even chances.
  int64_t payout = 2;
  const auto every = [](int first, int step, int last) {
    PocketMask mask = 0;
    for (int n = first; n <= last; n += step) mask |= PocketBit(n);
    return mask;
  };
  if (name == "red") {
    pockets = RedPockets();
  } else if (name == "black") {
    pockets = BlackPockets();
  } else if (name == "odd") {
    pockets = every(1, 2, 36);
  } else if (name == "even") {
    pockets = every(2, 2, 36);
  } else if (name == "low") {
    pockets = every(1, 1, 18);
  } else if (name == "high") {
    pockets = every(19, 1, 36);
  } else if (name.size() == 6 && name.substr(0, 5) == "dozen" && name[5] >= '1' && name[5] <= '3') {
    const int dozen = name[5] - '1';
    pockets = every(12 * dozen + 1, 1, 12 * dozen + 12);
  } else if (name.size() == 7 && name.substr(0, 6) == "column" && name[6] >= '1' &&
             name[6] <= '3') {
    // column1 starts at 1 and steps by 3 to 34, and column3 runs from 3 to 36; no outside box
    // holds a zero.
    pockets = every(name[6] - '0', 3, 36);
  } else {
    return std::nullopt;
  }
  if (PocketsIn(pockets) == 18) payout = 1;
  return LayoutBet{pockets, payout};
}

}  // namespace tarvik
