#include "analysis/odds/bet_chains.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/odds/chain_search.h"
#include "analysis/odds/state_table.h"

namespace tarvik {

namespace {

// One branch of a spin from a state, those to the same state by the same
// change merged: its chance, the state it leads to, what it does to the
// balance in money, and whether the stop-loss and take-profit are asked
// after it (not after a hold).
struct Move {
  double chance = 0;
  int32_t next = 0;
  int64_t change = 0;
  bool checks = true;
};

// A state of the chain: the system before the table's answer to its bet,
// or (prisoner) the system as it placed the bet now in prison, with the
// money per unit of stake held and the held spin's net.
struct BetNode {
  BettingSystem system;
  bool prisoner = false;
  int64_t held = 0;      // prisoner: money per unit of stake in prison
  int64_t half_net = 0;  // prisoner: twice the held spin's net per unit
  int64_t stake = 0;     // the bet the table takes, in money (not a prisoner)
  bool refused = false;  // the table refuses the bet at its limit, at every balance
  bool ruined = false;   // the bankroll refuses it at every balance a session can hold
  std::vector<Move> moves = {};
};

// Floor of per_unit x half_net / 2, as the table rounds; nothing past 64 bits.
std::optional<int64_t> HalvesDown(int64_t per_unit, int64_t half_net) {
  int64_t halves = 0;
  if (__builtin_mul_overflow(per_unit, half_net, &halves)) return std::nullopt;
  return (halves - (halves & 1)) / 2;
}

void WriteKey(const BetNode& node, std::string& key) {
  key.clear();
  auto put = [&key](int64_t v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.append(bytes, sizeof v);
  };
  key.push_back(node.prisoner ? 'p' : 's');
  if (node.prisoner) {
    put(node.held);
    put(node.half_net);
  }
  put(node.system.counter());
  put(node.system.oscar_stake());
  for (const int64_t n : node.system.line()) put(n);
}

struct FoundNodes {
  std::vector<BetNode> nodes;
  int64_t largest_change = 0;  // |change| over every move
  int64_t step = 0;            // the gcd of every change
};

// Finds the states `spins` spins can reach, breadth first, from the
// system's first state. place(system) is the table's answer to the bet at
// a balance the bankroll does not judge; it may start the system over.
// States at depth `spins` get their answer but no moves, but a prisoner. False past
// max_states or max_bytes, or where a change leaves 64 bits.
template <class Place>
bool ExploreBetNodes(SystemKind kind, BetSide side, const SpinBets& bets, Wheel wheel,
                     int64_t spins, int64_t max_states, int64_t max_bytes, Place&& place,
                     const ChainProgress& progress, FoundNodes& found) {
  max_states = std::min(max_states, StateTable::kMostStates);
  const std::vector<SpinBets::Branch> branches = bets.Branches(wheel);
  const auto pockets = static_cast<double>(PocketCount(wheel));
  const int64_t chips = bets.Units();
  std::vector<BetNode>& nodes = found.nodes;
  StateTable table;
  std::string key;
  int64_t bytes = 0;
  auto intern = [&](BetNode node) {
    WriteKey(node, key);
    const StateTable::Found at = table.Intern(key);
    if (at.added) {
      bytes += static_cast<int64_t>(sizeof(BetNode) + 2 * key.size() + 16);
      nodes.push_back(std::move(node));
    }
    return at.index;
  };
  auto add_move = [&found](BetNode& node, Move move) {
    found.largest_change = std::max(found.largest_change, std::abs(move.change));
    found.step = std::gcd(found.step, move.change);
    for (Move& m : node.moves) {
      if (m.next == move.next && m.change == move.change && m.checks == move.checks) {
        m.chance += move.chance;
        return;
      }
    }
    node.moves.push_back(move);
  };
  BetNode first{BettingSystem(kind, side)};
  intern(std::move(first));
  int64_t depth = 0;
  size_t depth_ends = 1;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (i == depth_ends) {
      ++depth;
      depth_ends = nodes.size();
      if (progress) progress(depth, spins + 1);
    }
    if (static_cast<int64_t>(nodes.size()) > max_states ||
        bytes + static_cast<int64_t>(table.Bytes()) > max_bytes) {
      return false;
    }
    BettingSystem system = nodes[i].system;
    std::vector<Move> moves;
    BetNode expanded = nodes[i];
    if (!expanded.prisoner) {
      const TableBet bet = place(system);
      if (bet.ends) {
        (bet.ends == SessionEnd::kRuined ? nodes[i].ruined : nodes[i].refused) = true;
        continue;
      }
      nodes[i].stake = bet.stake;
      expanded.stake = bet.stake;
    }
    // A prisoner's moves give what its release would bring back, after
    // the last spin too.
    if (depth >= spins && !expanded.prisoner) continue;
    for (const SpinBets::Branch& branch : branches) {
      Move move;
      move.chance = branch.pockets / pockets;
      BettingSystem after = system;
      if (expanded.prisoner) {
        const std::optional<int64_t> back = HalvesDown(expanded.held, branch.release_half_net);
        if (!back) return false;
        move.change = *back;
        const Outcome outcome = OutcomeOfNet(expanded.half_net + branch.release_half_net);
        if (outcome != Outcome::Zero) after.Settle(outcome);
        move.next = intern(BetNode{std::move(after)});
      } else {
        const int64_t per_unit = expanded.stake / chips;
        const std::optional<int64_t> change = HalvesDown(per_unit, branch.half_net);
        if (!change) return false;
        move.change = *change;
        if (branch.imprisons) {
          BetNode held{std::move(after), true, per_unit, branch.half_net};
          move.next = intern(std::move(held));
          move.checks = false;
        } else {
          const Outcome outcome = OutcomeOfNet(branch.half_net);
          if (outcome != Outcome::Zero) after.Settle(outcome);
          move.next = intern(BetNode{std::move(after)});
        }
      }
      add_move(expanded, move);
    }
    nodes[i].moves = std::move(expanded.moves);
    bytes += static_cast<int64_t>(nodes[i].moves.size() * sizeof(Move));
  }
  if (found.step == 0) found.step = 1;
  return static_cast<int64_t>(nodes.size()) <= max_states;
}

ChainFigure Exactly(double value) { return {value, 0.0, value, value}; }

// The chance of a session over (state, balance cell), carried spin by spin.
// Cells are balances of one step; the live ones, where no rule ends a
// session, lie in [live_from, live_to], and a held stake may take a
// balance beyond them for one spin, into the cells on either side.
class BetSessionChain {
 public:
  BetSessionChain(const TableRules& rules, const std::vector<BetNode>& nodes, int64_t low,
                  int64_t step, int64_t width, int64_t live_from, int64_t live_to)
      : rules_(rules),
        nodes_(nodes),
        low_(low),
        step_(step),
        width_(width),
        live_from_(live_from),
        live_to_(live_to),
        mass_(nodes.size() * static_cast<size_t>(width), 0.0),
        next_(mass_.size(), 0.0),
        from_(nodes.size(), width),
        to_(nodes.size(), -1),
        next_from_(nodes.size(), width),
        next_to_(nodes.size(), -1),
        bet_from_(nodes.size(), 0) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].ruined) bet_from_[i] = width;
      if (nodes[i].prisoner || nodes[i].ruined || !rules.bankroll) continue;
      // PlaceBet refuses a stake above bankroll + balance.
      bet_from_[i] = FirstWhere(0, width - 1, [&](int64_t cell) {
        return nodes[i].stake <= *rules.bankroll + Balance(cell);
      });
    }
    const int64_t start = -low / step;
    Row(mass_, 0)[start] = 1.0;
    from_[0] = to_[0] = start;
  }

  int64_t Balance(int64_t cell) const { return low_ + cell * step_; }

  // One spin; false once no chance is left.
  bool Spin() {
    for (size_t i = 0; i < nodes_.size(); ++i) {
      if (from_[i] <= to_[i]) CarryRow(i);
    }
    bool any = false;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      int64_t a = next_from_[i], z = next_to_[i];
      next_from_[i] = width_;
      next_to_[i] = -1;
      if (a > z) continue;
      double* row = Row(next_, i);
      for (; a <= z && row[a] < kNegligible; ++a) row[a] = 0;
      for (; z >= a && row[z] < kNegligible; --z) row[z] = 0;
      from_[i] = a;
      to_[i] = z;
      any |= a <= z;
    }
    mass_.swap(next_);
    return any;
  }

  // After the last spin, the table's answer to the next bet; a stake in
  // prison stays there.
  void EndAfterLastSpin() {
    for (size_t i = 0; i < nodes_.size(); ++i) {
      const int64_t a = from_[i], z = to_[i];
      if (a > z) continue;
      const double* row = Row(mass_, i);
      const BetNode& node = nodes_[i];
      if (node.prisoner) {
        EndWith(std::nullopt, row, a, z);
        double back = 0;
        for (const Move& move : node.moves) back += move.chance * static_cast<double>(move.change);
        double mass = 0;
        for (int64_t k = a; k <= z; ++k) mass += row[k];
        prison_return_ += mass * back;
        continue;
      }
      if (node.refused) {
        EndWith(SessionEnd::kLimit, row, a, z);
        continue;
      }
      const int64_t ruined_to = std::min(z, bet_from_[i] - 1);
      if (a <= ruined_to) EndWith(SessionEnd::kRuined, row, a, ruined_to);
      if (ruined_to + 1 <= z) EndWith(std::nullopt, row, std::max(a, ruined_to + 1), z);
    }
  }

  bool failed() const { return failed_; }
  SessionOdds Odds() const {
    SessionOdds odds;
    for (size_t e = 0; e < odds.ends.size(); ++e) odds.ends[e] = Exactly(std::min(ends_[e], 1.0));
    odds.final_balance = Exactly(final_balance_);
    odds.turnover = Exactly(turnover_);
    odds.prison_return = Exactly(prison_return_);
    odds.states = static_cast<int64_t>(mass_.size());
    return odds;
  }

 private:
  double* Row(std::vector<double>& buffer, size_t i) const {
    return buffer.data() + i * static_cast<size_t>(width_);
  }

  // The chance and the sum of chance x balance over cells [from, to].
  void Sums(const double* row, int64_t from, int64_t to, double& mass, double& balance) const {
    mass = 0;
    double weighted = 0;
    for (int64_t k = from; k <= to; ++k) {
      mass += row[k];
      weighted += row[k] * static_cast<double>(k);
    }
    balance = static_cast<double>(low_) * mass + static_cast<double>(step_) * weighted;
  }

  void EndWith(std::optional<SessionEnd> end, const double* row, int64_t from, int64_t to,
               double p = 1.0, double change = 0.0) {
    double mass = 0, balance = 0;
    Sums(row, from, to, mass, balance);
    ends_[static_cast<size_t>(end.value_or(SessionEnd::kResultsUsedUp))] += p * mass;
    final_balance_ += p * (balance + change * mass);
  }

  void CarryRow(size_t i) {
    const BetNode& node = nodes_[i];
    double* row = Row(mass_, i);
    const int64_t a = from_[i], z = to_[i];
    int64_t u = a;
    if (!node.prisoner) {
      if (node.refused) {
        EndWith(SessionEnd::kLimit, row, a, z);
        u = z + 1;
      } else {
        const int64_t ruined_to = std::min(z, bet_from_[i] - 1);
        if (a <= ruined_to) EndWith(SessionEnd::kRuined, row, a, ruined_to);
        u = std::max(a, bet_from_[i]);
        double betting = 0;
        for (int64_t k = u; k <= z; ++k) betting += row[k];
        turnover_ += betting * static_cast<double>(node.stake);
      }
    }
    if (u <= z) {
      for (const Move& move : node.moves) Carry(move, row, u, z);
    }
    std::fill(row + a, row + z + 1, 0.0);
    from_[i] = width_;
    to_[i] = -1;
  }

  void AddTo(int32_t j, const double* row, int64_t from, int64_t to, int64_t d, double p) {
    double* into = Row(next_, static_cast<size_t>(j));
    for (int64_t k = from; k <= to; ++k) into[k + d] += p * row[k];
    next_from_[static_cast<size_t>(j)] = std::min(next_from_[static_cast<size_t>(j)], from + d);
    next_to_[static_cast<size_t>(j)] = std::max(next_to_[static_cast<size_t>(j)], to + d);
  }

  // Cells [u, z] take `move`: its chance moves to the next state's row, or
  // the sessions that leave the live balances end there.
  void Carry(const Move& move, const double* row, int64_t u, int64_t z) {
    const int64_t d = move.change / step_;
    if (!move.checks) {
      if (u + d < 0 || z + d >= width_) {
        failed_ = true;
        return;
      }
      AddTo(move.next, row, u, z, d, move.chance);
      return;
    }
    const int64_t in_from = std::max(u, live_from_ - d), in_to = std::min(z, live_to_ - d);
    if (in_from <= in_to) AddTo(move.next, row, in_from, in_to, d, move.chance);
    const auto change = static_cast<double>(move.change);
    const int64_t below_to = std::min(z, live_from_ - d - 1);
    if (u <= below_to) EndOutside(Balance(live_from_ - 1), row, u, below_to, move.chance, change);
    const int64_t above_from = std::max(u, live_to_ - d + 1);
    if (above_from <= z) EndOutside(Balance(live_to_ + 1), row, above_from, z, move.chance, change);
  }

  // Sessions that leave the live balances: a rule ends them there, or the
  // chain was laid out wrong, which it says.
  void EndOutside(int64_t balance, const double* row, int64_t from, int64_t to, double p,
                  double change) {
    const std::optional<SessionEnd> end = AfterSpin(rules_, balance);
    if (!end) {
      failed_ = true;
      return;
    }
    EndWith(end, row, from, to, p, change);
  }

  const TableRules rules_;
  const std::vector<BetNode>& nodes_;
  const int64_t low_, step_, width_, live_from_, live_to_;
  std::vector<double> mass_, next_;
  std::vector<int64_t> from_, to_, next_from_, next_to_, bet_from_;
  std::array<double, 5> ends_{};
  double final_balance_ = 0, turnover_ = 0, prison_return_ = 0;
  bool failed_ = false;
};

}  // namespace

