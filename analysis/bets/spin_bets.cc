#include "analysis/bets/spin_bets.h"

#include <algorithm>
#include <utility>

namespace tarvik {

SpinBets::SpinBets(std::vector<Bet> bets, ZeroRule rule) : bets_(std::move(bets)), rule_(rule) {
  int64_t even_chances = 0;  // units on them
  for (const Bet& bet : bets_) {
    units_ += bet.Units();
    if (bet.even_chance) even_chances += bet.Units();
  }
  const PocketMask zeros = ZeroPocketsOf(Wheel::TripleZero);
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    int64_t half_net = 2 * NetOf(bets_, pocket);
    // Half of what the even chances lost comes back.
    if (rule_ == ZeroRule::kLaPartage && (zeros & PocketBit(pocket)) != 0) half_net += even_chances;
    half_net_[static_cast<size_t>(pocket)] = half_net;
  }
}

HouseEdge SpinBets::Edge(Wheel wheel) const {
  int64_t half_net = 0;
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((PocketsOf(wheel) & PocketBit(pocket)) != 0) half_net += HalfNet(pocket);
  }
  return {-half_net, 2 * units_ * PocketCount(wheel)};
}

std::vector<SpinBets::Branch> SpinBets::Branches(Wheel wheel) const {
  std::vector<Branch> branches;
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((PocketsOf(wheel) & PocketBit(pocket)) == 0) continue;
    const auto at =
        std::lower_bound(branches.begin(), branches.end(), HalfNet(pocket),
                         [](const Branch& branch, int64_t net) { return branch.half_net < net; });
    if (at != branches.end() && at->half_net == HalfNet(pocket)) {
      ++at->pockets;
    } else {
      branches.insert(at, Branch{HalfNet(pocket), 1, pocket});
    }
  }
  return branches;
}

std::string SpinBets::Name() const {
  std::string name;
  for (const Bet& bet : bets_) {
    if (!name.empty()) name += ' ';
    name += bet.name;
  }
  return name;
}

}  // namespace tarvik
