// The counter systems' rules, each written once over a lanes type: the stake
// of a counter and the counter after a bet. BettingSystem plays them for one
// session in 64 bits (SystemLane); the system sampler's AVX2 twin plays eight
// sessions side by side in 32-bit lanes. The triangular system has its own
// rule, SettleLanes in core/spin_rule.h.
//
//   system      counter            stake                after a win         after a loss
//   flat        0                  1                    0                   0
//   martingale  doublings, from 0  2^counter            0                   one more
//   paroli      wins in a row      2^counter            one more, 3 -> 0    0
//   dalembert   the stake, from 1  counter              one less, >= 1      one more
//   fibonacci   step, from 0       F(counter + 1)       two less, >= 0      one more
//
// Fibonacci on a loss, loss, win, loss: steps 0, 1, 2, 0, 1, stakes 1, 1, 2,
// 1, 1.
//
// Stakes stop at the lanes type's ceiling (2^60 in 64 bits): past it the
// counters stop too, so a session's states stay finite. A lanes type L is the
// spin rule's (core/spin_rule.h) with, besides:
//   L::kCeilingBits         the ceiling is 2^kCeilingBits;
//   L::Element              the integer a lane holds;
//   L::Min(a, b)            the smaller Number of each lane;
//   Number << Number        lane-wise, the count below the lane's width;
//   L::Lookup(table, i)     table[i] in each lane, for a std::array of Element.
// A session whose stakes stay below a narrower type's ceiling is settled
// exactly as in 64 bits: no counter has stopped early. Every function here
// is always inlined, as in core/spin_rule.h, so that an AVX2 caller's lane
// operations land inside a function built for AVX2.
#ifndef TARVIK_ANALYSIS_SYSTEMS_COUNTER_RULE_H_
#define TARVIK_ANALYSIS_SYSTEMS_COUNTER_RULE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/spin_rule.h"

namespace tarvik {

namespace counter_rule_detail {

// The last Fibonacci step: the first whose stake, F(step + 1), reaches the
// ceiling.
constexpr int64_t LastFibonacciStep(int64_t ceiling) {
  int64_t step = 0, a = 1, b = 1;
  while (a < ceiling) {
    const int64_t next = a + b;
    a = b;
    b = next;
    ++step;
  }
  return step;
}

// 1, 1, 2, 3, 5, ... for steps 0 .. the last, the last at the ceiling;
// looked up, since random sessions ask for it every spin.
template <class Element, int kCeilingBits>
inline constexpr auto kFibonacciStakes = [] {
  constexpr int64_t kCeiling = int64_t{1} << kCeilingBits;
  std::array<Element, static_cast<size_t>(LastFibonacciStep(kCeiling)) + 1> stakes{};
  int64_t a = 1, b = 1;
  for (Element& stake : stakes) {
    stake = static_cast<Element>(a < kCeiling ? a : kCeiling);
    const int64_t next = a + b;
    a = b;
    b = next;
  }
  return stakes;
}();

}  // namespace counter_rule_detail

// Each rule: kFirst, the counter a session starts from (and a reset goes
// back to); Stake(counter), in units, of the next bet; After(counter, won),
// the counter after a bet won where `won` holds, else lost (a zero loses).
struct FlatRule {
  static constexpr int64_t kFirst = 0;
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number Stake(
      const typename Lanes::Number&) {
    return typename Lanes::Number(1);
  }
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number After(
      const typename Lanes::Number& counter, const typename Lanes::Mask&) {
    return counter;
  }
};

// Martingale and paroli both stake 2^counter from a counter of 0; they
// differ only in which outcome moves the counter.
struct DoublingStake {
  static constexpr int64_t kFirst = 0;
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number Stake(
      const typename Lanes::Number& counter) {
    return typename Lanes::Number(1) << counter;
  }
};

struct MartingaleRule : DoublingStake {
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number After(
      const typename Lanes::Number& counter, const typename Lanes::Mask& won) {
    using Number = typename Lanes::Number;
    return Lanes::Select(won, Number(0),
                         Lanes::Min(counter + Number(1), Number(Lanes::kCeilingBits)));
  }
};

struct ParoliRule : DoublingStake {
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number After(
      const typename Lanes::Number& counter, const typename Lanes::Mask& won) {
    using Number = typename Lanes::Number;
    const Number wins = Lanes::Select(counter == Number(2), Number(0), counter + Number(1));
    return Lanes::Select(won, wins, Number(0));
  }
};

struct DalembertRule {
  static constexpr int64_t kFirst = 1;
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number Stake(
      const typename Lanes::Number& counter) {
    return counter;  // never past the ceiling: After stops it there
  }
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number After(
      const typename Lanes::Number& counter, const typename Lanes::Mask& won) {
    using Number = typename Lanes::Number;
    const Number ceiling(typename Lanes::Element{1} << Lanes::kCeilingBits);
    return Lanes::Select(won, Lanes::Max(counter - Number(1), Number(1)),
                         Lanes::Min(counter + Number(1), ceiling));
  }
};

struct FibonacciRule {
  static constexpr int64_t kFirst = 0;
  template <class Lanes>
  static constexpr const auto& kStakes =
      counter_rule_detail::kFibonacciStakes<typename Lanes::Element, Lanes::kCeilingBits>;
  template <class Lanes>
  static constexpr int64_t kLastStep = static_cast<int64_t>(kStakes<Lanes>.size()) - 1;

  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number Stake(
      const typename Lanes::Number& counter) {
    return Lanes::Lookup(kStakes<Lanes>, counter);
  }
  template <class Lanes>
  [[gnu::always_inline]] static constexpr typename Lanes::Number After(
      const typename Lanes::Number& counter, const typename Lanes::Mask& won) {
    using Number = typename Lanes::Number;
    return Lanes::Select(won, Lanes::Max(counter - Number(2), Number(0)),
                         Lanes::Min(counter + Number(1), Number(kLastStep<Lanes>)));
  }
};

// One session in 64 bits, as BettingSystem plays it.
struct SystemLane : ScalarLane {
  using Element = int64_t;
  static constexpr int kCeilingBits = 60;

  static constexpr int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
  template <size_t N>
  static constexpr int64_t Lookup(const std::array<int64_t, N>& table, int64_t index) {
    return table[static_cast<size_t>(index)];
  }
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_COUNTER_RULE_H_
