// The results of one file, as the reader stores them and the engine plays them.
//
// Result number n (counted from 1) lives at index n - 1. The table has room for
// exactly kMaxResults results; a reader must never store past it.
#ifndef TARVIK_CORE_RESULTS_TABLE_H_
#define TARVIK_CORE_RESULTS_TABLE_H_

#include <array>
#include <cstdint>

namespace tarvik {

inline constexpr int32_t kMaxResults = 10000;

using ResultArray = std::array<int32_t, kMaxResults>;

}  // namespace tarvik

#endif  // TARVIK_CORE_RESULTS_TABLE_H_
