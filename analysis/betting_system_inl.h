// The betting systems' rules, inline so that random sessions, which play
// them every spin with the system known, compile each rule on its own.
// Included by betting_system.h only.
#ifndef TARVIK_ANALYSIS_BETTING_SYSTEM_INL_H_
#define TARVIK_ANALYSIS_BETTING_SYSTEM_INL_H_

#include <algorithm>

#include "analysis/counter_rule.h"

namespace tarvik {

namespace betting_detail {

inline constexpr int64_t kCeiling = BettingSystem::kStakeCeiling;
static_assert(kCeiling == int64_t{1} << SystemLane::kCeilingBits);

// Past the 60th doubling and the 88th Fibonacci step (its stake, F(89), is
// past 2^60) the stake is at the ceiling whatever comes next, so the counters
// stop there.
static_assert(FibonacciRule::kLastStep<SystemLane> == 88 &&
              FibonacciRule::kStakes<SystemLane>[87] < kCeiling &&
              FibonacciRule::kStakes<SystemLane>[88] == kCeiling);

// Calls f(Rule{}) with the counter rule of `kind`, one of the counter systems
// but triangular.
template <class F>
[[gnu::always_inline]] inline decltype(auto) WithCounterRule(SystemKind kind, F&& f) {
  switch (kind) {
    case SystemKind::kMartingale:
      return f(MartingaleRule{});
    case SystemKind::kParoli:
      return f(ParoliRule{});
    case SystemKind::kDalembert:
      return f(DalembertRule{});
    case SystemKind::kFibonacci:
      return f(FibonacciRule{});
    default:
      return f(FlatRule{});
  }
}

inline constexpr std::array<int64_t, 4> kFreshLine = {1, 2, 3, 4};

// The colour that gives `outcome` to a bet on `side`: how the window's rule,
// which settles by colour, hears a triangular system's outcome.
constexpr ResultColour ColourFor(BetSide side, Outcome outcome) {
  if (outcome == Outcome::Zero) return ResultColour::Zero;
  const bool red = (side == BetSide::Red) == (outcome == Outcome::Won);
  return red ? ResultColour::Red : ResultColour::Black;
}

}  // namespace betting_detail

inline BetSide BettingSystem::Side() const {
  if (kind_ == SystemKind::kTriangular) return counter_ > 0 ? BetSide::Red : BetSide::Black;
  return side_;
}

inline int64_t BettingSystem::Stake() const {
  switch (kind_) {
    case SystemKind::kTriangular:
      return std::min(StakeForLevel(counter_), betting_detail::kCeiling);
    case SystemKind::kLabouchere:
      return line_.size() == 1 ? line_.front()
                               : std::min(line_.front() + line_.back(), betting_detail::kCeiling);
    case SystemKind::kOscar:
      return oscar_stake_;
    default:
      return betting_detail::WithCounterRule(kind_, [&](auto rule) {
        return decltype(rule)::template Stake<SystemLane>(counter_);
      });
  }
}

inline void BettingSystem::Settle(Outcome outcome) {
  if (kind_ == SystemKind::kTriangular) {
    counter_ = SettleSpin(counter_, betting_detail::ColourFor(Side(), outcome)).level;
    return;
  }
  const bool won = outcome == Outcome::Won;  // a zero loses
  switch (kind_) {
    case SystemKind::kLabouchere: {
      const int64_t stake = Stake();
      if (!won) {
        line_.push_back(stake);
      } else if (line_.size() <= 2) {
        line_.assign(betting_detail::kFreshLine.begin(), betting_detail::kFreshLine.end());
      } else {
        line_.erase(line_.begin());
        line_.pop_back();
      }
      break;
    }
    case SystemKind::kOscar: {
      // counter_ is the series' result so far, at most 0 while it runs.
      if (!won) {
        counter_ = std::max(counter_ - oscar_stake_, -betting_detail::kCeiling);
        break;
      }
      counter_ += oscar_stake_;
      if (counter_ >= 1) {
        counter_ = 0;
        oscar_stake_ = 1;
      } else {
        oscar_stake_ = std::min(oscar_stake_ + 1, 1 - counter_);
      }
      break;
    }
    default:  // a counter system's own rule (analysis/counter_rule.h)
      counter_ = betting_detail::WithCounterRule(kind_, [&](auto rule) {
        return decltype(rule)::template After<SystemLane>(counter_, won);
      });
      break;
  }
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETTING_SYSTEM_INL_H_
