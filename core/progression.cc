/*
 * Colours results, formats history rows, loads results files into a ModelState and plays them one
 * spin at a time through the betting progression. A load reads into a freshly allocated table and
 * copies it into the model only after the reader has returned, then resets statistics and rebuilds
 * the stake table. PlaySpin takes the next stored result, inserts its row, bets the stake of the
 * current level, settles through SettleSpin and tracks extremes before reporting to the Display.
 */
#include "core/progression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>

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
  // The range test comes before the lookup, so negative values and values above 36 never index
  // kIsRed and count as Black.
  const bool red = result > 0 && result <= 36 && kIsRed[result];
  return red ? ResultColour::Red : ResultColour::Black;
}

namespace {

// Writes the row for result into buffer (32 bytes or more) and returns it.
std::string_view FormatHistoryLine(int32_t result, char* buffer) {
  // Red rows start at column 0. A black 17, for example, becomes 15 blanks and then "17", 17 bytes
  // in all.
  size_t indent = 0;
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
  std::memset(buffer, ' ', indent);
  // The widest value, "-2147483648", has 11 characters and is black. So 15 + 11 = 26 bytes always
  // fit in 32.
  const char* end = std::to_chars(buffer + indent, buffer + 32, result).ptr;
  return {buffer, static_cast<size_t>(end - buffer)};
}

// The rows of the wheel's own numbers are made once; a spin only points at one.
const std::array<std::string, 37> kWheelRows = [] {
  std::array<std::string, 37> rows;
  char buffer[32];
  // Each view is copied into its std::string before the next call rewrites buffer.
  for (int32_t r = 0; r <= 36; ++r) rows[r] = FormatHistoryLine(r, buffer);
  return rows;
}();

}  // namespace

// Values off the wheel point into this object's own spare_. That is why copying is deleted: a
// copy's text_ would still point into the original.
HistoryLine::HistoryLine(int32_t result)
    : text_(result >= 0 && result <= 36 ? std::string_view(kWheelRows[result])
                                        : FormatHistoryLine(result, spare_)) {}

void BuildStakeTable(ModelState& model) {
  // The offset maps level -kMaxLevel to slot 0 and level 0 to slot kMaxLevel.
  for (int32_t level = -kMaxLevel; level <= kMaxLevel; ++level) {
    model.StakeTable.stakes[level + kMaxLevel] = static_cast<int32_t>(StakeForLevel(level));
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

void TakeOverResults(ModelState& model, const ResultArray& fresh, int32_t count) {
  std::copy_n(fresh.begin(), count, model.ResultsTable.begin());
  model.ResultCount = count;
  model.Loaded = true;
  ResetModel(model);
}

namespace {

// The reader fills a table of its own, taken over only once it succeeded.
template <typename Read>
void LoadWith(ModelState& model, const Read& read) {
  model.Loaded = false;
  const auto fresh = std::make_unique<ResultArray>();
  // read(*fresh) runs before TakeOverResults is entered, so a throw skips the copy entirely and
  // Loaded stays false.
  TakeOverResults(model, *fresh, read(*fresh));
}

}  // namespace

void LoadResults(ModelState& model, const std::string& path, const ReadProgress& progress) {
  LoadWith(model, [&](ResultArray& table) { return ReadResultsFile(path, table, progress); });
}

void LoadResults(ModelState& model, const ResultsFolder& folder, const std::string& name,
                 const ReadProgress& progress) {
  LoadWith(model,
           [&](ResultArray& table) { return ReadResultsFile(folder, name, table, progress); });
}

void PlaySpin(ModelState& model, Display& display) {
  if (!model.Loaded) return;

  ++model.SpinsPlayed;
  // Once the results are used up, the counter is stepped back, so SpinsPlayed never passes
  // ResultCount and later calls only refresh. With ResultCount 0 it goes to 1 and back to 0.
  if (model.SpinsPlayed > model.ResultCount) {
    model.SpinsPlayed = model.ResultCount;
    display.RefreshDisplay();
    return;
  }

  // SpinsPlayed counts from 1, so spin 1 reads table[0].
  const int32_t result = model.ResultsTable[model.SpinsPlayed - 1];
  const ResultColour colour = ClassifyResult(result);
  display.InsertHistoryLine(HistoryLine(result).text());

  SpinStatistics& s = model.Statistics;
  // This is the stake actually bet. StakeMin and StakeMax track only these stakes. The stake set
  // after settling is the one for the next spin.
  s.Stake = model.StakeTable.At(s.Level);
  s.StakeMax = std::max(s.StakeMax, s.Stake);
  s.StakeMin = std::min(s.StakeMin, s.Stake);

  PlayedSpin played;
  played.spin = model.SpinsPlayed;
  played.result = result;
  played.colour = colour;
  played.settled = SettleSpin(s.Level, s.Stake, colour);
  s.Balance += played.settled.change;
  s.Level = static_cast<int32_t>(played.settled.level);

  s.BalanceMax = std::max(s.BalanceMax, s.Balance);
  s.BalanceMin = std::min(s.BalanceMin, s.Balance);
  s.LevelMax = std::max(s.LevelMax, s.Level);
  s.LevelMin = std::min(s.LevelMin, s.Level);

  // The stake is refreshed for the new level, so the display shows what the next spin will bet.
  s.Stake = model.StakeTable.At(s.Level);
  played.balance = s.Balance;
  display.RecordPlayedSpin(played);
  display.RefreshDisplay();
}

void PlaySpins(ModelState& model, Display& display, int32_t count) {
  // A count of zero or less plays nothing.
  for (int32_t i = 0; i < count; ++i) PlaySpin(model, display);
}

void PlayAllSpins(ModelState& model, Display& display) {
  if (!model.Loaded) return;
  // The do-while plays at least once even when every result is already used. In that case PlaySpin
  // only refreshes and the loop ends at once.
  do {
    PlaySpin(model, display);
  } while (model.SpinsPlayed != model.ResultCount);
}

}  // namespace tarvik
