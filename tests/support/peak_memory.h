// Peak resident memory of this process, for memory-bound tests and benchmarks.
#ifndef TARVIK_TESTS_SUPPORT_PEAK_MEMORY_H_
#define TARVIK_TESTS_SUPPORT_PEAK_MEMORY_H_

#include <cstdint>

namespace tarvik::testing {

// Starts a new peak at the current resident size. Returns false where the
// system cannot do that, and then the peak runs on from process start.
bool ResetPeakResidentBytes();

// The highest resident size since process start or the last reset; 0 if unknown.
int64_t PeakResidentBytes();

}  // namespace tarvik::testing

#endif  // TARVIK_TESTS_SUPPORT_PEAK_MEMORY_H_
