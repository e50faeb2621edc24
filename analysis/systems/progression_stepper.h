// ProgressionStepper: the engine's spin rule (core/spin_rule.h) on its own,
// for records of any length. It keeps only the balance and the level, both
// 64-bit, and computes each stake from the level instead of looking it up in
// a table, so nothing bounds the number of spins. A test holds its rows equal
// to the engine's (LedgerRecorder over PlaySpin) wherever the engine can go.
//
// Millions of losses in a row take the balance past what 64 bits hold. Play
// then throws FiguresOutOfRange rather than give a wrong figure; the bound
// (2^62) leaves room for the summary's differences of two balances.
#ifndef TARVIK_ANALYSIS_SYSTEMS_PROGRESSION_STEPPER_H_
#define TARVIK_ANALYSIS_SYSTEMS_PROGRESSION_STEPPER_H_

#include <cstdint>

#include "analysis/session/ledger.h"
#include "analysis/session/summary.h"
#include "core/spin_rule.h"

namespace tarvik {

class ProgressionStepper {
 public:
  static constexpr int64_t kLargestBalance = int64_t{1} << 62;
  static constexpr int64_t kLargestStake = int64_t{1} << 60;

  // Plays the next result from the state the previous spins left (the reset
  // state at first) and returns its ledger row.
  LedgerRow Play(int32_t result) {
    const int64_t spin = ++spins_;
    const ResultColour colour = ClassifyResult(result);
    const SpinSettlement settled = SettleSpin(level_, colour);
    balance_ += settled.change;
    level_ = settled.level;
    // |balance| stayed below 2^62 before and a stake is below 2^61 while
    // |level| < 2^30, so neither line above can have overflowed yet.
    if (balance_ > kLargestBalance || balance_ < -kLargestBalance ||
        settled.stake > kLargestStake) {
      throw FiguresOutOfRange(spin);
    }
    return LedgerRowOf(spin, result, colour, settled, balance_);
  }

  int64_t spins() const { return spins_; }

 private:
  int64_t spins_ = 0;
  int64_t balance_ = 0;
  int64_t level_ = 1;
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SYSTEMS_PROGRESSION_STEPPER_H_
