/*
 * Turns a replayed session into one ledger row per spin. A LedgerRecorder watches a ModelState and
 * is passed to PlaySpins; on each RefreshDisplay it checks whether the spin count has moved and,
 * if so, builds a row from the new result, the stake and the level and balance it kept from the
 * spin before, then hands the row to the sink. ReplayLedger loads results into a fresh model,
 * resets it and drives the recorder.
 */
#include "analysis/ledger.h"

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

// The first row's side and outcome are judged against the state held at construction.
LedgerRecorder::LedgerRecorder(const ModelState& model, LedgerSink sink)
    : model_(model),
      sink_(std::move(sink)),
      rows_(model.SpinsPlayed),
      level_before_(model.Statistics.Level),
      balance_before_(model.Statistics.Balance) {}

void LedgerRecorder::RefreshDisplay() {
  // A refresh without a new result (the results used up) adds no row.
  if (model_.SpinsPlayed == rows_) return;
  rows_ = model_.SpinsPlayed;
  const SpinStatistics& s = model_.Statistics;
  LedgerRow row;
  row.spin = rows_;
  row.result = model_.ResultsTable[rows_ - 1];
  row.colour = ClassifyResult(row.result);
  // A positive level means a bet on red; zero or negative means black.
  row.side = level_before_ > 0 ? BetSide::Red : BetSide::Black;
  // The engine leaves the stake it placed in StakeTable[level before].
  row.stake = model_.StakeTable.At(level_before_);
  // A zero is its own outcome whatever the balance did; otherwise an unchanged balance counts as
  // lost.
  row.outcome = row.colour == ResultColour::Zero ? Outcome::Zero
                : s.Balance > balance_before_   ? Outcome::Won
                                                : Outcome::Lost;
  row.balance = s.Balance;
  row.level = s.Level;
  level_before_ = s.Level;
  balance_before_ = s.Balance;
  sink_(row);
}

void ReplayLedger(std::span<const int32_t> results, int32_t spins, const LedgerSink& sink) {
  const auto model = std::make_unique<ModelState>();
  // Results past kMaxResults are dropped, and the spins played never exceed those loaded.
  const size_t count = std::min(results.size(), static_cast<size_t>(kMaxResults));
  std::copy_n(results.begin(), count, model->ResultsTable.begin());
  model->ResultCount = static_cast<int32_t>(count);
  model->Loaded = true;
  ResetModel(*model);
  LedgerRecorder recorder(*model, sink);
  PlaySpins(*model, recorder, std::min(spins, model->ResultCount));
}

}  // namespace tarvik