std::optional<LimitChance> BetChanceOfLimitByStates(SystemKind kind, BetSide side,
                                                    const TableRules& rules, Wheel wheel,
                                                    int64_t spins, const SpinBets& bets,
                                                    int64_t max_system_states, int64_t max_bytes,
                                                    const ChainProgress& progress) {
  LimitChance result;
  if (spins <= 0) {
    result.chance = Exactly(0.0);
    return result;
  }
  const int64_t limit = rules.table_limit.value_or(1);
  TableRules plain;  // played plainly: the unit alone of the table's rules
  plain.unit = rules.unit;
  FoundNodes found;
  const bool ok = ExploreBetNodes(
      kind, side, bets, wheel, spins - 1, max_system_states, max_bytes,
      [&](BettingSystem& system) {
        TableBet bet = PlaceBet(plain, system, 0, bets.Units());
        if (bet.stake >= limit) bet.ends = SessionEnd::kLimit;  // the limit reached
        return bet;
      },
      progress, found);
  if (!ok) return std::nullopt;
  const std::vector<BetNode>& nodes = found.nodes;
  result.states = static_cast<int64_t>(nodes.size());
  std::vector<double> mass(nodes.size(), 0.0), next(nodes.size(), 0.0);
  mass[0] = 1.0;
  double reached = 0.0;
  for (int64_t t = 0; t < spins; ++t) {
    if (progress && t % kSpinsBetweenReports == 0) progress(t, spins);
    const bool last = t == spins - 1;
    bool any = false;
    for (size_t i = 0; i < nodes.size(); ++i) {
      const double m = mass[i];
      if (m == 0) continue;
      mass[i] = 0;
      if (m < kNegligible) continue;
      any = true;
      if (nodes[i].refused) {
        reached += m;
        continue;
      }
      if (last) continue;
      for (const Move& move : nodes[i].moves)
        next[static_cast<size_t>(move.next)] += move.chance * m;
    }
    if (last || !any) break;
    mass.swap(next);
  }
  result.chance = Exactly(std::min(reached, 1.0));
  return result;
}

