/*
 * Plays results one at a time under a script, keeping the balance, the stake the table took and
 * the script's last answer between spins. The constructor starts the script, then asks for and
 * places the first bet. Each Play settles that bet, asks the script again through AskNextBet,
 * checks the table's after-spin rules and places the next bet through PlaceBet. ScriptSession
 * feeds each row and the next stake to a SummaryBuilder. SummariseScript and ScriptLedger run a
 * list of results through a session or a replay until it ends.
 */
#include "scripting/script_replay.h"

#include <algorithm>

#include "analysis/bets/pockets.h"
#include "core/progression.h"

namespace tarvik {

namespace {

// a x b, saturating at the stake ceiling: nobody places more.
int64_t Saturated(int64_t a, int64_t b) {
  // Compares against ceiling / b, so the product is never formed when it would pass the ceiling; b
  // must be positive. With b 4, a 3 gives 12 unless 3 exceeds ceiling / 4.
  return a > BettingSystem::kStakeCeiling / b ? BettingSystem::kStakeCeiling : a * b;
}

}  // namespace

ScriptReplay::ScriptReplay(ScriptSystem& script, const TableRules& rules, uint64_t seed)
    : script_(script), rules_(rules) {
  script_.Start(seed);
  // The first bet is asked and placed before any result, so Play always settles a bet decided on
  // the previous state. A script that says stop at once leaves the session ended before its first
  // spin.
  AskNextBet();
  if (!ended_) PlaceBet();
}

void ScriptReplay::AskNextBet() {
  ScriptView view;
  view.spin = spins_;
  view.balance = balance_;
  if (!history_.empty()) view.last = history_.back();
  view.net = net_;
  view.stake = last_stake_;
  if (rules_.bankroll) view.bankroll = *rules_.bankroll;
  view.history = history_;
  answer_ = script_.Ask(view);
  // Both stakes are cleared first, so a sit-out or a stop leaves them at 0. A bet's ask is
  // multiple × unit × Units(), each step saturating: with multiple 2, unit 10 and Units() 5 it is
  // 100.
  stake_ = 0;
  asked_stake_ = 0;
  if (answer_.kind == ScriptAnswer::Kind::kBets) {
    asked_stake_ = Saturated(answer_.multiple, Saturated(rules_.unit, answer_.bets->Units()));
  }
  if (answer_.kind == ScriptAnswer::Kind::kStop) ended_ = SessionEnd::kScriptStopped;
}

void ScriptReplay::PlaceBet() {
  if (answer_.kind != ScriptAnswer::Kind::kBets) return;
  const int64_t chips = answer_.bets->Units();
  int64_t stake = asked_stake_;
  if (rules_.table_limit && stake > *rules_.table_limit) {
    switch (rules_.at_limit) {
      // Over the table limit, kNone lets the stake through unchanged.
      case AtLimit::kNone:
        break;
      case AtLimit::kCap:
        // Takes the largest whole multiple of the chips under the limit, so each bet keeps its
        // share. A limit of 100 with 7 chips gives 98; a limit under 7 gives 0 and ends the
        // session.
        stake = *rules_.table_limit / chips * chips;
        if (stake == 0) ended_ = SessionEnd::kLimit;
        break;
      case AtLimit::kReset:
        // The script's bets start over at their shares, once each.
        stake = Saturated(rules_.unit, chips);
        if (stake > *rules_.table_limit) ended_ = SessionEnd::kLimit;
        break;
      case AtLimit::kStop:
        ended_ = SessionEnd::kLimit;
        break;
    }
  }
  // The bankroll left is the starting bankroll plus the balance, which is negative after losses.
  if (!ended_ && rules_.bankroll && stake > *rules_.bankroll + balance_) {
    ended_ = SessionEnd::kRuined;
  }
  // An ended session keeps stake_ at the 0 that AskNextBet set, and NextStake then reports the
  // script's ask instead.
  if (!ended_) stake_ = stake;
}

std::optional<LedgerRow> ScriptReplay::Play(int32_t result) {
  if (ended_) return std::nullopt;
  const int64_t spin = ++spins_;
  LedgerRow row;
  row.spin = spin;
  row.result = result;
  row.stake = stake_;
  const bool on_layout = result >= 0 && result < kPocketCodes;
  if (answer_.kind != ScriptAnswer::Kind::kBets) {
    // Sat out: nothing placed, nothing moved.
    row.colour = on_layout ? ColourOfPocket(result) : ClassifyResult(result);
    row.outcome = Outcome::Zero;
    // A net of 0 means the next view shows no net, and Ask passes won as nil.
    net_ = 0;
  } else if (answer_.plain_side) {
    row.colour = ClassifyResult(result);
    row.side = *answer_.plain_side;
    row.outcome = BetOutcome(row.side, row.colour);
    net_ = row.outcome == Outcome::Won ? stake_ : -stake_;
  } else {
    row.colour = on_layout ? ColourOfPocket(result) : ClassifyResult(result);
    const int64_t chips = answer_.bets->Units();
    // HalfNet is the net in half-chips per share. A result off the layout loses every chip, which
    // is −2 × chips halves.
    const int64_t half_net = on_layout ? answer_.bets->HalfNet(result) : -2 * chips;
    int64_t halves = 0;
    // Wherever PlaceBet set stake_, it is a multiple of chips, so this is shares × half-net.
    if (__builtin_mul_overflow(stake_ / chips, half_net, &halves)) throw FiguresOutOfRange(spin);
    // Turns halves into money, rounding down: −3 halves give −2 and 3 give 1, so the odd half
    // always goes against the player.
    net_ = (halves - (halves & 1)) / 2;
    row.outcome = OutcomeOfNet(half_net);
  }
  // A stake at the ceiling means Saturated capped it and the figures no longer stand for the bet,
  // so the spin is refused like an overflowing balance.
  if (__builtin_add_overflow(balance_, net_, &balance_) || balance_ > kLargestBalance ||
      balance_ < -kLargestBalance || stake_ >= BettingSystem::kStakeCeiling) {
    throw FiguresOutOfRange(spin);
  }
  last_stake_ = stake_;
  expected_loss_ += static_cast<double>(stake_) * answer_.edge;
  history_.push_back(result);
  // The script is asked before AfterSpin, so even a spin that trips the stop-loss or take-profit
  // records the script's level and leaves its ask as NextStake.
  AskNextBet();
  row.level = answer_.level;
  // A table rule's end replaces a stop the script just gave; otherwise a session the script ended
  // places no bet.
  if (auto rule = AfterSpin(rules_, balance_)) {
    ended_ = rule;
  } else if (!ended_) {
    PlaceBet();
  }
  row.balance = balance_;
  row.ended = ended_;
  return row;
}

ScriptSession::ScriptSession(ScriptSystem& script, const TableRules& rules, uint64_t seed)
    : replay_(script, rules, seed), builder_(replay_.level(), replay_.NextStake()) {
  // A script that stops before any spin is closed at spin 0.
  if (replay_.ended()) builder_.End(*replay_.ended(), 0);
}

std::optional<LedgerRow> ScriptSession::Play(int32_t result) {
  std::optional<LedgerRow> row = replay_.Play(result);
  if (row) {
    builder_.Add(*row, replay_.NextStake());
    if (row->ended) builder_.End(*row->ended, row->spin);
  }
  return row;
}

SessionSummary SummariseScript(std::span<const int32_t> results, ScriptSystem& script,
                               const TableRules& rules, uint64_t seed) {
  ScriptSession session(script, rules, seed);
  for (const int32_t result : results) {
    if (!session.Play(result)) break;
  }
  return session.Summary();
}

std::vector<LedgerRow> ScriptLedger(std::span<const int32_t> results, ScriptSystem& script,
                                    const TableRules& rules, uint64_t seed) {
  ScriptReplay replay(script, rules, seed);
  std::vector<LedgerRow> rows;
  for (const int32_t result : results) {
    std::optional<LedgerRow> row = replay.Play(result);
    if (!row) break;
    rows.push_back(*row);
  }
  // A ledger that ran out of results while the session was still live is marked as ended by
  // results used up.
  if (!rows.empty() && !rows.back().ended) rows.back().ended = SessionEnd::kResultsUsedUp;
  return rows;
}

}  // namespace tarvik
