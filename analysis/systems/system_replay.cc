/*
 * Replays recorded results through a betting system at the table, one spin at a time. SystemReplay
 * keeps the rules, the system, the balance and the pending bet; each Play settles one result in
 * one of three ways (releasing a stake held the spin before, holding a stake, or playing it
 * outright) and takes the table's next bet. SystemSession feeds each row into a summary builder,
 * and SummariseSystem runs a whole span of results through it. SystemLedgerRows passes each row on
 * one spin late, so that the last row can still be marked as ending when the results run out.
 */
#include "analysis/systems/system_replay.h"

#include <utility>

#include "core/progression.h"

namespace tarvik {

namespace {

// a x b, saturating at the stake ceiling as the table does.
int64_t Saturated(int64_t a, int64_t b) {
  // Compares against ceiling / b rather than multiplying, so an overflow is never formed: 2^40
  // times 2^30 gives the ceiling 2^60.
  return a > BettingSystem::kStakeCeiling / b ? BettingSystem::kStakeCeiling : a * b;
}

}  // namespace

SystemReplay::SystemReplay(SystemKind kind, BetSide side, const TableRules& rules,
                           std::optional<SpinBets> bets)
    : rules_(rules), system_(kind, side), bets_(std::move(bets)) {
  // The first bet is asked at once, so ended() and NextStake() hold before any spin.
  AskNextBet();
}

void SystemReplay::AskNextBet() {
  bet_ = PlaceBet(rules_, system_, balance_, Chips());
  ended_ = bet_.ends;
}

int64_t SystemReplay::NextStake() const {
  // After the end there is no table bet, so the system's own stake is turned into money (units
  // times unit times chips), saturated.
  return ended_ ? Saturated(system_.Stake(), Saturated(rules_.unit, Chips())) : bet_.stake;
}

std::optional<LedgerRow> SystemReplay::Play(int32_t result) {
  // Once ended, further results are refused and the state stays as it was.
  if (ended_) return std::nullopt;
  const int64_t spin = ++spins_;
  const ResultColour colour = bets_ ? ColourOfPocket(result) : ClassifyResult(result);
  const BetSide side = system_.Side();
  const int64_t stake = bet_.stake;
  // |balance| stayed within 2^62 before and a stake is at most 2^60, so the
  // spin cannot overflow; past those bounds the figures are out of range.
  bool held = false;
  TableSpin played;
  // A stake held on the previous spin is released now: its amount is held_ times this result's
  // half net over 2, and its outcome comes from both half nets together.
  if (held_ != 0) {
    const int64_t back = bets_->ReleaseHalfNet(result);
    played = ReleaseAtTable(rules_, system_, balance_, held_ * back / 2,
                            OutcomeOfNet(held_half_net_ + back), Chips());
    held_ = 0;
  } else if (bets_ && bets_->Imprisons(result)) {
    played = HoldAtTable(system_, balance_, stake, Chips(), bets_->HalfNet(result));
    held = true;
    // The held amount is kept as the stake divided by Chips(), with the half net that held it.
    held_ = stake / Chips();
    held_half_net_ = bets_->HalfNet(result);
  } else {
    played =
        bets_ ? PlayBetsAtTable(rules_, system_, balance_, stake, Chips(), bets_->HalfNet(result))
              : PlayAtTable(rules_, system_, balance_, stake, colour);
  }
  balance_ = played.balance;
  // Checked after the table has played, since the stake and balance were bounded before the spin.
  if (balance_ > kLargestBalance || balance_ < -kLargestBalance ||
      stake >= BettingSystem::kStakeCeiling) {
    throw FiguresOutOfRange(spin);
  }
  bet_ = played.next;
  ended_ = bet_.ends;
  return LedgerRow{spin,           result,   colour,       side,   stake,
                   played.outcome, balance_, played.level, ended_, held};
}

SystemSession::SystemSession(SystemKind kind, BetSide side, const TableRules& rules,
                             std::optional<SpinBets> bets)
    : replay_(kind, side, rules, std::move(bets)),
      builder_(replay_.system().Level(), replay_.NextStake()) {
  // Rules that end play before any spin are recorded as ending at spin 0.
  if (replay_.ended()) builder_.End(*replay_.ended(), 0);
}

std::optional<LedgerRow> SystemSession::Play(int32_t result) {
  std::optional<LedgerRow> row = replay_.Play(result);
  if (row) {
    builder_.Add(*row, replay_.NextStake());
    if (row->ended) builder_.End(*row->ended, row->spin);
  }
  return row;
}

SessionSummary SystemSession::Summary() const { return builder_.summary(); }

SessionSummary SummariseSystem(std::span<const int32_t> results, SystemKind kind, BetSide side,
                               const TableRules& rules, std::optional<SpinBets> bets) {
  SystemSession session(kind, side, rules, std::move(bets));
  for (const int32_t result : results) {
    // Stops at the first result after the session ended.
    if (!session.Play(result)) break;
  }
  return session.Summary();
}

SystemLedgerRows::SystemLedgerRows(SystemKind kind, BetSide side, const TableRules& rules,
                                   LedgerSink sink, std::optional<SpinBets> bets)
    : replay_(kind, side, rules, std::move(bets)), sink_(std::move(sink)) {}

bool SystemLedgerRows::Play(int32_t result) {
  std::optional<LedgerRow> row = replay_.Play(result);
  if (!row) return false;
  // Gives the previous row and keeps this one, so Finish can still mark the last.
  GiveHeld();
  held_ = row;
  return true;
}

void SystemLedgerRows::Finish() {
  // A row already ended by the rules keeps its reason.
  if (held_ && !held_->ended) held_->ended = SessionEnd::kResultsUsedUp;
  GiveHeld();
}

void SystemLedgerRows::GiveHeld() {
  if (held_) sink_(*held_);
  held_.reset();
}

}  // namespace tarvik