std::optional<SessionOdds> BetOddsOfSessionByStates(SystemKind kind, BetSide side,
                                                    const TableRules& rules, Wheel wheel,
                                                    int64_t spins, const SpinBets& bets,
                                                    const ChainOptions& options) {
  spins = std::max<int64_t>(spins, 0);
  TableRules unjudged = rules;  // the bankroll is judged cell by cell
  unjudged.bankroll.reset();
  FoundNodes found;
  const int64_t max_bytes = std::max<int64_t>(options.max_bytes, 0);
  if (!ExploreBetNodes(
          kind, side, bets, wheel, spins, options.max_system_states, max_bytes,
          [&](BettingSystem& system) {
            TableBet bet = PlaceBet(unjudged, system, 0, bets.Units());
            // A stake the bankroll refuses below the take-profit, whatever
            // the balance: its moves (a martingale's past 2^60) are not
            // followed.
            if (!bet.ends && rules.bankroll && rules.take_profit &&
                bet.stake >= *rules.bankroll + *rules.take_profit) {
              bet.ends = SessionEnd::kRuined;
            }
            return bet;
          },
          options.progress, found)) {
    return std::nullopt;
  }
  // The live balances: where no rule ends a session, within what the spins
  // can move the balance by at most, and no lower than the bankroll lets
  // a bet take it.
  auto ends = [&rules](int64_t balance) { return AfterSpin(rules, balance).has_value(); };
  std::optional<int64_t> reach;
  if (found.largest_change == 0) {
    reach = 0;
  } else if (spins <= kFar / found.largest_change) {
    reach = spins * found.largest_change;
  }
  std::optional<int64_t> high = reach, low;
  if (reach) low = -*reach;
  if (ends(kFar)) high = std::min(high.value_or(kFar), FirstWhere(1, kFar, ends) - 1);
  if (ends(-kFar)) {
    low = std::max(low.value_or(-kFar), FirstWhere(-kFar, -1, [&](int64_t b) { return !ends(b); }));
  }
  if (rules.bankroll) low = std::max(low.value_or(-*rules.bankroll), -*rules.bankroll);
  if (!low || !high) return std::nullopt;
  const int64_t step = found.step;
  // The live cells, multiples of step inward from each bound, and room for
  // a hold's change beyond them.
  const int64_t live_low = *low >= 0 ? (*low + step - 1) / step : -(-*low / step);
  const int64_t live_high = *high >= 0 ? *high / step : -((-*high + step - 1) / step);
  int64_t below = 0, above = 0;
  for (const BetNode& node : found.nodes) {
    for (const Move& move : node.moves) {
      if (move.checks) continue;
      below = std::max(below, -move.change / step);
      above = std::max(above, move.change / step);
    }
  }
  if (live_high < live_low) return std::nullopt;
  const int64_t width = live_high - live_low + 1 + below + above;
  const auto nodes = static_cast<int64_t>(found.nodes.size());
  if (width > options.max_chain_states || nodes > options.max_chain_states / width ||
      nodes * width > max_bytes / 16) {
    return std::nullopt;
  }
  BetSessionChain chain(rules, found.nodes, (live_low - below) * step, step, width, below,
                        below + live_high - live_low);
  for (int64_t t = 0; t < spins; ++t) {
    if (options.progress && t % kSpinsBetweenReports == 0) options.progress(t, spins);
    if (!chain.Spin()) break;
  }
  chain.EndAfterLastSpin();
  if (chain.failed()) return std::nullopt;
  return chain.Odds();
}

}  // namespace tarvik
