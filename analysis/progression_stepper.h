// ProgressionStepper: the engine's spin rule on its own, for records of any
// length. It keeps only the balance and the level, both 64-bit, and computes
// each stake from the level instead of looking it up in a table, so nothing
// bounds the number of spins. A test holds its rows equal to the engine's
// (LedgerRecorder over PlaySpin) wherever the engine can go.
#ifndef TARVIK_ANALYSIS_PROGRESSION_STEPPER_H_
#define TARVIK_ANALYSIS_PROGRESSION_STEPPER_H_

#include <cstdint>

#include "analysis/ledger.h"
#include "analysis/summary.h"

namespace tarvik {

class ProgressionStepper {
 public:
  // Plays the next result from the state the previous spins left (the reset
  // state at first) and returns its ledger row.
  LedgerRow Play(int32_t result) {
    LedgerRow row;
    row.spin = ++spins_;
    row.result = result;
    row.colour = ClassifyResult(result);
    const int64_t side = level_ > 0 ? 1 : -1;  // 1: bet on red
    row.side = side > 0 ? BetSide::Red : BetSide::Black;
    row.stake = StakeForLevel(level_);
    if (row.colour == ResultColour::Zero) {
      row.outcome = Outcome::Zero;
      balance_ -= row.stake;
    } else if ((row.colour == ResultColour::Red) == (side > 0)) {
      row.outcome = Outcome::Won;
      balance_ += row.stake;
      level_ -= side;
      if (level_ == 0) level_ = -side;
    } else {
      row.outcome = Outcome::Lost;
      balance_ -= row.stake;
      level_ += side;
    }
    row.balance = balance_;
    row.level = level_;
    return row;
  }

  int64_t spins() const { return spins_; }

 private:
  int64_t spins_ = 0;
  int64_t balance_ = 0;
  int64_t level_ = 1;
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_PROGRESSION_STEPPER_H_
