// The exact chains of system_chains.h, and the choice between a chain and
// random sessions. A chain first finds the system states a session can
// reach, breadth first, with what the table makes of each state's stake and
// where each outcome leads; then it carries the chance over them spin by
// spin.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/exact_risk.h"
#include "analysis/system_chains.h"

namespace tarvik {

namespace {

// Far from the start the chance falls below the smallest normal double,
// where arithmetic on subnormal numbers runs up to a hundred times slower.
// Chance this small is dropped (see the header).
constexpr double kNegligible = 1e-295;

// How often a chain tells its progress, in spins.
constexpr int64_t kSpinsBetweenReports = 1024;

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
// counter. Numbers are written in seven-bit groups, so that short keys stay
// inside the string.
std::string StateKey(const BettingSystem& system) {
  std::string key;
  auto put = [&key](int64_t value) {
    uint64_t v = (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
    do {
      key.push_back(static_cast<char>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
      v >>= 7;
    } while (v != 0);
  };
  switch (system.kind()) {
    case SystemKind::kTriangular:
      put(std::abs(system.counter()));
      break;
    case SystemKind::kOscar:
      put(system.counter());
      put(system.oscar_stake());
      break;
    case SystemKind::kLabouchere:
      for (const int64_t number : system.line()) put(number);
      break;
    default:
      put(system.counter());
      break;
  }
  return key;
}

// One system state of a chain.
struct StateNode {
  int64_t depth = 0;  // the fewest spins that reach it
  // The chain stops here: the limit is reached (ChanceOfLimit), or the table
  // refuses the stake at its limit whatever the balance (OddsOfSession).
  bool absorbs = false;
  int64_t stake = 0;     // in money, as the table takes it
  int64_t bet_from = 0;  // OddsOfSession: the lowest balance cell that can bet
  std::array<int32_t, 3> next = {-1, -1, -1};  // by outcome; -1 where not followed
};

// Finds the states reachable from `first`, breadth first, so that nodes come
// in order of depth. Each state of depth at most last_bet_depth is handed to
// classify(system, node), which fills in the node (PlaceBet may start the
// system over) and returns the outcomes to follow, a bit each; states below
// last_bet_depth are followed that way. Returns false past max_states.
template <class Classify>
bool ExploreStates(const BettingSystem& first, int64_t last_bet_depth, int64_t max_states,
                   const std::array<double, 3>& chances, Classify&& classify,
                   std::vector<StateNode>& nodes) {
  std::unordered_map<std::string, int32_t> index;
  std::deque<BettingSystem> pending;  // found, not yet classified, in order
  nodes.clear();
  auto intern = [&](const BettingSystem& system, int64_t depth) {
    const auto [at, added] =
        index.try_emplace(StateKey(system), static_cast<int32_t>(nodes.size()));
    if (added) {
      nodes.push_back(StateNode{.depth = depth});
      pending.push_back(system);
    }
    return at->second;
  };
  intern(first, 0);
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (static_cast<int64_t>(nodes.size()) > max_states) return false;
    BettingSystem system = std::move(pending.front());
    pending.pop_front();
    if (nodes[i].depth > last_bet_depth) continue;
    const unsigned follow = classify(system, nodes[i]);
    if (nodes[i].depth == last_bet_depth) continue;
    for (int o = 0; o < 3; ++o) {
      if ((follow >> o & 1) == 0 || chances[o] == 0) continue;
      BettingSystem after = system;
      after.Settle(kOutcomes[o]);
      const int32_t j = intern(after, nodes[i].depth + 1);
      nodes[i].next[o] = j;
    }
  }
  return static_cast<int64_t>(nodes.size()) <= max_states;
}

// by_depth[t]: how many nodes have depth at most t, for t < spins; nodes
// come in order of depth.
std::vector<size_t> CountByDepth(const std::vector<StateNode>& nodes, int64_t spins) {
  std::vector<size_t> by_depth(static_cast<size_t>(std::max<int64_t>(spins, 0)));
  size_t i = 0;
  for (size_t t = 0; t < by_depth.size(); ++t) {
    while (i < nodes.size() && nodes[i].depth <= static_cast<int64_t>(t)) ++i;
    by_depth[t] = i;
  }
  return by_depth;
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

constexpr int64_t kFar = int64_t{1} << 61;

// The first b in [from, to] where holds(b) turns true, holds being false and
// then true along the range; to + 1 if never.
template <class Holds>
int64_t FirstWhere(int64_t from, int64_t to, Holds&& holds) {
  int64_t low = from, high = to + 1;
  while (low < high) {
    const int64_t middle = low + (high - low) / 2;
    if (holds(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// Where the stop-loss, take-profit and bankroll leave a session alive, by
// AfterSpin itself; nothing when a side is open.
std::optional<BalanceCells> LiveBalances(const TableRules& rules) {
  auto ends = [&rules](int64_t balance) { return AfterSpin(rules, balance).has_value(); };
  if (!ends(kFar)) return std::nullopt;
  const int64_t high = FirstWhere(1, kFar, ends) - 1;
  std::optional<int64_t> low;
  if (ends(-kFar)) low = FirstWhere(-kFar, -1, [&](int64_t b) { return !ends(b); });
  // PlaceBet refuses a bet that could take the balance below -bankroll.
  if (rules.bankroll) low = std::max(low.value_or(-*rules.bankroll), -*rules.bankroll);
  if (!low) return std::nullopt;
  BalanceCells cells;
  cells.step = rules.unit;
  if (rules.table_limit && rules.at_limit == AtLimit::kCap) {
    cells.step = std::gcd(cells.step, *rules.table_limit);
  }
  const int64_t step = cells.step;
  // The cells: multiples of step, inward from each bound.
  cells.low = *low >= 0 ? (*low + step - 1) / step * step : -(-*low / step * step);
  const int64_t top = high >= 0 ? high / step * step : -((-high + step - 1) / step * step);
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

}  // namespace

bool BalanceIsBounded(const TableRules& rules) {
  return (rules.bankroll || rules.stop_loss) && rules.take_profit;
}

std::optional<LimitChance> ChanceOfLimitByStates(SystemKind kind, BetSide side,
                                                 const TableRules& rules, Wheel wheel,
                                                 int64_t spins, int64_t max_system_states,
                                                 const ChainProgress& progress) {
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
  std::vector<StateNode> nodes;
  const bool found = ExploreStates(
      BettingSystem(kind, side), spins - 1, max_system_states, chances,
      [&](BettingSystem& system, StateNode& node) -> unsigned {
        node.stake = PlaceBet(plain, system, 0).stake;
        node.absorbs = node.stake >= limit;
        return node.absorbs ? 0u : 7u;
      },
      nodes);
  if (!found) return std::nullopt;

  const std::vector<size_t> by_depth = CountByDepth(nodes, spins);
  std::vector<double> mass(nodes.size(), 0.0), next(nodes.size(), 0.0);
  mass[0] = 1.0;
  double reached = 0.0;
  for (int64_t t = 0; t < spins; ++t) {
    if (progress && t % kSpinsBetweenReports == 0) progress(t, spins);
    const size_t active = by_depth[t];
    const bool last = t == spins - 1;
    for (size_t i = 0; i < active; ++i) {
      const double m = mass[i];
      if (m == 0) continue;
      mass[i] = 0;
      const StateNode& node = nodes[i];
      if (node.absorbs) {
        reached += m;
        continue;
      }
      if (last) continue;
      for (int o = 0; o < 3; ++o) {
        if (node.next[o] >= 0) next[node.next[o]] += chances[o] * m;
      }
    }
    if (last) break;
    bool any = false;
    for (size_t i = 0, reach = by_depth[t + 1]; i < reach; ++i) {
      if (next[i] < kNegligible) next[i] = 0;
      any |= next[i] != 0;
    }
    mass.swap(next);
    if (!any) break;
  }
  result.chance = Exactly(std::min(reached, 1.0));
  result.states = static_cast<int64_t>(nodes.size());
  return result;
}

LimitChance ChanceOfLimit(SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel,
                          int64_t spins, const ChainOptions& options) {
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
    if (auto exact = ChanceOfLimitByStates(kind, side, rules, wheel, spins,
                                           options.max_system_states, options.progress)) {
      return *exact;
    }
  }
  return ChanceOfLimitBySessions(kind, side, rules, wheel, spins, options.sessions, options.seed,
                                 options.estimate_progress);
}

std::optional<SessionOdds> OddsOfSessionByStates(SystemKind kind, BetSide side,
                                                 const TableRules& rules, Wheel wheel,
                                                 int64_t spins, const ChainOptions& options) {
  const std::optional<BalanceCells> live = LiveBalances(rules);
  if (!live || live->count <= 0 || live->count > options.max_chain_states) return std::nullopt;
  const BalanceCells cells = *live;
  const int64_t width = cells.count;
  SessionOdds odds;
  // No spin: the table's answer to the first bet alone.
  spins = std::max<int64_t>(spins, 0);
  const std::array<double, 3> chances = OutcomeChances(wheel);

  // Each state's bet, the lowest cell that can place it, and the outcomes
  // after which some cell stays alive. The states after the last spin are
  // found too: the table's answer to their bet ends a session as well.
  std::vector<StateNode> nodes;
  const bool found = ExploreStates(
      BettingSystem(kind, side), spins, options.max_system_states, chances,
      [&](BettingSystem& system, StateNode& node) -> unsigned {
        BettingSystem at_top = system;
        const TableBet bet = PlaceBet(rules, at_top, cells.Balance(width - 1));
        if (bet.ends == SessionEnd::kLimit) {
          node.absorbs = true;
          return 0u;
        }
        if (bet.ends) {  // ruined at every live balance
          node.bet_from = width;
          return 0u;
        }
        system = at_top;  // as the table left it: started over at a reset
        node.stake = bet.stake;
        node.bet_from = FirstWhere(0, width - 1, [&](int64_t cell) {
          BettingSystem copy = system;
          return !PlaceBet(rules, copy, cells.Balance(cell)).ends.has_value();
        });
        const int64_t shift = bet.stake % cells.step == 0 ? bet.stake / cells.step : width;
        unsigned follow = 0;
        if (node.bet_from + shift <= width - 1) follow |= 1u << kWon;
        if (shift <= width - 1) follow |= 1u << kLost | 1u << kZero;
        return follow;
      },
      nodes);
  if (!found) return std::nullopt;

  // The cells each state's row can hold: its start, and where the bets of
  // other states can move a chance into it.
  const int64_t start_cell = (0 - cells.low) / cells.step;
  std::vector<int64_t> row_low(nodes.size(), width), row_high(nodes.size(), -1);
  row_low[0] = row_high[0] = start_cell;
  for (const StateNode& node : nodes) {
    if (node.absorbs || node.bet_from >= width) continue;
    const int64_t shift = node.stake / cells.step;
    for (int o = 0; o < 3; ++o) {
      const int32_t j = node.next[o];
      if (j < 0) continue;
      const int64_t d = o == kWon ? shift : -shift;
      row_low[j] = std::min(row_low[j], std::max<int64_t>(node.bet_from + d, 0));
      row_high[j] = std::max(row_high[j], std::min<int64_t>(width - 1 + d, width - 1));
    }
  }
  std::vector<int64_t> row_start(nodes.size() + 1, 0);
  for (size_t i = 0; i < nodes.size(); ++i) {
    row_start[i + 1] = row_start[i] + std::max<int64_t>(row_high[i] - row_low[i] + 1, 0);
  }
  const int64_t held = row_start.back();
  if (held > options.max_chain_states) return std::nullopt;

  const std::optional<SessionEnd> end_below = AfterSpin(rules, cells.Balance(-1));
  const std::optional<SessionEnd> end_above = AfterSpin(rules, cells.Balance(width));
  std::vector<double> mass(held, 0.0), next(held, 0.0);
  // The row of state i, indexed by cell.
  auto row_of = [&](std::vector<double>& buffer, size_t i) {
    return buffer.data() + row_start[i] - row_low[i];
  };
  // The cells of each row that may hold a chance now and after this spin.
  std::vector<int64_t> from(nodes.size(), 0), to(nodes.size(), -1);
  std::vector<int64_t> next_from(nodes.size(), width), next_to(nodes.size(), -1);
  from[0] = to[0] = start_cell;
  row_of(mass, 0)[start_cell] = 1.0;

  Tally tally;
  auto end_with = [&](std::optional<SessionEnd> end, double chance, double balance_sum) {
    tally.ends[static_cast<size_t>(end.value_or(SessionEnd::kResultsUsedUp))] += chance;
    tally.final_balance += balance_sum;
  };
  auto balance_sum = [&](const Moments& sums) {
    return static_cast<double>(cells.low) * sums.mass +
           static_cast<double>(cells.step) * sums.weighted;
  };
  const std::vector<size_t> by_depth = CountByDepth(nodes, spins + 1);
  for (int64_t t = 0; t < spins; ++t) {
    if (options.progress && t % kSpinsBetweenReports == 0) options.progress(t, spins);
    bool any = false;
    for (size_t i = 0; i < by_depth[t]; ++i) {
      const int64_t a = from[i];
      int64_t z = to[i];
      if (a > z) continue;
      double* row = row_of(mass, i);
      const StateNode& node = nodes[i];
      if (node.absorbs) {
        const Moments sums = MomentsOf(row, a, z);
        end_with(SessionEnd::kLimit, sums.mass, balance_sum(sums));
      } else {
        const int64_t ruined_to = std::min(z, node.bet_from - 1);
        if (a <= ruined_to) {
          const Moments sums = MomentsOf(row, a, ruined_to);
          end_with(SessionEnd::kRuined, sums.mass, balance_sum(sums));
        }
        const int64_t u = std::max(a, node.bet_from);
        if (u <= z) {
          const int64_t shift = node.stake % cells.step == 0 ? node.stake / cells.step : width;
          const double stake = static_cast<double>(node.stake);
          // A lost bet and a zero move alike but for triangular.
          const bool merged = node.next[kLost] == node.next[kZero];
          for (int o = 0; o < 3; ++o) {
            double p = chances[o];
            if (p == 0 || (merged && o == kZero)) continue;
            if (merged && o == kLost) p += chances[kZero];
            const int64_t d = o == kWon ? shift : -shift;
            const double change = o == kWon ? stake : -stake;
            // Cells that stay alive, and those that leave below and above.
            const int64_t in_from = std::max(u, -d), in_to = std::min(z, width - 1 - d);
            if (in_from <= in_to) {
              const int32_t j = node.next[o];
              AddScaled(row_of(next, j) + in_from + d, row + in_from, in_to - in_from + 1, p);
              next_from[j] = std::min(next_from[j], in_from + d);
              next_to[j] = std::max(next_to[j], in_to + d);
            }
            const int64_t below_to = std::min(z, -d - 1);
            if (u <= below_to) {
              const Moments sums = MomentsOf(row, u, below_to);
              end_with(end_below, p * sums.mass, p * (balance_sum(sums) + change * sums.mass));
            }
            const int64_t above_from = std::max(u, width - d);
            if (above_from <= z) {
              const Moments sums = MomentsOf(row, above_from, z);
              end_with(end_above, p * sums.mass, p * (balance_sum(sums) + change * sums.mass));
            }
          }
          // The chance that bet, gathered as the row is cleared for its next use.
          double betting = 0;
          for (int64_t k = u; k <= z; ++k) {
            betting += row[k];
            row[k] = 0;
          }
          tally.turnover += betting * stake;
          z = u - 1;
        }
      }
      std::fill(row + a, row + z + 1, 0.0);
      from[i] = width;
      to[i] = -1;
    }
    // Drop what is negligible at the ends of each row, where the chance
    // thins out, and trim the row to the cells that hold a chance. (A cell
    // inside may hold a smaller chance; it costs time, not accuracy.)
    for (size_t i = 0; i < by_depth[t + 1]; ++i) {
      int64_t a = next_from[i], z = next_to[i];
      next_from[i] = width;
      next_to[i] = -1;
      if (a > z) continue;
      double* row = row_of(next, i);
      for (; a <= z && row[a] < kNegligible; ++a) row[a] = 0;
      for (; z >= a && row[z] < kNegligible; --z) row[z] = 0;
      from[i] = a;
      to[i] = z;
      any |= a <= z;
    }
    mass.swap(next);
    if (!any) break;
  }
  // After the last spin, the table's answer to the next bet: the session
  // ends ruined or at the limit, or with its results used up.
  for (size_t i = 0; i < by_depth[spins]; ++i) {
    const int64_t a = from[i], z = to[i];
    if (a > z) continue;
    const double* row = row_of(mass, i);
    const StateNode& node = nodes[i];
    const int64_t ruined_to = node.absorbs ? z : std::min(z, node.bet_from - 1);
    if (a <= ruined_to) {
      const Moments sums = MomentsOf(row, a, ruined_to);
      end_with(node.absorbs ? SessionEnd::kLimit : SessionEnd::kRuined, sums.mass,
               balance_sum(sums));
    }
    if (ruined_to + 1 <= z) {
      const Moments sums = MomentsOf(row, std::max(a, ruined_to + 1), z);
      end_with(std::nullopt, sums.mass, balance_sum(sums));
    }
  }

  for (size_t e = 0; e < odds.ends.size(); ++e)
    odds.ends[e] = Exactly(std::min(tally.ends[e], 1.0));
  odds.final_balance = Exactly(tally.final_balance);
  odds.turnover = Exactly(tally.turnover);
  odds.states = held;
  return odds;
}

SessionOdds OddsOfSession(SystemKind kind, BetSide side, const TableRules& rules, Wheel wheel,
                          int64_t spins, const ChainOptions& options) {
  if (options.max_system_states > 0 && options.max_chain_states > 0) {
    if (auto exact = OddsOfSessionByStates(kind, side, rules, wheel, spins, options)) return *exact;
  }
  return OddsOfSessionBySessions(kind, side, rules, wheel, spins, options.sessions, options.seed,
                                 options.estimate_progress);
}

}  // namespace tarvik
