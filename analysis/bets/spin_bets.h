// SpinBets: the bets a system places together on every spin, each scaled by
// the system's stake, and what one spin does to them. It holds each
// pocket's net per unit of stake in a table, so that a replay or a sampler
// settles a spin with one look-up.
//
// The system's stake in money s places s x units on the table (units being
// Units(), the chips of every bet per unit of stake); the spin moves the
// balance by s x HalfNet(pocket) / 2, rounded down, and OutcomeOfNet
// (core/spin_rule.h) tells the system how it went. Nets are kept in halves
// of a unit for la partage (analysis/bets/zero_rule.h), which returns half
// an even chance's stake on a zero; without it every net is whole.
#ifndef TARVIK_ANALYSIS_BETS_SPIN_BETS_H_
#define TARVIK_ANALYSIS_BETS_SPIN_BETS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/bets/bet.h"
#include "analysis/bets/zero_rule.h"

namespace tarvik {

class SpinBets {
 public:
  // At least one bet.
  explicit SpinBets(std::vector<Bet> bets, ZeroRule rule = ZeroRule::kNone);

  const std::vector<Bet>& bets() const { return bets_; }

  // The units placed per unit of the system's stake.
  int64_t Units() const { return units_; }
  ZeroRule zero_rule() const { return rule_; }
  // Twice the net per unit of the system's stake when `pocket` (0 to 38)
  // comes, the zero rule applied.
  int64_t HalfNet(int pocket) const { return half_net_[static_cast<size_t>(pocket)]; }
  // Under en prison: whether `pocket` sends the even chances' stake to
  // prison, and twice what a prisoner gives back per unit of stake when
  // `pocket` comes next (0 on a zero).
  bool Imprisons(int pocket) const {
    return rule_ == ZeroRule::kEnPrison && even_chances_ > 0 &&
           (ZeroPocketsOf(Wheel::TripleZero) & PocketBit(pocket)) != 0;
  }
  int64_t ReleaseHalfNet(int pocket) const {
    return release_half_net_[static_cast<size_t>(pocket)];
  }
  // The bets' names joined by " ", as the ledger's column names them.
  std::string Name() const;
  // The spin's distinct nets on `wheel` (with a prisoner's release under en
  // prison), each with how many pockets give it and the first of them, in
  // order: the branches of a spin for whoever follows every outcome (a
  // handful for most bets).
  struct Branch {
    int64_t half_net = 0;          // twice the net per unit of stake
    int64_t release_half_net = 0;  // ReleaseHalfNet
    bool imprisons = false;        // Imprisons
    int pockets = 0;
    int pocket = 0;
  };
  std::vector<Branch> Branches(Wheel wheel) const;

  // The house edge of the bets together on `wheel`, under the zero rule (a
  // stake in prison counted once, released or lost on the next spin).
  HouseEdge Edge(Wheel wheel) const;

 private:
  std::vector<Bet> bets_;
  ZeroRule rule_;
  int64_t units_ = 0;
  int64_t even_chances_ = 0;  // units on them
  std::array<int64_t, kPocketCodes> half_net_{};
  std::array<int64_t, kPocketCodes> release_half_net_{};
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_SPIN_BETS_H_
