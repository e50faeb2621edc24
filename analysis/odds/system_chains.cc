// The exact chains of system_chains.h, and the choice between a chain and
// random sessions. A chain first finds the system states a session can
// reach, breadth first, with what the table makes of each state's stake and
// where each outcome leads; then it carries the chance over them spin by
// spin.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/odds/bet_chains.h"
#include "analysis/odds/chain_search.h"
#include "analysis/odds/exact_risk.h"
#include "analysis/odds/state_table.h"
#include "analysis/odds/system_chains.h"

namespace tarvik {

namespace {

// The memory of an exact chain, by state and by balance cell, besides the
// search's table: a node and a chance now and next for ChanceOfLimit; a
// node, its row's place and its chain bookkeeping for OddsOfSession, with
// a chance now and next for every cell its row holds.
constexpr size_t kLimitBytesPerState = 24 + 2 * sizeof(double);
constexpr size_t kSessionBytesPerState = 24 + 2 * sizeof(int64_t) + 5 * sizeof(int64_t);
constexpr int64_t kBytesPerCell = 2 * sizeof(double);

// Every table here is in this order of outcomes.
constexpr std::array<Outcome, 3> kOutcomes = {Outcome::Won, Outcome::Lost, Outcome::Zero};
constexpr int kWon = 0, kLost = 1, kZero = 2;

std::array<double, 3> OutcomeChances(Wheel wheel) {
  static_assert(kRedPockets == kBlackPockets);  // so no chance depends on the side
  const double pockets = PocketCount(wheel);
  return {kRedPockets / pockets, kBlackPockets / pockets, ZeroPockets(wheel) / pockets};
}

// Tells a system's states apart as far as what follows from them: triangular
// by the level's distance from zero (the side changes no chance), oscar by
// its series' result and stake, labouchere by its line, the others by their
// counter. Numbers are written in seven-bit groups, zigzagged where they can
// be below 0, so that most take a byte. Written over `key`, whose room is
// kept from state to state.
void WriteStateKey(const BettingSystem& system, std::string& key) {
  key.clear();
  auto put_unsigned = [&key](uint64_t v) {
    do {
      key.push_back(static_cast<char>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
      v >>= 7;
    } while (v != 0);
  };
  auto put = [&](int64_t value) {
    put_unsigned((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
  };
  switch (system.kind()) {
    case SystemKind::kTriangular:
      put(std::abs(system.counter()));
      break;
    case SystemKind::kOscar:
      put(system.counter());
      put(system.oscar_stake());
      break;
    case SystemKind::kLabouchere:  // every number of a line is at least 1
      for (const int64_t number : system.line()) put_unsigned(static_cast<uint64_t>(number));
      break;
    default:
      put(system.counter());
      break;
  }
}

// The system in the state a key tells, on `side`; triangular at the level
// of that distance on the red side, which moves as the other side would.
BettingSystem SystemOfKey(SystemKind kind, BetSide side, std::string_view key) {
  size_t at = 0;
  auto get_unsigned = [&]() {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<uint8_t>(key[at++]);
      v |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return v;
    }
  };
  auto get = [&]() {
    const uint64_t v = get_unsigned();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  };
  switch (kind) {
    case SystemKind::kOscar: {
      const int64_t result = get();
      return BettingSystem::InState(kind, side, result, get(), {});
    }
    case SystemKind::kLabouchere: {
      std::vector<int64_t> line;
      while (at < key.size()) line.push_back(static_cast<int64_t>(get_unsigned()));
      return BettingSystem::InState(kind, side, 0, 1, std::move(line));
    }
    default:
      return BettingSystem::InState(kind, side, get(), 1, {});
  }
}

// One system state of a chain, kept small: a search may hold millions.
struct StateNode {
  static constexpr int32_t kAbsorbs = -1;
  int64_t stake = 0;                           // in money, as the table takes it
  std::array<int32_t, 3> next = {-1, -1, -1};  // by outcome; -1 where not followed
  // OddsOfSession: the lowest balance cell that can bet. kAbsorbs where the
  // chain stops: the limit is reached (ChanceOfLimit), or the table refuses
  // the stake at its limit whatever the balance (OddsOfSession).
  int32_t bet_from = 0;
  bool absorbs() const { return bet_from == kAbsorbs; }
};
static_assert(sizeof(StateNode) == 24);

// The states a search found, in order of depth (the fewest spins that reach
// them): by_depth[t] of them have depth at most t.
struct FoundStates {
  std::vector<StateNode> nodes;
  std::vector<size_t> by_depth;
  // How many states a spin at index t can reach: those of depth at most t.
  size_t AtDepth(int64_t t) const {
    return by_depth[std::min(static_cast<size_t>(t), by_depth.size() - 1)];
  }
};

// Finds the states reachable from `first`, breadth first, so that nodes come
// in order of depth. Each state of depth at most last_bet_depth is handed to
// classify(system, node), which fills in the node (PlaceBet may start the
// system over) and returns the outcomes to follow, a bit each; states below
// last_bet_depth are followed that way. The states wait for their turn as
// keys in the table, not as systems. Returns false past max_states, or once
// the search, with later_bytes_per_state for each state found (what the
// chain will add), holds more than max_bytes. Tells `progress` the depth reached,
// of last_bet_depth + 1.
template <class Classify>
bool ExploreStates(const BettingSystem& first, int64_t last_bet_depth, int64_t max_states,
                   size_t max_bytes, size_t later_bytes_per_state,
                   const std::array<double, 3>& chances, const ChainProgress& progress,
                   Classify&& classify, FoundStates& found) {
  std::vector<StateNode>& nodes = found.nodes;
  nodes.clear();
  found.by_depth.clear();
  max_states = std::min(max_states, StateTable::kMostStates);
  StateTable table;
  std::string key;
  auto intern = [&](const BettingSystem& system) {
    WriteStateKey(system, key);
    const StateTable::Found at = table.Intern(key);
    if (at.added) nodes.emplace_back();
    return at.index;
  };
  auto too_large = [&]() {
    return static_cast<int64_t>(nodes.size()) > max_states ||
           table.Bytes() + nodes.capacity() * sizeof(StateNode) +
                   nodes.size() * later_bytes_per_state >
               max_bytes;
  };
  const SystemKind kind = first.kind();
  const BetSide side = first.Side();
  intern(first);
  int64_t depth = 0;
  size_t depth_ends = 1;  // where the nodes of this depth end
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (i == depth_ends) {
      found.by_depth.push_back(depth_ends);
      ++depth;
      depth_ends = nodes.size();
      if (progress) progress(depth, last_bet_depth + 1);
    }
    if (too_large()) return false;
    if (depth > last_bet_depth) continue;
    BettingSystem system = SystemOfKey(kind, side, table.Key(static_cast<int32_t>(i)));
    StateNode node;
    const unsigned follow = classify(system, node);
    if (depth < last_bet_depth) {
      for (int o = 0; o < 3; ++o) {
        if ((follow >> o & 1) == 0 || chances[o] == 0) continue;
        BettingSystem after = system;
        after.Settle(kOutcomes[o]);
        node.next[o] = intern(after);
      }
    }
    nodes[i] = node;  // after intern, which may move the nodes
  }
  found.by_depth.push_back(nodes.size());
  return !too_large();
}

ChainFigure Exactly(double value) { return {value, 0.0, value, value}; }

// The live balances of a session under the rules, as cells of one step: a
// balance stays a multiple of every stake's common divisor.
struct BalanceCells {
  int64_t low = 0;   // the balance of cell 0
  int64_t step = 1;  // between cells
  int64_t count = 0;
  int64_t Balance(int64_t cell) const { return low + cell * step; }
};

// The largest stake the table takes, in money, when its limit caps every
// stake or ends the session before one above it; nothing otherwise.
std::optional<int64_t> LargestStake(const TableRules& rules) {
  if (!rules.table_limit || rules.at_limit == AtLimit::kNone) return std::nullopt;
  return *rules.table_limit;
}

// Where the stop-loss, take-profit and bankroll leave a session of `spins`
// spins alive, by AfterSpin itself. A side they leave open is closed by the
// largest stake the table takes: no balance after n spins is past n times
// it. Nothing when a side stays open.
std::optional<BalanceCells> LiveBalances(const TableRules& rules, int64_t spins) {
  auto ends = [&rules](int64_t balance) { return AfterSpin(rules, balance).has_value(); };
  // Beyond the reach of n stakes, a balance no session of n spins gets to.
  std::optional<int64_t> reach;
  if (const std::optional<int64_t> stake = LargestStake(rules)) {
    if (spins <= kFar / *stake) reach = std::max<int64_t>(spins, 0) * *stake;
  }
  std::optional<int64_t> high;
  if (ends(kFar)) high = FirstWhere(1, kFar, ends) - 1;
  if (reach) high = std::min(high.value_or(*reach), *reach);
  std::optional<int64_t> low;
  if (ends(-kFar)) low = FirstWhere(-kFar, -1, [&](int64_t b) { return !ends(b); });
  // PlaceBet refuses a bet that could take the balance below -bankroll.
  if (rules.bankroll) low = std::max(low.value_or(-*rules.bankroll), -*rules.bankroll);
  if (reach) low = std::max(low.value_or(-*reach), -*reach);
  if (!low || !high) return std::nullopt;
  BalanceCells cells;
  cells.step = rules.unit;
  if (rules.table_limit && rules.at_limit == AtLimit::kCap) {
    cells.step = std::gcd(cells.step, *rules.table_limit);
  }
  const int64_t step = cells.step;
  // The cells: multiples of step, inward from each bound.
  cells.low = *low >= 0 ? (*low + step - 1) / step * step : -(-*low / step * step);
  const int64_t top = *high >= 0 ? *high / step * step : -((-*high + step - 1) / step * step);
  cells.count = top >= cells.low ? (top - cells.low) / step + 1 : 0;
  return cells;
}

// The chance gathered as sessions end, and the balance they end with.
struct Tally {
  std::array<double, 5> ends{};
  double final_balance = 0;
  double turnover = 0;
};

// Sum of row[k] and of k row[k] for k in [from, to].
struct Moments {
  double mass = 0, weighted = 0;
};
Moments MomentsOf(const double* row, int64_t from, int64_t to) {
  Moments sums;
  for (int64_t k = from; k <= to; ++k) {
    sums.mass += row[k];
    sums.weighted += row[k] * static_cast<double>(k);
  }
  return sums;
}

// into[k] += p x from[k] for k in [0, count): the chain's one hot loop.
void AddScaled(double* __restrict into, const double* __restrict from, int64_t count, double p) {
  for (int64_t k = 0; k < count; ++k) into[k] += p * from[k];
}

// The session's states: each state's bet, the lowest cell that can place it,
// and the outcomes after which some cell stays alive. The states after the
// last spin are found too: the table's answer to their bet ends a session as
// well. Returns false past max_states.
bool ExploreSessionStates(SystemKind kind, BetSide side, const TableRules& rules,
                          const BalanceCells& cells, int64_t spins, int64_t max_states,
                          size_t max_bytes, const std::array<double, 3>& chances,
                          const ChainProgress& progress, FoundStates& states) {
  const int64_t width = cells.count;
  return ExploreStates(
      BettingSystem(kind, side), spins, max_states, max_bytes,
      kSessionBytesPerState - sizeof(StateNode), chances, progress,
      [&](BettingSystem& system, StateNode& node) -> unsigned {
        BettingSystem at_top = system;
        const TableBet bet = PlaceBet(rules, at_top, cells.Balance(width - 1));
        if (bet.ends == SessionEnd::kLimit) {
          node.bet_from = StateNode::kAbsorbs;
          return 0u;
        }
        if (bet.ends) {  // ruined at every live balance
          node.bet_from = width;
          return 0u;
        }
        system = at_top;  // as the table left it: started over at a reset
        node.stake = bet.stake;
        node.bet_from = static_cast<int32_t>(FirstWhere(0, width - 1, [&](int64_t cell) {
          BettingSystem copy = system;
          return !PlaceBet(rules, copy, cells.Balance(cell)).ends.has_value();
        }));
        const int64_t shift = bet.stake % cells.step == 0 ? bet.stake / cells.step : width;
        unsigned follow = 0;
        if (node.bet_from + shift <= width - 1) follow |= 1u << kWon;
        if (shift <= width - 1) follow |= 1u << kLost | 1u << kZero;
        return follow;
      },
      states);
}

// Where each state's row of balance cells lies in one buffer: the cells a
// row can hold are its start, and where the bets of other states can move a
// chance into it.
struct RowLayout {
  std::vector<int64_t> low;    // by state: the cell of its row's first entry
  std::vector<int64_t> start;  // by state: where its row begins; back() is the size
  int64_t held() const { return start.back(); }
};

RowLayout LayOutRows(const std::vector<StateNode>& nodes, const BalanceCells& cells,
                     int64_t start_cell) {
  const int64_t width = cells.count;
  RowLayout rows;
  rows.low.assign(nodes.size(), width);
  std::vector<int64_t> high(nodes.size(), -1);
  rows.low[0] = high[0] = start_cell;
  for (const StateNode& node : nodes) {
    if (node.absorbs() || node.bet_from >= width) continue;
    const int64_t shift = node.stake / cells.step;
    for (int o = 0; o < 3; ++o) {
      const int32_t j = node.next[o];
      if (j < 0) continue;
      const int64_t d = o == kWon ? shift : -shift;
      rows.low[j] = std::min(rows.low[j], std::max<int64_t>(node.bet_from + d, 0));
      high[j] = std::max(high[j], std::min<int64_t>(width - 1 + d, width - 1));
    }
  }
  rows.start.assign(nodes.size() + 1, 0);
  for (size_t i = 0; i < nodes.size(); ++i) {
    rows.start[i + 1] = rows.start[i] + std::max<int64_t>(high[i] - rows.low[i] + 1, 0);
  }
  return rows;
}

// The chance of a session over (state, balance cell), carried spin by spin
// and gathered into a Tally as sessions end. Holds a reference to the
// nodes, which must outlive it.
class SessionChain {
 public:
  SessionChain(const TableRules& rules, const BalanceCells& cells,
               const std::array<double, 3>& chances, const std::vector<StateNode>& nodes,
               const RowLayout& rows, int64_t start_cell)
      : cells_(cells),
        width_(cells.count),
        chances_(chances),
        nodes_(nodes),
        row_offset_(nodes.size()),
        end_below_(AfterSpin(rules, cells.Balance(-1))),
        end_above_(AfterSpin(rules, cells.Balance(cells.count))),
        mass_(rows.held(), 0.0),
        next_(rows.held(), 0.0),
        from_(nodes.size(), 0),
        to_(nodes.size(), -1),
        next_from_(nodes.size(), cells.count),
        next_to_(nodes.size(), -1) {
    for (size_t i = 0; i < nodes.size(); ++i) row_offset_[i] = rows.start[i] - rows.low[i];
    from_[0] = to_[0] = start_cell;
    RowOf(mass_, 0)[start_cell] = 1.0;
  }

  // One spin for the first `active` states (those a spin this far can
  // reach), the next spin's `next_active`; false once no chance is left.
  bool Spin(size_t active, size_t next_active) {
    // Most rows are empty, and are passed over here.
    const int64_t* from = from_.data();
    const int64_t* to = to_.data();
    for (size_t i = 0; i < active; ++i) {
      if (from[i] <= to[i]) CarryRow(i);
    }
    const bool any = TrimNextRows(next_active);
    mass_.swap(next_);
    return any;
  }

  // After the last spin, the table's answer to the next bet: the session
  // ends ruined or at the limit, or with its results used up.
  void EndAfterLastSpin(size_t active) {
    for (size_t i = 0; i < active; ++i) {
      const int64_t a = from_[i], z = to_[i];
      if (a > z) continue;
      const double* row = RowOf(mass_, i);
      const StateNode& node = nodes_[i];
      const int64_t ruined_to = node.absorbs() ? z : std::min<int64_t>(z, node.bet_from - 1);
      if (a <= ruined_to) {
        EndWith(node.absorbs() ? SessionEnd::kLimit : SessionEnd::kRuined, row, a, ruined_to);
      }
      if (ruined_to + 1 <= z) EndWith(std::nullopt, row, std::max(a, ruined_to + 1), z);
    }
  }

  const Tally& tally() const { return tally_; }

 private:
  // The row of state i, indexed by cell.
  double* RowOf(std::vector<double>& buffer, size_t i) const {
    return buffer.data() + row_offset_[i];
  }

  double BalanceSum(const Moments& sums) const {
    return static_cast<double>(cells_.low) * sums.mass +
           static_cast<double>(cells_.step) * sums.weighted;
  }

  void End(std::optional<SessionEnd> end, double chance, double balance_sum) {
    tally_.ends[static_cast<size_t>(end.value_or(SessionEnd::kResultsUsedUp))] += chance;
    tally_.final_balance += balance_sum;
  }

  // The sessions of cells [from, to] end, at the balance they hold.
  void EndWith(std::optional<SessionEnd> end, const double* row, int64_t from, int64_t to) {
    const Moments sums = MomentsOf(row, from, to);
    End(end, sums.mass, BalanceSum(sums));
  }

  // The sessions of cells [from, to] end with chance p, after a bet that
  // changed their balance by `change`.
  void EndAfterBet(std::optional<SessionEnd> end, double p, double change, const double* row,
                   int64_t from, int64_t to) {
    const Moments sums = MomentsOf(row, from, to);
    End(end, p * sums.mass, p * (BalanceSum(sums) + change * sums.mass));
  }

  // Moves the chance of state i's row on by one spin, ending the sessions
  // the table or a rule stops, and clears the row for its next use.
  // The row must hold a chance (from_[i] <= to_[i]). Kept out of Spin's
  // loop, which passes over many empty rows: inlined, it left that loop's
  // counter on the stack and ran 5 % more instructions on dalembert.
  [[gnu::noinline]] void CarryRow(size_t i) {
    const int64_t a = from_[i];
    int64_t z = to_[i];
    double* row = RowOf(mass_, i);
    const StateNode& node = nodes_[i];
    if (node.absorbs()) {
      EndWith(SessionEnd::kLimit, row, a, z);
    } else {
      const int64_t ruined_to = std::min<int64_t>(z, node.bet_from - 1);
      if (a <= ruined_to) EndWith(SessionEnd::kRuined, row, a, ruined_to);
      const int64_t u = std::max<int64_t>(a, node.bet_from);
      if (u <= z) {
        Bet(node, row, u, z);
        z = u - 1;
      }
    }
    std::fill(row + a, row + z + 1, 0.0);
    from_[i] = width_;
    to_[i] = -1;
  }

  // The cells [u, z] of a row place the node's bet: each outcome moves
  // their chance to the next state's row, or ends the sessions that leave
  // the live balances. The row is cleared there, its chance added to the
  // turnover.
  void Bet(const StateNode& node, double* row, int64_t u, int64_t z) {
    const int64_t shift = node.stake % cells_.step == 0 ? node.stake / cells_.step : width_;
    const double stake = static_cast<double>(node.stake);
    // A lost bet and a zero move alike but for triangular.
    const bool merged = node.next[kLost] == node.next[kZero];
    for (int o = 0; o < 3; ++o) {
      double p = chances_[o];
      if (p == 0 || (merged && o == kZero)) continue;
      if (merged && o == kLost) p += chances_[kZero];
      const int64_t d = o == kWon ? shift : -shift;
      const double change = o == kWon ? stake : -stake;
      // Cells that stay alive, and those that leave below and above.
      const int64_t in_from = std::max(u, -d), in_to = std::min(z, width_ - 1 - d);
      if (in_from <= in_to) {
        const int32_t j = node.next[o];
        AddScaled(RowOf(next_, j) + in_from + d, row + in_from, in_to - in_from + 1, p);
        next_from_[j] = std::min(next_from_[j], in_from + d);
        next_to_[j] = std::max(next_to_[j], in_to + d);
      }
      const int64_t below_to = std::min(z, -d - 1);
      if (u <= below_to) EndAfterBet(end_below_, p, change, row, u, below_to);
      const int64_t above_from = std::max(u, width_ - d);
      if (above_from <= z) EndAfterBet(end_above_, p, change, row, above_from, z);
    }
    // The chance that bet, gathered as the row is cleared for its next use.
    double betting = 0;
    for (int64_t k = u; k <= z; ++k) {
      betting += row[k];
      row[k] = 0;
    }
    tally_.turnover += betting * stake;
  }

  // Drops what is negligible at the ends of the first `count` rows of the
  // next spin, where the chance thins out, and trims each row to the cells
  // that hold a chance. (A cell inside may hold a smaller chance; it costs
  // time, not accuracy.) Returns whether any chance is left.
  bool TrimNextRows(size_t count) {
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
      int64_t a = next_from_[i], z = next_to_[i];
      next_from_[i] = width_;
      next_to_[i] = -1;
      if (a > z) continue;
      double* row = RowOf(next_, i);
      for (; a <= z && row[a] < kNegligible; ++a) row[a] = 0;
      for (; z >= a && row[z] < kNegligible; --z) row[z] = 0;
      from_[i] = a;
      to_[i] = z;
      any |= a <= z;
    }
    return any;
  }

  const BalanceCells cells_;
  const int64_t width_;
  const std::array<double, 3> chances_;
  const std::vector<StateNode>& nodes_;
  std::vector<int64_t> row_offset_;  // by state: RowOf's offset into a buffer
  // How a session that leaves the live balances below or above ends.
  const std::optional<SessionEnd> end_below_, end_above_;
  std::vector<double> mass_, next_;  // the chance now and after this spin, by row
  // The cells of each row that may hold a chance now and after this spin.
  std::vector<int64_t> from_, to_, next_from_, next_to_;
  Tally tally_;
};

SessionOdds ExactOdds(const Tally& tally, int64_t held) {
  SessionOdds odds;
  for (size_t e = 0; e < odds.ends.size(); ++e) {
    odds.ends[e] = Exactly(std::min(tally.ends[e], 1.0));
  }
  odds.final_balance = Exactly(tally.final_balance);
  odds.turnover = Exactly(tally.turnover);
  odds.states = held;
  return odds;
}

// A counter system's chain to the limit moves as the exact risk's walk
// (analysis/odds/exact_risk.h) does, or slower: a loss or a zero raises the
// counter by at most one, a win lowers it by at least one but at its lowest.
// Where every state's moves show that, the counter at which the first state
// stakes at the limit; the chain can stop once no chance large enough to
// keep can climb there (ClimbSurelyDropped). Nothing where a move does not
// (paroli climbs on a win) or no state reaches the limit.
std::optional<int64_t> ClimbToTheLimit(const std::vector<StateNode>& nodes,
                                       const std::vector<int64_t>& heights) {
  if (heights.size() != nodes.size() || nodes.empty()) return std::nullopt;
  const int64_t lowest = *std::min_element(heights.begin(), heights.end());
  std::optional<int64_t> target;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const StateNode& node = nodes[i];
    const int64_t h = heights[i];
    if (node.absorbs()) {
      target = std::min(target.value_or(h), h);
      continue;
    }
    for (int o = 0; o < 3; ++o) {
      const int32_t j = node.next[o];
      if (j < 0) continue;
      const int64_t after = heights[static_cast<size_t>(j)];
      const bool moves_so =
          o == kWon ? after <= h - 1 || (after == h && h == lowest) : after <= h + 1;
      if (!moves_so) return std::nullopt;
    }
  }
  return target;
}

// Slack for rounding, a move: a state takes in at most a few dozen chances
// a move in these chains (martingale's first stake, from every counter).
constexpr double kLogSlackPerMove = 1e-13;

// Whether no chance held now (the first `active` states) can bring a chance
// large enough to keep to the counter `target` in `moves` moves.
bool LimitOutOfReach(const std::vector<double>& mass, size_t active,
                     const std::vector<int64_t>& heights, int64_t target,
                     const std::array<double, 3>& chances, int64_t moves, int64_t all_moves) {
  int64_t highest = -1;
  bool any = false;
  for (size_t i = 0; i < active; ++i) {
    if (mass[i] < kNegligible) continue;
    highest = any ? std::max(highest, heights[i]) : heights[i];
    any = true;
  }
  if (!any) return true;
  return highest < target &&
         ClimbSurelyDropped(target - highest, moves, all_moves, kLogSlackPerMove, 0.0,
                            chances[kLost] + chances[kZero], chances[kWon]);
}

// The climb from a counter system's first stake to its first stake at the
// limit, played plainly: losses in a row raise the counter one at a time,
// and the first counter they reach at the limit is the lowest that stakes
// there, when every counter below it moves as ClimbToTheLimit asks (each is
// checked on the way; a climb past a counter would have to pass it). At
// most `most`: a limit further up is further than `most` losses. Nothing
// where a move does not check out.
std::optional<int64_t> ClimbFromTheStart(SystemKind kind, BetSide side, const TableRules& plain,
                                         int64_t limit, int64_t most) {
  if (!IsCounterSystem(kind)) return std::nullopt;
  BettingSystem system(kind, side);
  const int64_t lowest = std::abs(system.counter());
  auto height_after = [](BettingSystem copy, Outcome outcome) {
    copy.Settle(outcome);
    return std::abs(copy.counter());
  };
  for (int64_t climb = 0; climb < most; ++climb) {
    BettingSystem copy = system;
    if (PlaceBet(plain, copy, 0).stake >= limit) return climb;
    const int64_t h = lowest + climb;
    if (std::abs(system.counter()) != h) return std::nullopt;
    const int64_t won = height_after(system, Outcome::Won);
    if (won < lowest || (won > h - 1 && !(won == h && h == lowest))) return std::nullopt;
    const int64_t zero = height_after(system, Outcome::Zero);
    if (zero < lowest || zero > h + 1) return std::nullopt;
    system.Settle(Outcome::Lost);
  }
  return most;
}

}  // namespace

