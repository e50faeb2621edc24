// The betting progression and the operations on ModelState.
//
// Each spin bets even money on red (Level > 0) or black (Level < 0) with the
// stake StakeTable[Level], and settles as core/spin_rule.h states.
#ifndef TARVIK_CORE_PROGRESSION_H_
#define TARVIK_CORE_PROGRESSION_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/display.h"
#include "core/model_state.h"
#include "core/results_reader.h"
#include "core/spin_rule.h"

namespace tarvik {

// Red for the eighteen red numbers, Zero for 0, Black for every other value,
// including values above 36 that a lenient file may yield.
ResultColour ClassifyResult(int32_t result);

// A history row: the number, after 15 blanks when black and 9 when zero, so
// that rows fall under the red and black column captions.
class HistoryLine {
 public:
  explicit HistoryLine(int32_t result);
  HistoryLine(const HistoryLine&) = delete;
  HistoryLine& operator=(const HistoryLine&) = delete;

  std::string_view text() const { return text_; }

 private:
  char spare_[32];  // the text of a value off the wheel; rows 0 to 36 are shared
  std::string_view text_;
};

// Fills StakeTable with StakeForLevel for every level from -kMaxLevel to
// kMaxLevel.
void BuildStakeTable(ModelState& model);

// Statistics and SpinsPlayed to their starting values, after a new stake table.
void ResetModel(ModelState& model);

// Takes over the first `count` results of a table a load read into: copies
// them, sets Loaded and resets the model. Every load reads into a table of
// its own and ends with this, so that a failed load leaves the model's
// results as they were.
void TakeOverResults(ModelState& model, const ResultArray& fresh, int32_t count);

// Clears Loaded, reads the file, and on success takes over its results, sets
// Loaded and resets the model. On EInOutError or LoadCancelled the results,
// Statistics and SpinsPlayed are as they were and Loaded is false.
void LoadResults(ModelState& model, const std::string& path, const ReadProgress& progress = {});
void LoadResults(ModelState& model, const ResultsFolder& folder, const std::string& name,
                 const ReadProgress& progress = {});

// Plays the next result: inserts its history row, settles the bet, reports
// the settled spin (Display::RecordPlayedSpin) and refreshes. Does nothing at
// all while no file is loaded, and only refreshes once the results are used up.
void PlaySpin(ModelState& model, Display& display);

// PlaySpin exactly count times.
void PlaySpins(ModelState& model, Display& display, int32_t count);

// Plays every remaining result (at least one spin); nothing while not loaded.
void PlayAllSpins(ModelState& model, Display& display);

}  // namespace tarvik

#endif  // TARVIK_CORE_PROGRESSION_H_
