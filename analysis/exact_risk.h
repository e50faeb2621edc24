// Exact risk on a fair wheel: the chance that a session of n spins, played
// from the reset state, places a stake of at least a given limit.
//
// The stake placed on a spin is the triangular number of the distance of the
// level from zero just before it, and that distance moves as a Markov chain
// that does not depend on the side bet on: a loss takes it one up, a win one
// down (a win at 1 stays at 1, on the other side), a zero leaves it. So the
// chance is that of the chain, started at 1, reaching the smallest distance
// whose stake is at least the limit within n - 1 moves. It is computed over
// the chain's distribution, spin by spin, in double precision; no sampling.
#ifndef TARVIK_ANALYSIS_EXACT_RISK_H_
#define TARVIK_ANALYSIS_EXACT_RISK_H_

#include <cstdint>

#include "analysis/wheel.h"

namespace tarvik {

// The chance, in [0, 1], that the largest stake placed in `spins` spins is at
// least `limit`. A session of no spins places no stake (its largest is 0).
double ChanceOfStakeAtLeast(Wheel wheel, int64_t spins, int64_t limit);

// The smallest distance of the level from zero whose stake reaches limit.
int64_t LevelForStake(int64_t limit);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_EXACT_RISK_H_
