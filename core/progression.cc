#include "core/progression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

#include "core/results_reader.h"

namespace tarvik {

namespace {

// Indexed by result 0 to 36.
constexpr auto kIsRed = [] {
  std::array<bool, 37> is_red{};
  for (int red : {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}) {
    is_red[red] = true;
  }
  return is_red;
}();

}  // namespace

ResultColour ClassifyResult(int32_t result) {
  if (result == 0) return ResultColour::Zero;
  const bool red = result > 0 && result <= 36 && kIsRed[result];
  return red ? ResultColour::Red : ResultColour::Black;
}

HistoryLine::HistoryLine(int32_t result) {
  unsigned indent = 0;
  switch (ClassifyResult(result)) {
    case ResultColour::Black:
      indent = 15;
      break;
    case ResultColour::Zero:
      indent = 9;
      break;
    case ResultColour::Red:
      break;
  }
  std::memset(chars_, ' ', indent);
  const auto end = std::to_chars(chars_ + indent, std::end(chars_), result).ptr;
  size_ = static_cast<unsigned>(end - chars_);
}

void BuildStakeTable(ModelState& model) {
  for (int32_t level = -kMaxLevel; level <= kMaxLevel; ++level) {
    const int32_t magnitude = level < 0 ? -level : level;
    model.StakeTable.stakes[level + kMaxLevel] = (magnitude + level * level) / 2;
  }
}

void ResetModel(ModelState& model) {
  BuildStakeTable(model);
  SpinStatistics& s = model.Statistics;
  s.Balance = s.BalanceMin = s.BalanceMax = 0;
  s.Level = s.LevelMin = s.LevelMax = 1;
  s.Stake = s.StakeMin = s.StakeMax = 1;
  model.SpinsPlayed = 0;
}

void LoadResults(ModelState& model, const std::string& path) {
  model.Loaded = false;
  const auto fresh = std::make_unique<ResultArray>();
  const int32_t count = ReadResultsFile(path, *fresh);
  std::copy_n(fresh->begin(), count, model.ResultsTable.begin());
  model.ResultCount = count;
  model.Loaded = true;
  ResetModel(model);
}

void PlaySpin(ModelState& model, Display& display) {
  if (!model.Loaded) return;

  ++model.SpinsPlayed;
  if (model.SpinsPlayed > model.ResultCount) {
    model.SpinsPlayed = model.ResultCount;
    display.RefreshDisplay();
    return;
  }

  const int32_t result = model.ResultsTable[model.SpinsPlayed - 1];
  const ResultColour colour = ClassifyResult(result);
  display.InsertHistoryLine(HistoryLine(result).text());

  SpinStatistics& s = model.Statistics;
  s.Stake = model.StakeTable.At(s.Level);
  if (s.Stake > s.StakeMax) s.StakeMax = s.Stake;
  if (s.Stake < s.StakeMin) s.StakeMin = s.Stake;

  if (colour == ResultColour::Zero) {
    s.Balance -= s.Stake;
  } else if ((colour == ResultColour::Red) == (s.Level > 0)) {
    // Won: one step towards zero, jumping across it from 1 or -1.
    s.Balance += s.Stake;
    if (s.Level > 0) {
      s.Level = s.Level == 1 ? -1 : s.Level - 1;
    } else {
      s.Level = s.Level == -1 ? 1 : s.Level + 1;
    }
  } else {
    // Lost: one step away from zero, on the same side.
    s.Balance -= s.Stake;
    s.Level += s.Level > 0 ? 1 : -1;
  }

  if (s.Balance > s.BalanceMax) s.BalanceMax = s.Balance;
  if (s.Balance < s.BalanceMin) s.BalanceMin = s.Balance;
  if (s.Level > s.LevelMax) s.LevelMax = s.Level;
  if (s.Level < s.LevelMin) s.LevelMin = s.Level;

  s.Stake = model.StakeTable.At(s.Level);
  display.RefreshDisplay();
}

void PlaySpins(ModelState& model, Display& display, int32_t count) {
  for (int32_t i = 0; i < count; ++i) PlaySpin(model, display);
}

void PlayAllSpins(ModelState& model, Display& display) {
  if (!model.Loaded) return;
  do {
    PlaySpin(model, display);
  } while (model.SpinsPlayed != model.ResultCount);
}

}  // namespace tarvik
