// Exact chances about the most and the least frequent cell of a multinomial
// with equal cells: on a fair wheel of `cells` pockets spun n times, the
// chance that the hottest pocket has at least m hits, or the coldest at most
// m. Picking the hottest out of 37 is what makes a "hot number" look
// significant when it is not; these are the chances corrected for that pick.
//
// P(every count within [low, high]) comes from Poissonisation: the counts of
// a multinomial are independent Poisson(n / cells) counts conditioned on
// their sum being n, so it is the chance that `cells` truncated Poisson
// counts sum to n, over the Poisson chance of n. The sum's distribution is
// built by convolving powers of the truncated kernel (squaring), each trimmed
// where it falls below 1e-20 of its peak: about 1e6 multiply-adds for 10000
// spins and 3e8 for a million. What the trimming drops changes the chance by
// less than 1e-15 of it, so the results are exact to double precision.
#ifndef TARVIK_ANALYSIS_FAIRNESS_POCKET_EXTREMES_H_
#define TARVIK_ANALYSIS_FAIRNESS_POCKET_EXTREMES_H_

#include <cstdint>

namespace tarvik {

// The chance that each of `cells` equally likely cells holds from low to
// high draws (inclusive) after n draws; a negative high means no upper bound.
double ChanceAllCellsWithin(int64_t n, int cells, int64_t low, int64_t high);

// The chance that the most frequent of the cells holds at least m draws.
double ChanceMostAtLeast(int64_t n, int cells, int64_t m);

// The chance that the least frequent of the cells holds at most m draws.
double ChanceLeastAtMost(int64_t n, int cells, int64_t m);

// One cell alone, Binomial(n, 1 / cells): P(count >= m) and P(count <= m).
double ChanceOneAtLeast(int64_t n, int cells, int64_t m);
double ChanceOneAtMost(int64_t n, int cells, int64_t m);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_FAIRNESS_POCKET_EXTREMES_H_
