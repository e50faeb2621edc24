// A bet as data: the chips a player puts down together on one spin, each on
// the pockets it covers, at its payout, with its share of the stake. The
// systems stake in units; a bet places each chip's `units` for every unit of
// the system's stake, so `--bet red*2 --bet 0` at a stake of 3 is 6 on red
// and 3 on 0.
//
// What a spin does to a bet is its net: every chip on the pocket that came
// wins units x payout and stays; every other chip is lost. The net is the sum
// over the chips. A chip on an even chance is the one the zero rules treat
// apart; it is marked so.
#ifndef TARVIK_ANALYSIS_BETS_BET_H_
#define TARVIK_ANALYSIS_BETS_BET_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/bets/pockets.h"

namespace tarvik {

struct Chip {
  PocketMask pockets = 0;
  int64_t payout = 0;  // to 1
  int64_t units = 1;   // per unit of the system's stake

  friend bool operator==(const Chip&, const Chip&) = default;
};

struct Bet {
  std::string name;  // as the ledger and the reports name it: "red", "17-20", "tiers*2"
  std::vector<Chip> chips;
  bool even_chance = false;  // one chip on red, black, odd, even, low or high

  // The units placed per unit of the system's stake.
  int64_t Units() const;
  // What the spin does to the bet when `pocket` comes, per unit of the
  // system's stake: the chips won (units x payout) less the chips lost.
  int64_t Net(int pocket) const;

  friend bool operator==(const Bet&, const Bet&) = default;
};

// The house edge as an exact fraction of the units staked.
struct HouseEdge {
  int64_t loss = 0;  // the units lost over one spin of every pocket
  int64_t per = 1;   // the units staked over those spins

  double Value() const { return static_cast<double>(loss) / static_cast<double>(per); }
};

// The house edge of `bets`, placed together, on `wheel` (every pocket
// equally likely, no zero rule): on a single-zero wheel 1/37 whatever the
// bets, on a fair wheel 0.
HouseEdge HouseEdgeOf(std::span<const Bet> bets, Wheel wheel);

// The net of `bets` placed together when `pocket` comes, per unit of stake.
int64_t NetOf(std::span<const Bet> bets, int pocket);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_BET_H_
