// The bets called by name at French tables, on the single-zero wheel, with
// their chips placed as the croupier places them:
//   voisins    9 chips: 0-2-3 twice, 4-7, 12-15, 18-21, 19-22,
//              25-26-28-29 twice, 32-35 (the 17 pockets from 22 to 25)
//   tiers      6 splits: 5-8, 10-11, 13-16, 23-24, 27-30, 33-36 (the 12
//              pockets from 27 to 33, opposite zero)
//   orphelins  5 chips: 1, 6-9, 14-17, 17-20, 31-34 (the 8 left between)
//   zero       4 chips: 0-3, 12-15, 26, 32-35 (the 7 pockets from 12 to 35)
//   neighbours a pocket and `count` pockets either side of it in wheel
//              order, one chip on each.
#ifndef TARVIK_ANALYSIS_BETS_CALL_BETS_H_
#define TARVIK_ANALYSIS_BETS_CALL_BETS_H_

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/bets/bet.h"

namespace tarvik {

// The chips of the call bet so named ("voisins", "tiers", "orphelins",
// "zero"), a unit each, or nothing for any other name.
std::optional<std::vector<Chip>> CallBetChips(std::string_view name);

// A chip on `pocket` (0 to 36) and on `count` (0 to 18) pockets either side.
std::vector<Chip> NeighbourChips(int pocket, int count);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_CALL_BETS_H_
