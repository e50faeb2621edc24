/*
 * Turns a betting system's stakes into the bets a table takes and plays one spin at a time.
 * PlaceBet converts the system's stake in units to money, applies the table limit under its policy
 * and then the bankroll. AfterSpin checks stop-loss and take-profit on the new balance. The four
 * spin functions settle the balance, tell the system the outcome, and then call AfterSpin and
 * PlaceBet in that order, except HoldAtTable, which only moves the balance. A reset policy changes
 * the system in place, so callers must pass the same system object they keep.
 */
#include "analysis/systems/table_rules.h"

#include <array>
#include <cstdint>

namespace tarvik {

namespace {

// These are indexed by the enumerators' values, so their order must follow AtLimit and SessionEnd.
constexpr std::array<std::string_view, 4> kPolicyNames = {"none", "cap", "reset", "stop"};
constexpr std::array<std::string_view, 6> kEndNames = {
    "results used up", "ruined", "limit", "stop-loss", "take-profit", "the script stopped"};

// units x unit, saturating at the stake ceiling: nobody places more.
int64_t InMoney(int64_t units, int64_t unit) {
  // Dividing the ceiling rather than multiplying keeps the test itself from overflowing: with a
  // ceiling of 100 and unit 10, 11 units saturate to 100 while 10 units give exactly 100.
  if (units > BettingSystem::kStakeCeiling / unit) return BettingSystem::kStakeCeiling;
  return units * unit;
}

}  // namespace

std::string_view AtLimitName(AtLimit policy) { return kPolicyNames[static_cast<size_t>(policy)]; }

// An exact, case-sensitive match against the report names; any other text gives nothing.
std::optional<AtLimit> AtLimitFromName(std::string_view name) {
  for (size_t i = 0; i < kPolicyNames.size(); ++i) {
    if (kPolicyNames[i] == name) return static_cast<AtLimit>(i);
  }
  return std::nullopt;
}

std::string_view SessionEndName(SessionEnd end) { return kEndNames[static_cast<size_t>(end)]; }

TableBet PlaceBet(const TableRules& rules, BettingSystem& system, int64_t balance, int64_t chips) {
  // This is money per unit of the system's stake: the table's unit times the chips placed for each
  // unit.
  const int64_t per_unit = InMoney(rules.unit, chips);
  int64_t stake = InMoney(system.Stake(), per_unit);
  if (rules.table_limit && stake > *rules.table_limit) {
    switch (rules.at_limit) {
      case AtLimit::kNone:
        break;
      case AtLimit::kCap:
        // The largest multiple of chips at or under the limit, so the cap still splits into the
        // bets' shares: a limit of 25 with 4 chips gives 24. A limit of 3 gives 0, which ends the
        // session.
        stake = *rules.table_limit / chips * chips;
        if (stake == 0) return {SessionEnd::kLimit, 0};
        break;
      case AtLimit::kReset:
        system.Reset();
        stake = InMoney(system.Stake(), per_unit);
        // After a reset the system stands at its first stake; if even that exceeds the limit, no
        // bet can be placed.
        if (stake > *rules.table_limit) return {SessionEnd::kLimit, 0};
        break;
      case AtLimit::kStop:
        return {SessionEnd::kLimit, 0};
    }
  }
  // The bankroll is checked on the stake left after the limit: with a bankroll of 100, a balance
  // of -90 and a stake of 20, only 10 is left, so the session ends ruined.
  if (rules.bankroll && stake > *rules.bankroll + balance) return {SessionEnd::kRuined, 0};
  return {std::nullopt, stake};
}

std::optional<SessionEnd> AfterSpin(const TableRules& rules, int64_t balance) {
  if (rules.stop_loss && balance <= -*rules.stop_loss) return SessionEnd::kStopLoss;
  if (rules.take_profit && balance >= *rules.take_profit) return SessionEnd::kTakeProfit;
  return std::nullopt;
}

TableSpin PlayAtTable(const TableRules& rules, BettingSystem& system, int64_t balance,
                      int64_t stake, ResultColour colour) {
  TableSpin spin;
  spin.outcome = BetOutcome(system.Side(), colour);
  // Anything but a win, a zero included, loses the stake.
  spin.balance = spin.outcome == Outcome::Won ? balance + stake : balance - stake;
  system.Settle(spin.outcome);
  spin.level = system.Level();
  spin.next.ends = AfterSpin(rules, spin.balance);
  // Only reached when neither stop-loss nor take-profit ended the session, so the system's next
  // stake is not asked for after an end.
  if (!spin.next.ends) spin.next = PlaceBet(rules, system, spin.balance);
  return spin;
}

TableSpin PlayBetsAtTable(const TableRules& rules, BettingSystem& system, int64_t balance,
                          int64_t stake, int64_t chips, int64_t half_net) {
  TableSpin spin;
  spin.outcome = OutcomeOfNet(half_net);
  int64_t halves = 0;
  if (__builtin_mul_overflow(stake / chips, half_net, &halves) ||
      __builtin_add_overflow(balance, (halves - (halves & 1)) / 2, &spin.balance)) {
    // The stake is never negative, so the sign of half_net gives the direction of the overflow.
    spin.balance = half_net > 0 ? INT64_MAX : INT64_MIN;
  }
  // A net of 0 is neither a win nor a loss, and the system is left as it stood.
  if (spin.outcome != Outcome::Zero) system.Settle(spin.outcome);
  spin.level = system.Level();
  spin.next.ends = AfterSpin(rules, spin.balance);
  if (!spin.next.ends) spin.next = PlaceBet(rules, system, spin.balance, chips);
  return spin;
}

TableSpin HoldAtTable(const BettingSystem& system, int64_t balance, int64_t stake, int64_t chips,
                      int64_t half_net) {
  TableSpin spin;
  spin.outcome = Outcome::Zero;
  int64_t halves = 0;
  if (__builtin_mul_overflow(stake / chips, half_net, &halves) ||
      __builtin_add_overflow(balance, (halves - (halves & 1)) / 2, &spin.balance)) {
    // On overflow the balance is held at INT64_MIN.
    spin.balance = INT64_MIN;
  }
  spin.level = system.Level();
  return spin;
}

TableSpin ReleaseAtTable(const TableRules& rules, BettingSystem& system, int64_t balance,
                         int64_t back, Outcome outcome, int64_t chips) {
  TableSpin spin;
  spin.outcome = outcome;
  // The released money is added as it is, with no halving.
  spin.balance = balance + back;
  if (outcome != Outcome::Zero) system.Settle(outcome);
  spin.level = system.Level();
  spin.next.ends = AfterSpin(rules, spin.balance);
  if (!spin.next.ends) spin.next = PlaceBet(rules, system, spin.balance, chips);
  return spin;
}

}  // namespace tarvik
