// The betting systems' rules, inline so that random sessions, which play
// them every spin with the system known, compile each rule on its own.
// Included by betting_system.h only.
#ifndef TARVIK_ANALYSIS_BETTING_SYSTEM_INL_H_
#define TARVIK_ANALYSIS_BETTING_SYSTEM_INL_H_

#include <algorithm>

namespace tarvik {

namespace betting_detail {


inline constexpr int64_t kCeiling = BettingSystem::kStakeCeiling;

// Past these the stake is at the ceiling whatever comes next, so the
// counters stop there and a session's states stay finite.
inline constexpr int64_t kLastDoubling = 60;       // 2^60
inline constexpr int64_t kLastFibonacciStep = 88;  // its stake, F(89), is past 2^60

// 1, 1, 2, 3, 5, ... for step 0, 1, 2, ..., kLastFibonacciStep, at most the
// ceiling; looked up, since random sessions ask for it every spin.
inline constexpr std::array<int64_t, kLastFibonacciStep + 1> kFibonacci = [] {
  std::array<int64_t, kLastFibonacciStep + 1> stakes{};
  int64_t a = 1, b = 1;
  for (int64_t& stake : stakes) {
    stake = std::min(a, kCeiling);
    const int64_t next = a + b;
    a = b;
    b = next;
  }
  return stakes;
}();
static_assert(kFibonacci[kLastFibonacciStep - 1] < kCeiling &&
              kFibonacci[kLastFibonacciStep] == kCeiling);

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
    case SystemKind::kFlat:
      return 1;
    case SystemKind::kMartingale:
    case SystemKind::kParoli:
      return int64_t{1} << counter_;
    case SystemKind::kDalembert:
      return std::min(counter_, betting_detail::kCeiling);
    case SystemKind::kFibonacci:
      return betting_detail::kFibonacci[static_cast<size_t>(counter_)];
    case SystemKind::kLabouchere:
      return line_.size() == 1 ? line_.front() : std::min(line_.front() + line_.back(), betting_detail::kCeiling);
    case SystemKind::kOscar:
      return oscar_stake_;
  }
  return 1;
}

inline void BettingSystem::Settle(Outcome outcome) {
  if (kind_ == SystemKind::kTriangular) {
    counter_ = SettleSpin(counter_, betting_detail::ColourFor(Side(), outcome)).level;
    return;
  }
  const bool won = outcome == Outcome::Won;  // a zero loses
  switch (kind_) {
    case SystemKind::kTriangular:
    case SystemKind::kFlat:
      break;
    case SystemKind::kMartingale:
      counter_ = won ? 0 : std::min(counter_ + 1, betting_detail::kLastDoubling);
      break;
    case SystemKind::kParoli:
      counter_ = won ? (counter_ + 1) % 3 : 0;
      break;
    case SystemKind::kDalembert:
      counter_ = won ? std::max<int64_t>(counter_ - 1, 1) : std::min(counter_ + 1, betting_detail::kCeiling);
      break;
    case SystemKind::kFibonacci:
      counter_ =
          won ? std::max<int64_t>(counter_ - 2, 0) : std::min(counter_ + 1, betting_detail::kLastFibonacciStep);
      break;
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
  }
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETTING_SYSTEM_INL_H_
