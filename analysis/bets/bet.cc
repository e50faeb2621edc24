/*
 * Settles bets on a pocket: a chip whose mask holds the pocket wins units times payout, and any
 * other chip loses its units. Nets add per bet, then over bets, and HouseEdgeOf adds them over a
 * wheel's pockets.
 */
#include "analysis/bets/bet.h"

namespace tarvik {

int64_t Bet::Units() const {
  int64_t units = 0;
  for (const Chip& chip : chips) units += chip.units;
  return units;
}

int64_t Bet::Net(int pocket) const {
  int64_t net = 0;
  for (const Chip& chip : chips) {
    net += (chip.pockets & PocketBit(pocket)) != 0 ? chip.units * chip.payout : -chip.units;
  }
  return net;
}

int64_t NetOf(std::span<const Bet> bets, int pocket) {
  int64_t net = 0;
  for (const Bet& bet : bets) net += bet.Net(pocket);
  return net;
}

HouseEdge HouseEdgeOf(std::span<const Bet> bets, Wheel wheel) {
  int64_t units = 0;
  for (const Bet& bet : bets) units += bet.Units();
  int64_t net = 0;
  const PocketMask pockets = PocketsOf(wheel);
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((pockets & PocketBit(pocket)) != 0) net += NetOf(bets, pocket);
  }
  // Red alone on a single-zero wheel: 18 wins less 19 losses is −1, so the result is {1, 37}.
  return {-net, units * PocketCount(wheel)};
}

}  // namespace tarvik
