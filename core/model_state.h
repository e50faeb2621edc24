// ModelState: everything the program knows about the replay in progress.
//
// One record lives for the life of the program. The window reads it to show
// it and changes it only through the operations in progression.h.
//
// Widths: Balance and its extremes are 64-bit, because a long losing run
// followed by many zeros takes them past the 32-bit range within kMaxResults
// spins. Levels and stakes stay 32-bit: the level moves by one per spin from
// 1, so |Level| <= kMaxLevel, whose stake (about 5 * 10^7) fits easily.
#ifndef TARVIK_CORE_MODEL_STATE_H_
#define TARVIK_CORE_MODEL_STATE_H_

#include <array>
#include <cstdint>

#include "core/results_table.h"

namespace tarvik {

// The highest |Level| that kMaxResults spins can reach from level 1.
inline constexpr int32_t kMaxLevel = kMaxResults + 1;

// The stake for every reachable level, indexed by the signed level.
struct StakeArray {
  int32_t At(int32_t level) const { return stakes[level + kMaxLevel]; }

  std::array<int32_t, 2 * kMaxLevel + 1> stakes{};
};

struct SpinStatistics {
  int64_t Balance = 0;
  int64_t BalanceMin = 0;
  int64_t BalanceMax = 0;
  int32_t Level = 0;
  int32_t LevelMin = 0;
  int32_t LevelMax = 0;
  int32_t Stake = 0;
  int32_t StakeMin = 0;
  int32_t StakeMax = 0;

  friend bool operator==(const SpinStatistics&, const SpinStatistics&) = default;
};

struct ModelState {
  ResultArray ResultsTable{};  // result number n at index n - 1
  int32_t ResultCount = 0;
  StakeArray StakeTable;
  SpinStatistics Statistics;
  int32_t SpinsPlayed = 0;  // also the number of the last result played
  bool Loaded = false;      // a results file has been read completely
};

}  // namespace tarvik

#endif  // TARVIK_CORE_MODEL_STATE_H_
