/*
 * Precomputes, for all 39 pocket codes whatever the wheel, twice each pocket's net and twice what
 * an imprisoned even chance returns. HalfNet and ReleaseHalfNet are then table look-ups. Edge and
 * Branches only sum or group those tables over the wheel's pockets.
 */
#include "analysis/bets/spin_bets.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace tarvik {

SpinBets::SpinBets(std::vector<Bet> bets, ZeroRule rule) : bets_(std::move(bets)), rule_(rule) {
  for (const Bet& bet : bets_) {
    units_ += bet.Units();
    if (bet.even_chance) even_chances_ += bet.Units();
  }
  const PocketMask zeros = ZeroPocketsOf(Wheel::TripleZero);
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    int64_t half_net = 2 * NetOf(bets_, pocket);
    // Half of what the even chances lost comes back.
    if (rule_ == ZeroRule::kLaPartage && (zeros & PocketBit(pocket)) != 0) {
      // Red alone on 0: net −1, doubled to −2, plus 1 gives −1, which is half a unit lost.
      half_net += even_chances_;
    }
    half_net_[static_cast<size_t>(pocket)] = half_net;
    // A prisoner comes back, whole, when its chance wins.
    int64_t back = 0;
    for (const Bet& bet : bets_) {
      if (bet.even_chance && bet.Net(pocket) > 0) back += bet.Units();
    }
    // Filled under every rule; red alone gives 2 on each red pocket.
    release_half_net_[static_cast<size_t>(pocket)] = 2 * back;
  }
}

HouseEdge SpinBets::Edge(Wheel wheel) const {
  // Over every pocket, and after each that imprisons, every pocket again:
  // all in spins of both, pockets^2 of them.
  const int64_t pockets = PocketCount(wheel);
  int64_t release = 0;
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((PocketsOf(wheel) & PocketBit(pocket)) != 0) release += ReleaseHalfNet(pocket);
  }
  int64_t half_net = 0;
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((PocketsOf(wheel) & PocketBit(pocket)) == 0) continue;
    half_net += pockets * HalfNet(pocket) + (Imprisons(pocket) ? release : 0);
  }
  // The result is in halves, over pockets² two-spin sequences. Red alone on a single-zero wheel
  // under en prison sums 37·(−2) + 36 = −38 over 2·37² = 2738.
  return {-half_net, 2 * units_ * pockets * pockets};
}

std::vector<SpinBets::Branch> SpinBets::Branches(Wheel wheel) const {
  std::vector<Branch> branches;
  for (int pocket = 0; pocket < kPocketCodes; ++pocket) {
    if ((PocketsOf(wheel) & PocketBit(pocket)) == 0) continue;
    const Branch branch{HalfNet(pocket), ReleaseHalfNet(pocket), Imprisons(pocket), 1, pocket};
    const auto order = [](const Branch& a, const Branch& b) {
      return std::tie(a.half_net, a.release_half_net, a.imprisons) <
             std::tie(b.half_net, b.release_half_net, b.imprisons);
    };
    // Kept sorted, so a repeated key just counts another pocket, and pocket stays the lowest that
    // gives that key.
    const auto at = std::lower_bound(branches.begin(), branches.end(), branch, order);
    if (at != branches.end() && !order(branch, *at)) {
      ++at->pockets;
    } else {
      branches.insert(at, branch);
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
