// A bet named as the command line and a player's script name it (BET):
//   red black odd even low high          an even chance, 1 to 1
//   dozen1 dozen2 dozen3                 1-12, 13-24, 25-36, 2 to 1
//   column1 column2 column3              1, 4, ..., 34 and on, 2 to 1
//   17  17-20  13-14-15  0-00-1-2-3 ...  an inside bet, its pockets joined
//                                        by "-" in any order, checked against
//                                        the layout (analysis/bets/layout.h)
//   voisins tiers orphelins zero         a call bet (single-zero wheel)
//   neighbours:N:K                       N and K pockets either side of it
//                                        (single-zero wheel)
// and any of them as BET*W: W units on it (1 to kMostWeight) for each unit
// of the system's stake. A BET that names no bet on the wheel is refused
// with a BetTextError that says why.
#ifndef TARVIK_ANALYSIS_BETS_BET_TEXT_H_
#define TARVIK_ANALYSIS_BETS_BET_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/bets/bet.h"
#include "core/failure.h"

namespace tarvik {

// Why a BET is refused, as a fragment that names it:
//   17-19 is not a bet: 17 and 19 are not side by side on the layout
class BetTextError : public Failure {
 public:
  explicit BetTextError(const std::string& message) : Failure(message, Wording::kFragment) {}
};

inline constexpr int64_t kMostWeight = 10'000;

// The bet `bet_text` names on `wheel`; its name is the BET written plainly
// (pockets in layout order, no "*1"). Throws BetTextError.
Bet ParseBet(std::string_view bet_text, Wheel wheel);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_BET_TEXT_H_
