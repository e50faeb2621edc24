// Betting systems: how the stake of the next even-money bet follows from the
// spins before it. Each system is one small rule, in units of one chip:
//
//   triangular  the window's progression (core/spin_rule.h): the side from the
//               level's sign, the stake the triangular number of |level|; a
//               zero keeps the level
//   flat        1, always
//   martingale  1; doubled after a loss, back to 1 after a win
//   paroli      1; doubled after a win, back to 1 after the third win in a
//               row and after a loss
//   dalembert   1; one more after a loss, one less after a win, never below 1
//   fibonacci   1, 1, 2, 3, 5, 8, ...; one step on after a loss, two steps
//               back after a win, never before the first
//   labouchere  the line 1 2 3 4; the stake is first + last (the one number
//               when one is left); a win crosses both off, and an emptied line
//               starts again at 1 2 3 4; a loss adds the stake at the end
//   oscar       1 at a series' start; after a win one more, but never more
//               than brings the series to +1; after a loss the same; the
//               series ends at +1 and the next starts at 1
//
// Every system but triangular bets one side, chosen once (red by default),
// and takes a zero as a loss. A system's state is a value: copied, compared
// and hashed, so the exact chains can enumerate the states a session reaches.
//
// For example, martingale on red over the results 4 (black), 0, 19 (red),
// 2 (black), 1 (red) stakes 1, 2, 4, 1, 2: lost, lost (a zero), won, lost,
// won; the balance goes -1, -3, +1, 0, +2.
#ifndef TARVIK_ANALYSIS_SYSTEMS_BETTING_SYSTEM_H_
#define TARVIK_ANALYSIS_SYSTEMS_BETTING_SYSTEM_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/spin_rule.h"

namespace tarvik {

enum class SystemKind {
  kTriangular,
  kFlat,
  kMartingale,
  kParoli,
  kDalembert,
  kFibonacci,
  kLabouchere,
  kOscar,
};

// In the order reports list them, the window's own first.
inline constexpr std::array<SystemKind, 8> kAllSystems = {
    SystemKind::kTriangular, SystemKind::kFlat,      SystemKind::kMartingale, SystemKind::kParoli,
    SystemKind::kDalembert,  SystemKind::kFibonacci, SystemKind::kLabouchere, SystemKind::kOscar,
};

// "triangular", "flat", ... as the command line and the reports name them.
std::string_view SystemName(SystemKind kind);
std::optional<SystemKind> SystemFromName(std::string_view name);

// Whether the system's whole state is one counter (all but labouchere and
// oscar), which bounds the states an exact chain must follow.
constexpr bool IsCounterSystem(SystemKind kind) {
  return kind != SystemKind::kLabouchere && kind != SystemKind::kOscar;
}

// One system between spins. `counter` holds the whole state of a counter
// system: the signed level (triangular), the doubling count (martingale),
// the wins in a row (paroli), the stake (dalembert), the step (fibonacci);
// flat keeps 0. Labouchere keeps its line; oscar its series' result so far in
// `counter` and its stake in `oscar_stake`.
class BettingSystem {
 public:
  // Stakes grow without bound under some systems (a martingale doubles);
  // Stake() saturates here rather than wrap, and whoever places a stake this
  // large fails with FiguresOutOfRange, as the stepper does past 2^60.
  static constexpr int64_t kStakeCeiling = int64_t{1} << 60;

  BettingSystem(SystemKind kind, BetSide side);

  SystemKind kind() const { return kind_; }

  // The side and stake, in units, of the next bet.
  BetSide Side() const;
  int64_t Stake() const;

  // Where the system stands, as the ledger's level column and the summary
  // show it: the signed level for triangular (1 at the start), else the
  // stake of the next bet in units, the rung of its ladder.
  int64_t Level() const { return kind_ == SystemKind::kTriangular ? counter_ : Stake(); }

  // Moves on by the outcome of the bet just placed (at Stake(), whatever the
  // table made of it in money).
  void Settle(Outcome outcome);

  // Back to the first stake, as a table's reset at its limit does.
  void Reset();

  // The system in the state that counter(), oscar_stake() and line() show:
  // how the exact chains, which keep states compactly, take one up again.
  static BettingSystem InState(SystemKind kind, BetSide side, int64_t counter, int64_t oscar_stake,
                               std::vector<int64_t> line);

  friend bool operator==(const BettingSystem&, const BettingSystem&) = default;

  int64_t counter() const { return counter_; }
  const std::vector<int64_t>& line() const { return line_; }
  int64_t oscar_stake() const { return oscar_stake_; }

 private:
  SystemKind kind_;
  BetSide side_;
  int64_t counter_ = 0;
  int64_t oscar_stake_ = 1;
  std::vector<int64_t> line_;
};

}  // namespace tarvik

#include "analysis/systems/betting_system_inl.h"

#endif  // TARVIK_ANALYSIS_SYSTEMS_BETTING_SYSTEM_H_
