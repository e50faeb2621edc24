/*
 * Turns what the engine plays into ledger rows. LedgerRecorder hands each spin the engine reports
 * to the sink as one row. ReplayLedger loads the results into a model of its own, resets it, then
 * plays them through that recorder, so every row comes from the engine.
 */
#include "analysis/session/ledger.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tarvik {

std::string_view ColourName(ResultColour colour) {
  switch (colour) {
    case ResultColour::Red:
      return "red";
    case ResultColour::Black:
      return "black";
    case ResultColour::Zero:
      // Zero falls through to the return after the switch, so any value that is neither Red nor
      // Black also reads "zero".
      break;
  }
  return "zero";
}

std::string_view SideName(BetSide side) { return side == BetSide::Red ? "red" : "black"; }

std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::Zero:
      break;
  }
  return "zero";
}

LedgerRecorder::LedgerRecorder(LedgerSink sink) : sink_(std::move(sink)) {}

void LedgerRecorder::RecordPlayedSpin(const PlayedSpin& spin) {
  sink_(LedgerRowOf(spin.spin, spin.result, spin.colour, spin.settled, spin.balance));
}

void ReplayLedger(std::span<const int32_t> results, int32_t spins, const LedgerSink& sink) {
  const auto model = std::make_unique<ModelState>();
  const size_t count = std::min(results.size(), static_cast<size_t>(kMaxResults));
  std::copy_n(results.begin(), count, model->ResultsTable.begin());
  model->ResultCount = static_cast<int32_t>(count);
  model->Loaded = true;
  // The reset comes after the load, so play starts from the reset state over the loaded results.
  ResetModel(*model);
  LedgerRecorder recorder(sink);
  // Capped at the loaded count: asking for 100 spins over 40 results plays 40.
  PlaySpins(*model, recorder, std::min(spins, model->ResultCount));
}

}  // namespace tarvik
