// The ten figures the read-out fields show, in field order: Edit1 to Edit9
// hold Balance, BalanceMin, BalanceMax, Level, LevelMin, LevelMax, Stake,
// StakeMin, StakeMax; Edit10 holds SpinsPlayed.
#ifndef TARVIK_WINDOW_STATISTICS_FIELDS_H_
#define TARVIK_WINDOW_STATISTICS_FIELDS_H_

#include <QtGlobal>
#include <array>

#include "core/model_state.h"

inline constexpr int kFieldCount = 10;

using FieldArray = std::array<qlonglong, kFieldCount>;

inline FieldArray FieldValues(const tarvik::ModelState& model) {
  const tarvik::SpinStatistics& s = model.Statistics;
  return {s.Balance,  s.BalanceMin, s.BalanceMax, s.Level,    s.LevelMin,
          s.LevelMax, s.Stake,      s.StakeMin,   s.StakeMax, model.SpinsPlayed};
}

#endif  // TARVIK_WINDOW_STATISTICS_FIELDS_H_
