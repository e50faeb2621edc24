// Results entered one by one (the spin pad) rather than read from a file,
// played in the model as they come.
//
// The session they make is the one loading a file of the same results
// would give, played to its end: ReplayResults gives it from scratch,
// PlayAddedResult goes on from it by one result. Both change the model only
// as LoadResults and PlayAllSpins do, and report through the display as
// they do.
#ifndef TARVIK_CORE_ENTERED_RESULTS_H_
#define TARVIK_CORE_ENTERED_RESULTS_H_

#include <cstdint>
#include <span>

#include "core/display.h"
#include "core/model_state.h"

namespace tarvik {

// Takes the first kMaxResults of results as the loaded results, resets the
// model and plays them all (just a refresh when there are none).
void ReplayResults(ModelState& model, Display& display, std::span<const int32_t> results);

// Adds the result after the loaded ones and plays every result not yet
// played. False, and nothing changed, when the table is full (kMaxResults)
// or nothing is loaded.
bool PlayAddedResult(ModelState& model, Display& display, int32_t result);

// Whether the model holds exactly these results (the first kMaxResults of
// them), loaded.
bool HoldsResults(const ModelState& model, std::span<const int32_t> results);

}  // namespace tarvik

#endif  // TARVIK_CORE_ENTERED_RESULTS_H_
