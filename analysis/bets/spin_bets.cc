#include "analysis/bets/spin_bets.h"

#include <algorithm>
#include <utility>

namespace tarvik {

SpinBets::SpinBets(std::vector<Bet> bets) : bets_(std::move(bets)) {
  for (const Bet& bet : bets_) units_ += bet.Units();
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    net_[static_cast<size_t>(pocket)] = NetOf(bets_, pocket);
  }
}

std::vector<SpinBets::Branch> SpinBets::Branches(Wheel wheel) const {
  std::vector<Branch> branches;
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((PocketsOf(wheel) & PocketBit(pocket)) == 0) continue;
    const auto at =
        std::lower_bound(branches.begin(), branches.end(), Net(pocket),
                         [](const Branch& branch, int64_t net) { return branch.net < net; });
    if (at != branches.end() && at->net == Net(pocket)) {
      ++at->pockets;
    } else {
      branches.insert(at, Branch{Net(pocket), 1, pocket});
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