bool BalanceIsBounded(const TableRules& rules) {
  return LargestStake(rules) || ((rules.bankroll || rules.stop_loss) && rules.take_profit);
}

std::optional<LimitChance> ChanceOfLimitByStates(SystemKind kind, BetSide side,
                                                 const TableRules& rules, Wheel wheel,
                                                 int64_t spins, int64_t max_system_states,
                                                 const ChainProgress& progress, int64_t max_bytes) {
  const int64_t limit = rules.table_limit.value_or(1);
  LimitChance result;
  if (spins <= 0) {
    result.chance = Exactly(0.0);
    return result;
  }
  // Played plainly: the unit alone of the table's rules.
  TableRules plain;
  plain.unit = rules.unit;
  const std::array<double, 3> chances = OutcomeChances(wheel);
  // A limit that no chance the chain keeps can climb to in the spins given
  // is answered before any search: exactly 0, as the chain would give.
  const std::optional<int64_t> climb =
      ClimbFromTheStart(kind, side, plain, limit, std::min<int64_t>(spins, int64_t{1} << 40));
  if (climb && ClimbSurelyDropped(*climb, spins - 1, spins, kLogSlackPerMove, 0.0,
                                  chances[kLost] + chances[kZero], chances[kWon])) {
    result.chance = Exactly(0.0);
    result.states = *climb;
    return result;
  }
  // A counter system's counter, by state, for the early stop below.
  std::vector<int64_t> heights;
  const bool counter = IsCounterSystem(kind);
  FoundStates states;
  const int64_t max_states =
      std::min(max_system_states, max_bytes / static_cast<int64_t>(kLimitBytesPerState));
  const bool found = ExploreStates(
      BettingSystem(kind, side), spins - 1, max_states,
      static_cast<size_t>(std::max<int64_t>(max_bytes, 0)), kLimitBytesPerState - sizeof(StateNode),
      chances, progress,
      [&](BettingSystem& system, StateNode& node) -> unsigned {
        if (counter) heights.push_back(std::abs(system.counter()));
        node.stake = PlaceBet(plain, system, 0).stake;
        if (node.stake < limit) return 7u;
        node.bet_from = StateNode::kAbsorbs;
        return 0u;
      },
      states);
  if (!found) return std::nullopt;

  const std::vector<StateNode>& nodes = states.nodes;
  result.states = static_cast<int64_t>(nodes.size());
  const std::optional<int64_t> target = ClimbToTheLimit(nodes, heights);
  if (!target && std::none_of(nodes.begin(), nodes.end(),
                              [](const StateNode& node) { return node.absorbs(); })) {
    result.chance = Exactly(0.0);  // no state reached stakes at the limit
    return result;
  }
  std::vector<double> mass(nodes.size(), 0.0), next(nodes.size(), 0.0);
  mass[0] = 1.0;
  double reached = 0.0;
  for (int64_t t = 0; t < spins; ++t) {
    if (t % kSpinsBetweenReports == 0) {
      if (progress) progress(t, spins);
      if (target && LimitOutOfReach(mass, states.AtDepth(t), heights, *target, chances,
                                    spins - 1 - t, spins)) {
        break;  // what the rest of the walk would add is exactly 0
      }
    }
    const size_t active = states.AtDepth(t);
    const bool last = t == spins - 1;
    // The chance a spin moves on, negligible chances dropped as they are
    // read: once a spin finds none, no later one can.
    bool any = false;
    for (size_t i = 0; i < active; ++i) {
      const double m = mass[i];
      if (m == 0) continue;
      mass[i] = 0;
      if (m < kNegligible) continue;
      any = true;
      const StateNode& node = nodes[i];
      if (node.absorbs()) {
        reached += m;
        continue;
      }
      if (last) continue;
      for (int o = 0; o < 3; ++o) {
        if (node.next[o] >= 0) next[node.next[o]] += chances[o] * m;
      }
    }
    if (last || !any) break;
    mass.swap(next);
  }
  result.chance = Exactly(std::min(reached, 1.0));
  return result;
}

