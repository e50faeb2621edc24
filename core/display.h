// Display: the operations through which the engine reports while it plays.
// The caller supplies them; the engine knows nothing else about it. The
// window takes the first two; RecordPlayedSpin is for observers that want
// each spin as the engine settled it (the analysis ledger), and does nothing
// unless overridden.
#ifndef TARVIK_CORE_DISPLAY_H_
#define TARVIK_CORE_DISPLAY_H_

#include <cstdint>
#include <string_view>

#include "core/spin_rule.h"

namespace tarvik {

// One result as PlaySpin played it.
struct PlayedSpin {
  int32_t spin = 0;  // its number, counted from 1: SpinsPlayed after it
  int32_t result = 0;
  ResultColour colour = ResultColour::Zero;
  SpinSettlement settled;  // side, stake, outcome, change and the level after
  int64_t balance = 0;     // after the spin
};

class Display {
 public:
  virtual ~Display() = default;

  // Puts text at the top of the history. May throw if it cannot take the row;
  // the spin then stops with SpinsPlayed already advanced.
  virtual void InsertHistoryLine(std::string_view text) = 0;

  // Shows the current values of the model.
  virtual void RefreshDisplay() = 0;

  // Called once per played result, after the model holds its outcome and
  // just before the RefreshDisplay that shows it. If it throws, that refresh
  // is skipped; the model keeps the spin.
  virtual void RecordPlayedSpin(const PlayedSpin&) {}
};

}  // namespace tarvik

#endif  // TARVIK_CORE_DISPLAY_H_
