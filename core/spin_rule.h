// The spin rule of the betting progression: the stake of a level and how one
// spin settles. Everything that plays the progression is built on this one
// statement of it: the engine (PlaySpin), the stepper for records of any
// length, both twins of the session sampler, and the exact-risk chain.
//
// A level is never zero. Its side is red above zero and black below; its
// stake is the triangular number of |level|: 1, 3, 6, 10, ... A spin settles:
//   a zero              the stake is paid; the level stays;
//   the colour bet on   the stake is won; the level steps towards zero, and
//                       from 1 or -1 it jumps to -1 or 1 (the side flips);
//   the other colour    the stake is paid; the level steps away from zero on
//                       the same side.
//
// From the reset level 1:
//   result       level  bet on  stake  outcome  change  balance  level after
//   15 (black)     1    red       1    lost       -1      -1         2
//    4 (black)     2    red       3    lost       -3      -4         3
//    0             3    red       6    zero       -6     -10         3
//   32 (red)       3    red       6    won        +6      -4         2
//   19 (red)       2    red       3    won        +3      -1         1
//    1 (red)       1    red       1    won        +1       0        -1
//    3 (red)      -1    black     1    lost       -1      -1        -2
//
// The settle step is written once, as SettleLanes, over a lanes type that
// holds one session or several side by side. It works on the level as its
// distance from zero and its side, the form in which the distance moves the
// same on either side. A lanes type L provides:
//   L::Number  a distance, a stake or a change of balance in each lane, with
//              Number(int), +, -, * and >> (by a constant) working lane-wise;
//   L::Mask    a truth in each lane, with & and ^, and Number == Number
//              giving a Mask;
//   L::Select(mask, a, b)   a where mask holds, else b (Numbers or Masks);
//   L::Max(a, b)            the larger Number of each lane;
//   L::MinusOneWhere(mask)  the Number -1 where mask holds, else 0.
// ScalarLane below is one session in 64 bits; the sampler's AVX2 twin has
// eight sessions in 32-bit lanes. Every function here that takes lanes is
// always inlined, so that in the AVX2 twin the lane operations it calls land
// inside a function built for AVX2: built for no target of their own, they
// could neither inline those operations nor pass them vectors safely.
#ifndef TARVIK_CORE_SPIN_RULE_H_
#define TARVIK_CORE_SPIN_RULE_H_

#include <cstdint>

namespace tarvik {

enum class ResultColour { Red, Black, Zero };
enum class BetSide { Red, Black };
enum class Outcome { Won, Lost, Zero };

// The stake of a level at this distance from zero (distance >= 1).
template <class Number>
[[gnu::always_inline]] constexpr Number StakeOfDistance(const Number& distance) {
  return (distance * distance + distance) >> 1;
}

// The stake of a level: the triangular number of |level|.
constexpr int64_t StakeForLevel(int64_t level) {
  return StakeOfDistance<int64_t>(level < 0 ? -level : level);
}

// What one spin did, lane by lane.
template <class Lanes>
struct LaneSettlement {
  typename Lanes::Mask won;       // the colour bet on came
  typename Lanes::Mask lost;      // the other colour came (a zero is neither)
  typename Lanes::Number change;  // to the balance: +stake if won, else -stake
};

// Settles one spin bet at `distance` (>= 1) on red where on_red holds, else
// on black, with `stake` (StakeOfDistance(distance), however the caller comes
// by it). red and black say which colour came; neither is a zero. Moves
// distance and on_red on to the level after the spin, in place: returned in
// one aggregate with the rest, GCC copies them through memory every spin of
// the AVX2 twin.
template <class Lanes>
[[gnu::always_inline]] constexpr LaneSettlement<Lanes> SettleLanes(
    typename Lanes::Number& distance, typename Lanes::Mask& on_red,
    const typename Lanes::Number& stake, const typename Lanes::Mask& red,
    const typename Lanes::Mask& black) {
  using Number = typename Lanes::Number;
  using Mask = typename Lanes::Mask;
  const Mask won = Lanes::Select(on_red, red, black);
  const Mask lost = Lanes::Select(on_red, black, red);
  const Number change = Lanes::Select(won, stake, Number(0) - stake);
  // One step towards zero on a win, away on a loss; a win at distance 1
  // stays at 1 and flips the side instead.
  const Mask flips = won & (distance == Number(1));
  distance =
      Lanes::Max(distance + Lanes::MinusOneWhere(won) - Lanes::MinusOneWhere(lost), Number(1));
  on_red = on_red ^ flips;
  return {won, lost, change};
}

// The rule for a spin with any bets on the layout (analysis/bets/): its net
// result is the sum over every chip, won or lost, and the system reads the
// spin as won when the net is above 0, lost when below, and neither when it
// is 0 (Outcome::Zero, after which the system stands where it stood). On
// dozen1 and dozen2, a 13 nets +2 - 1 = +1: won; a 25 or a zero nets -2:
// lost. The triangular system keeps its own rule on red and black above.
constexpr Outcome OutcomeOfNet(int64_t net) {
  return net > 0 ? Outcome::Won : (net < 0 ? Outcome::Lost : Outcome::Zero);
}

// One session, 64 bits wide.
struct ScalarLane {
  using Number = int64_t;
  using Mask = bool;

  template <class T>
  static constexpr T Select(bool mask, const T& a, const T& b) {
    return mask ? a : b;
  }
  static constexpr int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
  static constexpr int64_t MinusOneWhere(bool mask) { return -int64_t{mask}; }
};

// One spin settled from a signed level.
struct SpinSettlement {
  BetSide side = BetSide::Red;  // bet on
  int64_t stake = 0;            // placed
  Outcome outcome = Outcome::Zero;
  int64_t change = 0;  // to the balance: +stake if won, else -stake
  int64_t level = 0;   // after the spin

  friend bool operator==(const SpinSettlement&, const SpinSettlement&) = default;
};

// Settles a spin bet at `level` (nonzero) with `stake`, which must be
// StakeForLevel(level) however the caller comes by it (the engine looks it up
// in its stake table).
constexpr SpinSettlement SettleSpin(int64_t level, int64_t stake, ResultColour colour) {
  const bool bet_on_red = level > 0;
  int64_t distance = bet_on_red ? level : -level;
  bool on_red = bet_on_red;
  const LaneSettlement<ScalarLane> settled = SettleLanes<ScalarLane>(
      distance, on_red, stake, colour == ResultColour::Red, colour == ResultColour::Black);
  SpinSettlement spin;
  spin.side = bet_on_red ? BetSide::Red : BetSide::Black;
  spin.stake = stake;
  // Looked up rather than branched on: the outcome is as unpredictable as the wheel.
  constexpr Outcome kOutcome[2][2] = {{Outcome::Zero, Outcome::Lost}, {Outcome::Won, Outcome::Won}};
  spin.outcome = kOutcome[settled.won][settled.lost];
  spin.change = settled.change;
  spin.level = on_red ? distance : -distance;
  return spin;
}

constexpr SpinSettlement SettleSpin(int64_t level, ResultColour colour) {
  return SettleSpin(level, StakeForLevel(level), colour);
}

}  // namespace tarvik

#endif  // TARVIK_CORE_SPIN_RULE_H_