LimitChance ChanceOfLimit(SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel,
                          int64_t spins, const ChainOptions& options,
                          const std::optional<SpinBets>& bets) {
  if (bets) {
    if (options.max_system_states > 0) {
      if (auto exact = BetChanceOfLimitByStates(kind, side, rules, wheel, spins, *bets,
                                                options.max_system_states, options.max_bytes,
                                                options.progress)) {
        return *exact;
      }
    }
    return ChanceOfLimitBySessions(kind, side, rules, wheel, spins, options.sessions, options.seed,
                                   options.estimate_progress, bets);
  }
  if (kind == SystemKind::kTriangular && options.max_system_states > 0) {
    // The one chain the risk has always been reported from, so both agree
    // to the last digit; its states are the distances below the limit.
    const int64_t limit = rules.table_limit.value_or(1);
    const int64_t in_units = limit <= 0 ? limit : (limit + rules.unit - 1) / rules.unit;
    LimitChance result;
    result.chance = Exactly(ChanceOfStakeAtLeast(wheel, spins, in_units, options.progress));
    result.states = LevelForStake(in_units);
    return result;
  }
  if (options.max_system_states > 0) {
    if (auto exact =
            ChanceOfLimitByStates(kind, side, rules, wheel, spins, options.max_system_states,
                                  options.progress, options.max_bytes)) {
      return *exact;
    }
  }
  return ChanceOfLimitBySessions(kind, side, rules, wheel, spins, options.sessions, options.seed,
                                 options.estimate_progress);
}

