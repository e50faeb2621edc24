// The Monte Carlo side of system_chains.h: random sessions played spin by
// spin the way the table plays them, drawn as the luck sampler draws its
// pockets, and reduced to estimates with their 95 % intervals.
#include <algorithm>
#include <cmath>

#include "analysis/luck/bet_sessions.h"
#include "analysis/luck/session_sampler.h"
#include "analysis/odds/system_chains.h"
#include "analysis/systems/system_replay.h"

namespace tarvik {

namespace {

constexpr double kZ95 = 1.959963984540054;  // the two-sided 95 % normal quantile

// The colour of one pocket drawn as SampleOneSession draws it.
ResultColour DrawColour(const PocketDraw& draw, SessionRandom& random) {
  uint32_t x;
  do {
    x = random.Next();
  } while (x * draw.pockets < draw.reject_below);  // wraps: (x * P) mod 2^32
  if (x < draw.zero_below) return ResultColour::Zero;
  return x < draw.red_below ? ResultColour::Red : ResultColour::Black;
}

// A mean and its standard error, gathered one value at a time (Welford).
class Mean {
 public:
  void Add(double value) {
    ++count_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(count_);
    squares_ += delta * (value - mean_);
  }
  ChainFigure Figure() const {
    const double n = static_cast<double>(count_);
    const double error = count_ > 1 ? std::sqrt(squares_ / (n - 1) / n) : 0.0;
    return {mean_, error, mean_ - kZ95 * error, mean_ + kZ95 * error};
  }

 private:
  int64_t count_ = 0;
  double mean_ = 0, squares_ = 0;
};

}  // namespace

// Wilson's interval, unlike share -/+ 1.96 errors, does not shrink to a point
// when no session, or every one, ends that way.
ChainFigure ChanceFromSessions(int64_t hits, int64_t sessions) {
  if (sessions <= 0) return {0.0, 0.0, 0.0, 1.0};
  const double n = static_cast<double>(sessions);
  const double p = static_cast<double>(hits) / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
  return {p, std::sqrt(p * (1 - p) / n), std::max(0.0, centre - half),
          std::min(1.0, centre + half)};
}

namespace {

struct PlayedSession {
  SessionEnd end = SessionEnd::kResultsUsedUp;
  int64_t balance = 0;
  int64_t turnover = 0;
  bool reached_limit = false;  // a stake at or above `limit` was asked for
};

// Plays one session of at most `spins` spins, each by PlayAtTable, and
// ends it as table_rules.h says: also by the table's answer to the bet after
// the last spin. With stop_at_limit it ends at the first stake placed of at
// least limit.
PlayedSession PlaySession(SystemKind kind, BetSide side, const TableRules& rules,
                          const PocketDraw& draw, int64_t spins, uint64_t seed, int64_t session,
                          int64_t limit, bool stop_at_limit) {
  SessionRandom random(seed, session);
  BettingSystem system(kind, side);
  PlayedSession played;
  TableBet bet = PlaceBet(rules, system, played.balance);
  for (int64_t spin = 0; spin < spins && !bet.ends; ++spin) {
    if (bet.stake >= limit) {
      played.reached_limit = true;
      if (stop_at_limit) return played;
    }
    const TableSpin spun =
        PlayAtTable(rules, system, played.balance, bet.stake, DrawColour(draw, random));
    played.turnover += bet.stake;
    played.balance = spun.balance;
    bet = spun.next;
  }
  if (bet.ends) played.end = *bet.ends;
  return played;
}

// The same on bets: SystemReplay's own spins on the pockets drawn, a stake
// in prison included. A session whose figures leave 64 bits (a stake at
// the ceiling) ends there, as the replay refuses to go on.
PlayedSession PlayBetSession(SystemKind kind, BetSide side, const TableRules& rules,
                             const SpinBets& bets, const PocketDraw& draw, int64_t spins,
                             uint64_t seed, int64_t session, int64_t limit, bool stop_at_limit) {
  SessionRandom random(seed, session);
  SystemReplay replay(kind, side, rules, bets);
  PlayedSession played;
  try {
    for (int64_t spin = 0; spin < spins && !replay.ended(); ++spin) {
      if (!replay.holding() && replay.NextStake() >= limit) {
        played.reached_limit = true;
        if (stop_at_limit) return played;
      }
      uint32_t x;
      do {
        x = random.Next();
      } while (x * draw.pockets < draw.reject_below);
      const std::optional<LedgerRow> row = replay.Play(PocketOfRank(draw, PocketRank(draw, x)));
      played.turnover += row->stake;
    }
  } catch (const FiguresOutOfRange&) {
  }
  played.balance = replay.balance();
  if (replay.ended()) played.end = *replay.ended();
  return played;
}

// Tells the sessions played before session i, about once per this many
// spins at most: each session of a long record, a few of many short ones.
constexpr int64_t kSpinsBetweenReports = int64_t{1} << 20;

void TellProgress(const ChainProgress& progress, int64_t i, int64_t sessions, int64_t spins) {
  if (progress && i % std::max<int64_t>(1, kSpinsBetweenReports / std::max<int64_t>(spins, 1)) == 0)
    progress(i, sessions);
}

}  // namespace

LimitChance ChanceOfLimitBySessions(SystemKind kind, BetSide side, const TableRules& rules,
                                    Wheel wheel, int64_t spins, int64_t sessions, uint64_t seed,
                                    const ChainProgress& progress,
                                    const std::optional<SpinBets>& bets) {
  TableRules plain;  // played plainly: the unit alone of the table's rules
  plain.unit = rules.unit;
  const int64_t limit = rules.table_limit.value_or(1);
  const PocketDraw draw = FairDraw(wheel);
  int64_t hits = 0;
  for (int64_t i = 0; i < sessions; ++i) {
    TellProgress(progress, i, sessions, spins);
    hits += bets ? PlayBetSession(kind, side, plain, *bets, draw, spins, seed, i, limit, true)
                       .reached_limit
                 : PlaySession(kind, side, plain, draw, spins, seed, i, limit, true).reached_limit;
  }
  LimitChance result;
  result.method = ChainMethod::kMonteCarlo;
  result.chance = ChanceFromSessions(hits, sessions);
  result.sessions = sessions;
  return result;
}

SessionOdds OddsOfSessionBySessions(SystemKind kind, BetSide side, const TableRules& rules,
                                    Wheel wheel, int64_t spins, int64_t sessions, uint64_t seed,
                                    const ChainProgress& progress,
                                    const std::optional<SpinBets>& bets) {
  const PocketDraw draw = FairDraw(wheel);
  std::array<int64_t, 5> ends{};
  Mean final_balance, turnover;
  for (int64_t i = 0; i < sessions; ++i) {
    TellProgress(progress, i, sessions, spins);
    const PlayedSession played = bets ? PlayBetSession(kind, side, rules, *bets, draw, spins, seed,
                                                       i, BettingSystem::kStakeCeiling, false)
                                      : PlaySession(kind, side, rules, draw, spins, seed, i,
                                                    BettingSystem::kStakeCeiling, false);
    ++ends[static_cast<size_t>(played.end)];
    final_balance.Add(static_cast<double>(played.balance));
    turnover.Add(static_cast<double>(played.turnover));
  }
  SessionOdds odds;
  odds.method = ChainMethod::kMonteCarlo;
  for (size_t e = 0; e < ends.size(); ++e) odds.ends[e] = ChanceFromSessions(ends[e], sessions);
  odds.final_balance = final_balance.Figure();
  odds.turnover = turnover.Figure();
  odds.sessions = sessions;
  return odds;
}

}  // namespace tarvik
