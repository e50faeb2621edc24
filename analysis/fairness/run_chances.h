// Exact chances of long runs in n spins of a fair single-zero wheel, by
// recursions on the length of the current run; no sampling. Each chance is
// accumulated from the positive amounts that enter the run, so small chances
// keep their digits.
#ifndef TARVIK_ANALYSIS_FAIRNESS_RUN_CHANCES_H_
#define TARVIK_ANALYSIS_FAIRNESS_RUN_CHANCES_H_

#include <cstdint>

namespace tarvik {

// The chance that n spins hold at least `length` consecutive spins of one
// colour, red or black (a zero ends a run). O(n * length).
double ChanceOfColourRun(int64_t n, int64_t length);

// The chance that n independent trials, each a hit with chance `hit`, hold
// at least `length` consecutive hits; with hit = 1 - P(colour), that of a
// run of that length without the colour. O(n).
double ChanceOfHitRun(int64_t n, double hit, int64_t length);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_FAIRNESS_RUN_CHANCES_H_