std::optional<SessionOdds> OddsOfSessionByStates(SystemKind kind, BetSide side,
                                                 const TableRules& rules, Wheel wheel,
                                                 int64_t spins, const ChainOptions& options,
                                                 const std::optional<SpinBets>& bets) {
  if (bets) return BetOddsOfSessionByStates(kind, side, rules, wheel, spins, *bets, options);
  const std::optional<BalanceCells> live = LiveBalances(rules, spins);
  if (!live || live->count <= 0 || live->count > options.max_chain_states ||
      live->count > std::numeric_limits<int32_t>::max() - 1) {
    return std::nullopt;
  }
  const BalanceCells cells = *live;
  // No spin: the table's answer to the first bet alone.
  spins = std::max<int64_t>(spins, 0);
  const std::array<double, 3> chances = OutcomeChances(wheel);
  // Every state costs its node, row and chain bookkeeping; decided before
  // the search, so that a bound past the memory is not searched to.
  const int64_t max_bytes = std::max<int64_t>(options.max_bytes, 0);
  const int64_t max_states =
      std::min(options.max_system_states, max_bytes / static_cast<int64_t>(kSessionBytesPerState));
  FoundStates states;
  if (!ExploreSessionStates(kind, side, rules, cells, spins, max_states,
                            static_cast<size_t>(max_bytes), chances, options.progress, states)) {
    return std::nullopt;
  }
  const std::vector<StateNode>& nodes = states.nodes;
  const int64_t start_cell = (0 - cells.low) / cells.step;
  const RowLayout rows = LayOutRows(nodes, cells, start_cell);
  const auto state_bytes = static_cast<int64_t>(nodes.size() * kSessionBytesPerState);
  if (rows.held() > options.max_chain_states ||
      rows.held() > (max_bytes - state_bytes) / kBytesPerCell) {
    return std::nullopt;
  }

  SessionChain chain(rules, cells, chances, nodes, rows, start_cell);
  for (int64_t t = 0; t < spins; ++t) {
    if (options.progress && t % kSpinsBetweenReports == 0) options.progress(t, spins);
    if (!chain.Spin(states.AtDepth(t), states.AtDepth(t + 1))) break;
  }
  chain.EndAfterLastSpin(states.AtDepth(spins));
  return ExactOdds(chain.tally(), rows.held());
}

SessionOdds OddsOfSession(SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel,
                          int64_t spins, const ChainOptions& options,
                          const std::optional<SpinBets>& bets) {
  if (options.max_system_states > 0 && options.max_chain_states > 0) {
    if (auto exact = OddsOfSessionByStates(kind, side, rules, wheel, spins, options, bets)) {
      return *exact;
    }
  }
  return OddsOfSessionBySessions(kind, side, rules, wheel, spins, options.sessions, options.seed,
                                 options.estimate_progress, bets);
}

}  // namespace tarvik
