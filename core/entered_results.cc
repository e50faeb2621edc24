/*
 * Plays hand-entered results in the model: ReplayResults replaces the loaded results and replays
 * from a reset, PlayAddedResult appends one and plays on, and HoldsResults compares. Each caps its
 * input at kMaxResults through Kept.
 */
#include "core/entered_results.h"

#include <algorithm>

#include "core/progression.h"

namespace tarvik {

namespace {

std::span<const int32_t> Kept(std::span<const int32_t> results) {
  return results.first(std::min<size_t>(results.size(), kMaxResults));
}

}  // namespace

void ReplayResults(ModelState& model, Display& display, std::span<const int32_t> results) {
  const std::span<const int32_t> kept = Kept(results);
  std::copy(kept.begin(), kept.end(), model.ResultsTable.begin());
  model.ResultCount = static_cast<int32_t>(kept.size());
  model.Loaded = true;
  ResetModel(model);
  PlayAllSpins(model, display);
}

bool PlayAddedResult(ModelState& model, Display& display, int32_t result) {
  // Checked before the write, so a full table or an unloaded model leaves everything unchanged and
  // nothing is played.
  if (!model.Loaded || model.ResultCount >= kMaxResults) return false;
  model.ResultsTable[model.ResultCount++] = result;
  PlayAllSpins(model, display);
  return true;
}

bool HoldsResults(const ModelState& model, std::span<const int32_t> results) {
  const std::span<const int32_t> kept = Kept(results);
  return model.Loaded && model.ResultCount == static_cast<int32_t>(kept.size()) &&
         std::equal(kept.begin(), kept.end(), model.ResultsTable.begin());
}

}  // namespace tarvik
