#include "analysis/luck/bet_sessions.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/luck/buffer_line.h"
#include "analysis/luck/system_sampler.h"

namespace tarvik {

namespace {

constexpr int64_t kBound = (int64_t{1} << 62) - 1;

// The balance after a spin that nets `halves` halves of a unit of money,
// rounded down as the table rounds (PlayBetsAtTable), held within
// +-(2^62 - 1) as the even chance's sampler holds it.
inline int64_t BalanceAfterHalves(int64_t balance, int64_t per_unit, int64_t half_net) {
  int64_t halves = 0;
  if (__builtin_mul_overflow(per_unit, half_net, &halves)) return half_net > 0 ? kBound : -kBound;
  return std::clamp(balance + (halves - (halves & 1)) / 2, -kBound, kBound);
}

int64_t Magnitude(int64_t level) { return level < 0 ? -level : level; }

// a x b, saturating at the stake ceiling as the table does.
inline int64_t Saturated(int64_t a, int64_t b) {
  return a > BettingSystem::kStakeCeiling / b ? BettingSystem::kStakeCeiling : a * b;
}

// One session of system K on the bets; kPlain: no table rule can change a
// stake or end it early; kPrison: some pocket sends a stake to prison. The
// spin is the replay's (SystemReplay::Play), figure for figure: a stake in
// prison is counted gone on its zero, which tells the system nothing, and
// the next spin releases it, places no stake, and tells the system the
// whole bet's outcome before the rules and the next bet. Flattened and out
// of line for the reasons of system_sampler.cc's PlayOneSession.
template <SystemKind K, bool kPlain, bool kPrison>
[[gnu::flatten, gnu::noinline]] SessionFigures PlayBetSession(const SystemPlay& play,
                                                              const RankNets& nets,
                                                              const PocketDraw& draw, uint64_t seed,
                                                              int64_t session, int64_t spins,
                                                              BalanceMarks marks) {
  SessionRandom random(seed, session);
  BettingSystem system(play.kind, play.side);
  const int64_t chips = nets.chips;
  int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0;
  int64_t largest_level = Magnitude(system.Level());
  TableBet bet;
  if (!kPlain) bet = PlaceBet(play.rules, system, 0, chips);
  int64_t held = 0, held_half_net = 0;  // en prison, as SystemReplay keeps them
  const size_t kept = marks.Count();
  int64_t spin = 0;
  bool ended = false;
  size_t m = 0;
  for (; m <= kept && !ended; ++m) {
    const int64_t end = m < kept ? std::min(marks.spins[m], spins) : spins;
    for (; spin < end; ++spin) {
      if (system.kind() != K) __builtin_unreachable();
      if (!kPlain && bet.ends) {
        ended = true;
        break;
      }
      uint32_t x;
      do {
        x = random.Next();
      } while (x * draw.pockets < draw.reject_below);
      const auto rank = static_cast<size_t>(PocketRank(draw, x));
      bool next_bet = true;
      if (kPrison && held != 0) {
        const int64_t back = nets.release_half_net[rank];
        balance = std::clamp(balance + held * back / 2, -kBound, kBound);
        const Outcome outcome = OutcomeOfNet(held_half_net + back);
        if (outcome != Outcome::Zero) system.Settle(outcome);
        held = 0;
      } else {
        const int64_t stake = kPlain ? Saturated(system.Stake(), chips) : bet.stake;
        const int64_t half_net = nets.half_net[rank];
        balance = BalanceAfterHalves(balance, stake / chips, half_net);
        largest_stake = std::max(largest_stake, stake);
        if (kPrison && nets.imprisons[rank]) {
          held = stake / chips;
          held_half_net = half_net;
          next_bet = false;
          if (!kPlain) bet = TableBet{};
        } else {
          const Outcome outcome = OutcomeOfNet(half_net);
          if (outcome != Outcome::Zero) system.Settle(outcome);
        }
      }
      largest_level = std::max(largest_level, Magnitude(system.Level()));
      high = std::max(high, balance);
      drawdown = std::max(drawdown, high - balance);
      if (!kPlain && next_bet) {
        if (AfterSpin(play.rules, balance)) {
          ended = true;
          break;
        }
        bet = PlaceBet(play.rules, system, balance, chips);
      }
    }
    if (m < kept) marks.balances[m] = balance;
  }
  for (; m < kept; ++m) marks.balances[m] = balance;
  return {balance, drawdown, largest_level, largest_stake};
}

// One labouchere session with no table rule, as PlayBetSession plays it but
// with the line in `buffer` (at least 5 + spins long), which crossing off
// does not move: BettingSystem's vector moves the whole line for each
// number crossed off the front, and on a single number the line runs to
// thousands.
template <bool kPrison>
[[gnu::noinline]] SessionFigures PlayLabouchereBetSession(const RankNets& nets,
                                                          const PocketDraw& draw, uint64_t seed,
                                                          int64_t session, int64_t spins,
                                                          int64_t* buffer, BalanceMarks marks) {
  SessionRandom random(seed, session);
  BufferLine line(buffer);
  const int64_t chips = nets.chips;
  int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0;
  int64_t largest_level = LabouchereRule::Stake(line);
  int64_t held = 0, held_half_net = 0;
  const size_t kept = marks.Count();
  int64_t spin = 0;
  for (size_t m = 0; m <= kept; ++m) {
    const int64_t end = m < kept ? std::min(marks.spins[m], spins) : spins;
    for (; spin < end; ++spin) {
      uint32_t x;
      do {
        x = random.Next();
      } while (x * draw.pockets < draw.reject_below);
      const auto rank = static_cast<size_t>(PocketRank(draw, x));
      const int64_t stake = LabouchereRule::Stake(line);
      if (kPrison && held != 0) {
        const int64_t back = nets.release_half_net[rank];
        balance = std::clamp(balance + held * back / 2, -kBound, kBound);
        const Outcome outcome = OutcomeOfNet(held_half_net + back);
        if (outcome != Outcome::Zero) line.Settle(outcome == Outcome::Won, stake);
        held = 0;
      } else {
        const int64_t half_net = nets.half_net[rank];
        const int64_t placed = Saturated(stake, chips);
        balance = BalanceAfterHalves(balance, placed / chips, half_net);
        largest_stake = std::max(largest_stake, placed);
        if (kPrison && nets.imprisons[rank]) {
          held = placed / chips;
          held_half_net = half_net;
        } else if (half_net != 0) {
          line.Settle(half_net > 0, stake);
        }
      }
      largest_level = std::max(largest_level, LabouchereRule::Stake(line));
      high = std::max(high, balance);
      drawdown = std::max(drawdown, high - balance);
    }
    if (m < kept) marks.balances[m] = balance;
  }
  return {balance, drawdown, largest_level, largest_stake};
}

template <SystemKind K>
void PlayBetSessions(const SystemPlay& play, const RankNets& nets, const PocketDraw& draw,
                     uint64_t seed, int64_t first, int64_t count, int64_t spins,
                     SessionFigures* out, BalanceMarks marks) {
  const bool plain = play.rules.PlaysPlainSystem();
  if (K == SystemKind::kLabouchere && plain) {
    std::vector<int64_t> buffer(static_cast<size_t>(spins) + 5);
    for (int64_t i = 0; i < count; ++i) {
      out[i] = nets.prison ? PlayLabouchereBetSession<true>(nets, draw, seed, first + i, spins,
                                                            buffer.data(), marks.Of(i))
                           : PlayLabouchereBetSession<false>(nets, draw, seed, first + i, spins,
                                                             buffer.data(), marks.Of(i));
    }
    return;
  }
  auto play_one = [&](auto plain_tag, auto prison_tag, int64_t i) {
    return PlayBetSession<K, decltype(plain_tag)::value, decltype(prison_tag)::value>(
        play, nets, draw, seed, first + i, spins, marks.Of(i));
  };
  using Yes = std::true_type;
  using No = std::false_type;
  for (int64_t i = 0; i < count; ++i) {
    if (nets.prison) {
      out[i] = plain ? play_one(Yes{}, Yes{}, i) : play_one(No{}, Yes{}, i);
    } else {
      out[i] = plain ? play_one(Yes{}, No{}, i) : play_one(No{}, No{}, i);
    }
  }
}

}  // namespace

int PocketOfRank(const PocketDraw& draw, uint32_t rank) {
  const uint32_t zeros = draw.pockets - kRedPockets - kBlackPockets;
  if (rank < zeros) {
    constexpr int kZeros[] = {0, kDoubleZeroPocket, kTripleZeroPocket};
    return kZeros[rank];
  }
  // The reds, then the blacks, each the rank-th of its colour upward.
  const PocketMask colour = rank < zeros + kRedPockets ? RedPockets() : BlackPockets();
  uint32_t nth = rank < zeros + kRedPockets ? rank - zeros : rank - zeros - kRedPockets;
  for (int pocket = 1; pocket <= 36; ++pocket) {
    if ((colour & PocketBit(pocket)) != 0 && nth-- == 0) return pocket;
  }
  return 0;  // not reached: a colour has 18 pockets
}

RankNets::RankNets(const SpinBets& bets, const PocketDraw& draw) : chips(bets.Units()) {
  for (uint32_t rank = 0; rank < draw.pockets; ++rank) {
    const int pocket = PocketOfRank(draw, rank);
    half_net[rank] = bets.HalfNet(pocket);
    release_half_net[rank] = bets.ReleaseHalfNet(pocket);
    imprisons[rank] = bets.Imprisons(pocket);
    prison = prison || imprisons[rank];
  }
}

namespace {

// The win's and the loss's halves of a unit, when every half net is one or
// the other, both whole.
std::optional<std::pair<int64_t, int64_t>> TwoNets(const SpinBets& bets, int pockets,
                                                   int (*pocket_of)(int, const PocketDraw&),
                                                   const PocketDraw& draw) {
  int64_t won = 0, lost = 0;
  for (int i = 0; i < pockets; ++i) {
    const int pocket = pocket_of(i, draw);
    if (bets.Imprisons(pocket)) return std::nullopt;
    const int64_t half_net = bets.HalfNet(pocket);
    if (half_net == 0 || half_net % 2 != 0) return std::nullopt;
    int64_t& net = half_net > 0 ? won : lost;
    if (net != 0 && net != half_net) return std::nullopt;
    net = half_net;
  }
  return std::pair{won / 2, -lost / 2};
}

int PocketCode(int code, const PocketDraw&) { return code; }
int RankedPocket(int rank, const PocketDraw& draw) {
  return PocketOfRank(draw, static_cast<uint32_t>(rank));
}

}  // namespace

bool BetsWinOrLose(const SpinBets& bets) {
  return TwoNets(bets, kPocketCodes, PocketCode, PocketDraw{}).has_value();
}

std::optional<WinOrLose> WinOrLoseOf(const SpinBets& bets, const PocketDraw& draw) {
  const auto pockets = static_cast<int>(draw.pockets);
  const auto nets = TwoNets(bets, pockets, RankedPocket, draw);
  if (!nets) return std::nullopt;
  WinOrLose odds{0, nets->first, nets->second, bets.Units()};
  for (int rank = 0; rank < pockets; ++rank) {
    if (bets.HalfNet(PocketOfRank(draw, static_cast<uint32_t>(rank))) > 0) {
      odds.ranks_won |= uint64_t{1} << rank;
    }
  }
  return odds;
}

void SampleBetSessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed, int64_t first,
                       int64_t count, int64_t spins, SessionFigures* out, BalanceMarks marks) {
  const RankNets nets(*play.bets, draw);
  switch (play.kind) {
#define TARVIK_PLAY(kind)                                                                      \
  case SystemKind::kind:                                                                       \
    return PlayBetSessions<SystemKind::kind>(play, nets, draw, seed, first, count, spins, out, \
                                             marks);
    TARVIK_PLAY(kTriangular)
    TARVIK_PLAY(kFlat)
    TARVIK_PLAY(kMartingale)
    TARVIK_PLAY(kParoli)
    TARVIK_PLAY(kDalembert)
    TARVIK_PLAY(kFibonacci)
    TARVIK_PLAY(kLabouchere)
    TARVIK_PLAY(kOscar)
#undef TARVIK_PLAY
  }
}

}  // namespace tarvik
