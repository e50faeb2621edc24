#include "analysis/session/bets_sessions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/bets/pockets.h"
#include "analysis/luck/session_sampler.h"
#include "analysis/systems/system_replay.h"

namespace tarvik {

namespace {

constexpr double kZ95 = 1.959963984540054;  // the two-sided 95 % normal quantile

// The pockets in the order a draw ranks them: the zeros (0, 00, 000), the
// red numbers, the black ones, so that a pocket has the colour the even
// chances' samplers draw from the same word.
std::array<int, kPocketCodes> PocketsInRankOrder(Wheel wheel) {
  std::array<int, kPocketCodes> pockets{};
  size_t next = 0;
  for (const int zero : {0, kDoubleZeroPocket, kTripleZeroPocket}) {
    if ((ZeroPocketsOf(wheel) & PocketBit(zero)) != 0) pockets[next++] = zero;
  }
  for (const PocketMask colour : {RedPockets(), BlackPockets()}) {
    for (const int pocket : PocketsInLayoutOrder(colour)) pockets[next++] = pocket;
  }
  return pockets;
}

// The pockets of one random session, drawn as SampleOneSession draws them.
class PocketDrawer {
 public:
  PocketDrawer(Wheel wheel, uint64_t seed, int64_t session)
      : pockets_(PocketsInRankOrder(wheel)), draw_(FairDraw(wheel)), random_(seed, session) {}

  int Next() {
    uint32_t x;
    do {
      x = random_.Next();
    } while (x * draw_.pockets < draw_.reject_below);  // wraps: (x * P) mod 2^32
    return pockets_[PocketRank(draw_, x)];
  }

 private:
  std::array<int, kPocketCodes> pockets_;
  PocketDraw draw_;
  SessionRandom random_;
};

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

// One random session of at most `spins` spins under `rules`, its summary.
SessionSummary PlayedSummary(const BetsPlay& play, const TableRules& rules, Wheel wheel,
                             int64_t spins, uint64_t seed, int64_t session) {
  PocketDrawer pockets(wheel, seed, session);
  SystemSession played(play.kind, BetSide::Red, rules, play.bets);
  try {
    for (int64_t spin = 0; spin < spins && !played.ended(); ++spin) played.Play(pockets.Next());
  } catch (const FiguresOutOfRange&) {
    // The figures before the spin that left 64 bits stand.
  }
  return played.Summary();
}

// Whether one random session, played plainly but for the unit, asks for a
// stake of at least `limit` on one of its `spins` spins.
bool ReachesLimit(const BetsPlay& play, Wheel wheel, int64_t spins, int64_t limit, uint64_t seed,
                  int64_t session) {
  TableRules plain;
  plain.unit = play.rules.unit;
  PocketDrawer pockets(wheel, seed, session);
  SystemReplay replay(play.kind, BetSide::Red, plain, play.bets);
  try {
    for (int64_t spin = 0; spin < spins && !replay.ended(); ++spin) {
      if (replay.NextStake() >= limit) return true;
      replay.Play(pockets.Next());
    }
  } catch (const FiguresOutOfRange&) {
    return true;  // a stake past 2^60 is past any limit
  }
  return false;
}

// Tells the sessions played before session i, about once per this many
// spins at most.
constexpr int64_t kSpinsBetweenReports = int64_t{1} << 20;

void TellProgress(const ChainProgress& progress, int64_t i, int64_t sessions, int64_t spins) {
  if (progress &&
      i % std::max<int64_t>(1, kSpinsBetweenReports / std::max<int64_t>(spins, 1)) == 0) {
    progress(i, sessions);
  }
}

}  // namespace

int DrawnPocket(Wheel wheel, uint32_t rank) { return PocketsInRankOrder(wheel)[rank]; }

std::optional<LuckReport> MeasureBetsLuck(const SessionFigures& recorded, int64_t spins,
                                          const LuckOptions& options, const BetsPlay& play) {
  return MeasureLuck(
      recorded, spins, options, [&](int64_t first, int64_t count, SessionFigures* out) {
        for (int64_t i = 0; i < count; ++i) {
          out[i] = FiguresOf(
              PlayedSummary(play, play.rules, options.wheel, spins, options.seed, first + i));
        }
      });
}

SessionChances EstimateBetsChances(const BetsPlay& play, Wheel wheel, int64_t spins,
                                   const ChainOptions& options) {
  SessionChances chances;
  const int64_t sessions = options.sessions;
  if (play.rules.CanEndEarly()) {
    std::array<int64_t, 5> ends{};
    Mean final_balance, turnover;
    for (int64_t i = 0; i < sessions; ++i) {
      TellProgress(options.estimate_progress, i, sessions, spins);
      const SessionSummary s = PlayedSummary(play, play.rules, wheel, spins, options.seed, i);
      ++ends[static_cast<size_t>(s.end.how)];
      final_balance.Add(static_cast<double>(s.balance.final));
      turnover.Add(static_cast<double>(s.stake.turnover));
    }
    SessionOdds odds;
    odds.method = ChainMethod::kMonteCarlo;
    for (size_t e = 0; e < ends.size(); ++e) odds.ends[e] = ChanceFromSessions(ends[e], sessions);
    odds.final_balance = final_balance.Figure();
    odds.turnover = turnover.Figure();
    odds.sessions = sessions;
    chances.odds = odds;
  } else if (play.rules.table_limit) {
    int64_t hits = 0;
    for (int64_t i = 0; i < sessions; ++i) {
      TellProgress(options.estimate_progress, i, sessions, spins);
      hits += ReachesLimit(play, wheel, spins, *play.rules.table_limit, options.seed, i) ? 1 : 0;
    }
    LimitChance limit;
    limit.method = ChainMethod::kMonteCarlo;
    limit.chance = ChanceFromSessions(hits, sessions);
    limit.sessions = sessions;
    chances.limit = limit;
  }
  return chances;
}

}  // namespace tarvik
