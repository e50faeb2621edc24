// The betting systems' rules, inline so that random sessions, which play
// them every spin with the system known, compile each rule on its own.
// Included by betting_system.h only.
#ifndef TARVIK_ANALYSIS_SYSTEMS_BETTING_SYSTEM_INL_H_
#define TARVIK_ANALYSIS_SYSTEMS_BETTING_SYSTEM_INL_H_

#include <algorithm>

#include "analysis/systems/counter_rule.h"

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

// x where `when` holds, else y, as masks rather than a branch: a bet's
// outcome is as unpredictable as the wheel, and a branch on it is
// mispredicted every other spin. With when = true the mask is all ones.
[[gnu::always_inline]] inline int64_t Choose(bool when, int64_t x, int64_t y) {
  const int64_t mask = -static_cast<int64_t>(when);
  return (x & mask) | (y & ~mask);
}

}  // namespace betting_detail

// Labouchere's rule, over any line with size(), front(), back(),
// push_back(n), pop_front(), pop_back() and Restart() (back to 1 2 3 4):
// BettingSystem keeps its line in a vector, random sessions in a buffer
// that never moves a number.
struct LabouchereRule {
  template <class Line>
  static int64_t Stake(const Line& line) {
    return line.size() == 1 ? line.front()
                            : std::min(line.front() + line.back(), betting_detail::kCeiling);
  }
  template <class Line>
  static void Settle(Line& line, bool won) {
    const int64_t stake = Stake(line);
    if (!won) {
      line.push_back(stake);
    } else if (line.size() <= 2) {
      line.Restart();
    } else {
      line.pop_front();
      line.pop_back();
    }
  }
};

// Oscar's rule on the series' result so far (at most 0 while it runs) and
// the stake, chosen rather than branched on, since a bet's outcome is as
// unpredictable as the wheel. From result -3 at stake 2: a loss makes -5
// at 2; a win -1 at 2 (3 would overshoot +1); from -1 at 2 a win makes +1,
// and the next series starts at 0 with 1.
struct OscarRule {
  static void Settle(int64_t& result, int64_t& stake, bool won) {
    const int64_t after_loss = std::max(result - stake, -betting_detail::kCeiling);
    const int64_t after_win = result + stake;
    const bool series_ends = after_win >= 1;
    using betting_detail::Choose;
    const int64_t stake_after_win = Choose(series_ends, 1, std::min(stake + 1, 1 - after_win));
    result = Choose(won, Choose(series_ends, 0, after_win), after_loss);
    stake = Choose(won, stake_after_win, stake);
  }
};

namespace betting_detail {

// BettingSystem's line as LabouchereRule reads it.
struct VectorLine {
  std::vector<int64_t>& numbers;
  size_t size() const { return numbers.size(); }
  int64_t front() const { return numbers.front(); }
  int64_t back() const { return numbers.back(); }
  void push_back(int64_t n) { numbers.push_back(n); }
  void pop_front() { numbers.erase(numbers.begin()); }
  void pop_back() { numbers.pop_back(); }
  void Restart() { numbers.assign(kFreshLine.begin(), kFreshLine.end()); }
};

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
      return LabouchereRule::Stake(line_);
    case SystemKind::kOscar:
      return oscar_stake_;
    default:
      return betting_detail::WithCounterRule(
          kind_, [&](auto rule) { return decltype(rule)::template Stake<SystemLane>(counter_); });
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
      betting_detail::VectorLine line{line_};
      LabouchereRule::Settle(line, won);
      break;
    }
    case SystemKind::kOscar:
      OscarRule::Settle(counter_, oscar_stake_, won);
      break;
    default:  // a counter system's own rule (analysis/systems/counter_rule.h)
      counter_ = betting_detail::WithCounterRule(kind_, [&](auto rule) {
        return decltype(rule)::template After<SystemLane>(counter_, won);
      });
      break;
  }
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_BETTING_SYSTEM_INL_H_
