// What the bias monitor watches on a wheel: its cells. A cell is a set of
// results a player can bet on together, with the chance a fair wheel gives
// it, what a winning unit returns, and its weight in the global e-value.
//
// The cells, in this order:
//  - each pocket that a results file can hold (0 to 36). On the double-zero
//    wheel the files cannot tell 0 from 00, so "0" is one cell of two
//    pockets; on the wheel without a zero, 0 is off the wheel;
//  - the even chances: red, black, odd, even, low 1-18, high 19-36;
//  - the dozens and the columns;
//  - on the single-zero wheel only, every arc of 5, 7 and 9 neighbouring
//    pockets (37 of each size), named by the index of its first pocket in
//    kWheelOrder. The other wheels' files do not say where a zero sits, so
//    their arcs are not watched.
// Weights: half on the pockets (a worn or loose pocket is the bias players
// hunt, and the one a straight bet can use), an eighth on each size of arc
// (a tilted wheel favours a sector), an eighth on the outside bets (half of
// it on the even chances, a quarter on the dozens, a quarter on the
// columns); on a
// wheel without arcs their share goes to the pockets. Within a family every
// cell weighs the same. The weights sum to 1 and are fixed before any spin,
// which is what keeps the weighted average of the cells' e-values an
// e-value, and the cells' intervals valid all together.
#ifndef TARVIK_ANALYSIS_MONITOR_MONITOR_CELLS_H_
#define TARVIK_ANALYSIS_MONITOR_MONITOR_CELLS_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/systems/wheel.h"

namespace tarvik {

enum class CellFamily { kPocket, kEvenChance, kDozen, kColumn, kArc };

// The even chances' cells, in order.
enum class EvenChance { kRed, kBlack, kOdd, kEven, kLow, kHigh };

struct MonitorCell {
  CellFamily family = CellFamily::kPocket;
  // The pocket's number; the EvenChance; the dozen or column from 0; the
  // arc's first pocket as an index in kWheelOrder.
  int index = 0;
  std::vector<int> results;  // the results of a file that fall in it, ascending
  int pockets = 1;           // of the wheel it covers (the double zero's "0": 2)
  double fair = 0;           // its chance on a fair wheel: pockets / wheel's pockets
  // What a unit bet on every pocket of the cell returns when it wins, stake
  // included, per unit staked: 36 / pockets (35 to 1 on a straight bet).
  double payout = 0;
  double weight = 0;  // in the global e-value
};

// The cells of a wheel, in the order above.
std::vector<MonitorCell> MonitorCells(Wheel wheel);

// "17", "red", "dozen 2", "column 3", "arc of 5: 32 15 19 4 21": how the
// command line names a cell.
std::string CellName(const MonitorCell& cell);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_MONITOR_MONITOR_CELLS_H_
