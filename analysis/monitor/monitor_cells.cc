/*
 * Builds the list of cells the bias monitor watches on a wheel and gives each cell its results,
 * fair chance, payout and fixed weight. MonitorCells appends pockets, even chances, dozens and
 * columns, and on the single-zero wheel the arcs, then assigns weights family by family. CellName
 * turns a cell back into its command-line name.
 */
#include "analysis/monitor/monitor_cells.h"

#include <algorithm>

#include "analysis/fairness/fairness.h"
#include "core/progression.h"

namespace tarvik {

namespace {

constexpr double kPocketsShare = 0.5;
constexpr double kArcSizeShare = 0.125;
constexpr double kOutsideShare = 0.125;

// Zero belongs to no even chance; colour comes from ClassifyResult, and parity and low/high from
// the number.
bool InEvenChance(EvenChance chance, int r) {
  if (r == 0) return false;
  switch (chance) {
    case EvenChance::kRed:
      return ClassifyResult(r) == ResultColour::Red;
    case EvenChance::kBlack:
      return ClassifyResult(r) == ResultColour::Black;
    case EvenChance::kOdd:
      return r % 2 == 1;
    case EvenChance::kEven:
      return r % 2 == 0;
    case EvenChance::kLow:
      return r <= 18;
    case EvenChance::kHigh:
      return r > 18;
  }
  return false;
}

MonitorCell Cell(CellFamily family, int index, std::vector<int> results, int pockets,
                 int wheel_pockets) {
  MonitorCell cell;
  cell.family = family;
  cell.index = index;
  std::sort(results.begin(), results.end());
  cell.results = std::move(results);
  cell.pockets = pockets;
  // On the double-zero wheel the "0" cell has 2 pockets of 38, giving a fair chance of 2/38 and a
  // payout of 36/2 = 18.
  cell.fair = static_cast<double>(pockets) / wheel_pockets;
  cell.payout = 36.0 / pockets;
  return cell;
}

// Splits a family's share evenly over its cells. A family with no cells is left unchanged.
void Weigh(std::vector<MonitorCell>& cells, CellFamily family, double share) {
  const auto count = std::count_if(cells.begin(), cells.end(),
                                   [&](const MonitorCell& c) { return c.family == family; });
  for (MonitorCell& c : cells) {
    if (c.family == family) c.weight = share / static_cast<double>(count);
  }
}

}  // namespace

std::vector<MonitorCell> MonitorCells(Wheel wheel) {
  const int n = PocketCount(wheel);
  std::vector<MonitorCell> cells;
  // The wheel without a zero starts at 1, so it has no pocket cell for 0.
  for (int r = wheel == Wheel::Fair ? 1 : 0; r <= 36; ++r) {
    const int pockets = r == 0 ? ZeroPockets(wheel) : 1;
    cells.push_back(Cell(CellFamily::kPocket, r, {r}, pockets, n));
  }
  for (int c = 0; c < 6; ++c) {
    std::vector<int> results;
    for (int r = 1; r <= 36; ++r) {
      if (InEvenChance(static_cast<EvenChance>(c), r)) results.push_back(r);
    }
    cells.push_back(Cell(CellFamily::kEvenChance, c, std::move(results), 18, n));
  }
  for (const CellFamily family : {CellFamily::kDozen, CellFamily::kColumn}) {
    for (int d = 0; d < 3; ++d) {
      std::vector<int> results;
      for (int r = 1; r <= 36; ++r) {
        // Dozens group 1-12, 13-24 and 25-36; columns group results by (r - 1) % 3, so column 0
        // holds 1, 4, ..., 34.
        if ((family == CellFamily::kDozen ? (r - 1) / 12 : (r - 1) % 3) == d) results.push_back(r);
      }
      cells.push_back(Cell(family, d, std::move(results), 12, n));
    }
  }
  const bool arcs = wheel == Wheel::SingleZero;
  if (arcs) {
    for (const int size : kSectorArcs) {
      for (int first = 0; first < kWheelPockets; ++first) {
        std::vector<int> results;
        results.reserve(static_cast<size_t>(size));
        for (int k = 0; k < size; ++k) {
          // The modulo wraps an arc past the end of kWheelOrder back to its start.
          results.push_back(kWheelOrder[static_cast<size_t>((first + k) % kWheelPockets)]);
        }
        cells.push_back(Cell(CellFamily::kArc, first, std::move(results), size, n));
      }
    }
  }
  // Without arcs the pockets take everything except the outside share: 1 - 0.125 = 0.875.
  Weigh(cells, CellFamily::kPocket, arcs ? kPocketsShare : 1 - kOutsideShare);
  for (const CellFamily family :
       {CellFamily::kEvenChance, CellFamily::kDozen, CellFamily::kColumn}) {
    // Even chances get 0.0625 split over 6 cells. Dozens and columns each get 0.03125 split over 3
    // cells.
    Weigh(cells, family, kOutsideShare * (family == CellFamily::kEvenChance ? 0.5 : 0.25));
  }
  // Each size of arc weighs the same.
  for (MonitorCell& c : cells) {
    // Every arc of every size gets 0.125/37, and each size has 37 arcs, so each size totals 0.125.
    if (c.family == CellFamily::kArc) c.weight = kArcSizeShare / kWheelPockets;
  }
  return cells;
}

std::string CellName(const MonitorCell& cell) {
  static constexpr std::array<const char*, 6> kEven = {"red",  "black", "odd",
                                                       "even", "low",   "high"};
  switch (cell.family) {
    case CellFamily::kPocket:
      return std::to_string(cell.index);
    case CellFamily::kEvenChance:
      return kEven[static_cast<size_t>(cell.index)];
    case CellFamily::kDozen:
      return "dozen " + std::to_string(cell.index + 1);
    case CellFamily::kColumn:
      return "column " + std::to_string(cell.index + 1);
    case CellFamily::kArc:
      break;
  }
  // Arcs are named by walking kWheelOrder from the first pocket, in the same wrapped order used to
  // build them.
  std::string name = "arc of " + std::to_string(cell.pockets) + ":";
  for (int k = 0; k < cell.pockets; ++k) {
    name += ' ';
    name += std::to_string(kWheelOrder[static_cast<size_t>((cell.index + k) % kWheelPockets)]);
  }
  return name;
}

}  // namespace tarvik
