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
//
// Each move costs one step per distance that holds a chance and from which
// the limit is still within reach: distances no chance has reached yet are
// skipped, and the walk stops once every chance is too far below the limit
// to reach it in the moves left. A chance spreads over about 36 sqrt(t)
// distances after t moves before it falls below the smallest one kept, so n
// spins cost about 24 n sqrt(n) steps at most (2.4e10 at a million spins,
// some seconds), fewer when the limit is lower, whatever the limit above.
// A limit so far that a bound on the chain's climb (a Chernoff bound, with
// room for rounding) says no chance large enough to keep can get there is
// answered at once: the walk would add exactly nothing, so the answer, 0 or
// what was reached so far, is the same to the bit.
#ifndef TARVIK_ANALYSIS_ODDS_EXACT_RISK_H_
#define TARVIK_ANALYSIS_ODDS_EXACT_RISK_H_

#include <cstdint>
#include <functional>

#include "analysis/systems/wheel.h"

namespace tarvik {

// Told now and then, from the calling thread, how far a long computation
// has come: `done` of `total` steps (spins). May be empty.
using ChainProgress = std::function<void(int64_t done, int64_t total)>;

// The chance, in [0, 1], that the largest stake placed in `spins` spins is at
// least `limit`. A session of no spins places no stake (its largest is 0).
double ChanceOfStakeAtLeast(Wheel wheel, int64_t spins, int64_t limit,
                            const ChainProgress& progress = nullptr);

// Whether a chain whose height rises by at most one a move, with chance
// `up`, falls by at least one with chance `down` (but where it is at its
// lowest) and otherwise stays, with up >= down, surely keeps no chance of at
// least 1e-295 (the smallest the chains keep) `climb` or more above where
// any chance is now, within `moves` moves: the Chernoff bound above, with
// log_slack_per_move for each of the walk's `all_moves` moves to cover its
// rounding. triangular's own walk takes 1e-15; a chain that adds up to k
// chances into one state a move needs about k times 2^-53.
bool ClimbSurelyDropped(int64_t climb, int64_t moves, int64_t all_moves, double log_slack_per_move,
                        double stay, double up, double down);

// The smallest distance of the level from zero whose stake reaches limit.
int64_t LevelForStake(int64_t limit);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_ODDS_EXACT_RISK_H_
