// A script played as a system: the state it sees spin by spin against the
// replay's ledger, the table rules applied to what it returns, and the same
// seed giving the same figures, in the replay and over random sessions on
// any number of threads.
#include "scripting/script_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/script_luck.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

ScriptSource Source(const std::string& text) { return {"probe.lua", "probe.lua", text}; }

TEST(ScriptReplay, TheStateIsTheLedgerSpinBySpin) {
  // The script checks s against what it asked and what the ledger showed
  // the spin before, as it goes; its bets change with the spin so that
  // every field moves. It stakes 1 to 3 units on red, sits out every fifth
  // spin, and plays a dozen now and then.
  const char* text = R"(
    local balance, asked = 0, 0
    function bet(s)
      assert(s.spin == #s.history, "spin")
      assert(s.bankroll == 1000, "bankroll")
      if s.spin == 0 then
        assert(s.last == nil and s.won == nil and s.net == 0 and s.stake == 0)
      else
        assert(s.last == s.history[s.spin], "last")
        assert(s.stake == asked, "stake")
        assert(s.balance == balance + s.net, "balance")
        if s.net > 0 then assert(s.won == true) elseif s.net < 0 then assert(s.won == false)
        else assert(s.won == nil) end
      end
      balance = s.balance
      if (s.spin + 1) % 5 == 0 then asked = 0; return end
      local units = s.spin % 3 + 1
      asked = units * 2
      if s.spin % 7 == 0 then return { {"dozen2", units * 2} } end
      return { {"red", units * 2} }
    end)";
  const std::vector<int32_t> results = testing::RandomResults(3, 500, 36);
  TableRules rules;
  rules.bankroll = 1000;
  rules.unit = 1;
  ScriptSystem script(Source(text), Wheel::SingleZero);
  const std::vector<LedgerRow> rows = ScriptLedger(results, script, rules, 1);
  // The ledger the script checked against: every spin played.
  ASSERT_FALSE(rows.empty());
  int64_t balance = 0;
  for (const LedgerRow& row : rows) {
    const int64_t spin = row.spin;
    EXPECT_EQ(row.result, results[static_cast<size_t>(spin - 1)]);
    EXPECT_EQ(row.stake, spin % 5 == 0 ? 0 : ((spin - 1) % 3 + 1) * 2) << spin;
    EXPECT_EQ(row.outcome == Outcome::Won, row.balance > balance) << spin;
    balance = row.balance;
  }
}

struct RulesCase {
  const char* what;
  TableRules rules;
  std::vector<int32_t> results;
  std::vector<int64_t> stakes;
  std::vector<int64_t> balances;
  SessionEnd end;
};

TableRules With(int64_t unit, std::optional<int64_t> limit, AtLimit policy,
                std::optional<int64_t> bankroll = std::nullopt,
                std::optional<int64_t> stop_loss = std::nullopt,
                std::optional<int64_t> take_profit = std::nullopt) {
  TableRules rules;
  rules.unit = unit;
  rules.table_limit = limit;
  rules.at_limit = policy;
  rules.bankroll = bankroll;
  rules.stop_loss = stop_loss;
  rules.take_profit = take_profit;
  return rules;
}

TEST(ScriptReplay, TheTableRulesApplyToWhatTheScriptReturns) {
  // A martingale on red and black side by side, 1 + 2 units, tripled after
  // a loss: the shares 1 : 2 stay whatever the table makes of the stake.
  const char* text = R"(
    local m = 1
    function bet(s)
      if s.won == true then m = 1 elseif s.won == false then m = m * 3 end
      return { {"red", m}, {"black", 2 * m} }
    end)";
  // 1 is red: +1 - 2 = -1 each; 0 loses all; 2 is black: +2m - m.
  const RulesCase cases[] = {
      {"unit 5",
       With(5, std::nullopt, AtLimit::kNone),
       {1, 2},
       {15, 45},
       {-5, 10},
       SessionEnd::kResultsUsedUp},
      {"cap at 20: the most under it in thirds",
       With(1, 20, AtLimit::kCap),
       {1, 1, 2},
       {3, 9, 18},
       {-1, -4, 2},
       SessionEnd::kResultsUsedUp},
      {"reset at 20: the shares once",
       With(1, 20, AtLimit::kReset),
       {1, 1, 1},
       {3, 9, 3},
       {-1, -4, -5},
       SessionEnd::kResultsUsedUp},
      {"stop at 20", With(1, 20, AtLimit::kStop), {1, 1, 1}, {3, 9}, {-1, -4}, SessionEnd::kLimit},
      {"bankroll 12",
       With(1, std::nullopt, AtLimit::kNone, 12),
       {1, 1, 1},
       {3, 9},
       {-1, -4},
       SessionEnd::kRuined},
      {"stop-loss 4",
       With(1, std::nullopt, AtLimit::kNone, std::nullopt, 4),
       {1, 1, 1},
       {3, 9},
       {-1, -4},
       SessionEnd::kStopLoss},
      {"take-profit 3",
       With(1, std::nullopt, AtLimit::kNone, std::nullopt, std::nullopt, 3),
       {2, 2, 2, 2},
       {3, 3, 3},
       {1, 2, 3},
       SessionEnd::kTakeProfit},
  };
  for (const RulesCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptSystem script(Source(text), Wheel::SingleZero);
    const std::vector<LedgerRow> rows = ScriptLedger(c.results, script, c.rules, 1);
    ASSERT_EQ(rows.size(), c.stakes.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].stake, c.stakes[i]) << "spin " << i + 1;
      EXPECT_EQ(rows[i].balance, c.balances[i]) << "spin " << i + 1;
    }
    EXPECT_EQ(rows.back().ended, c.end);
  }
}

TEST(ScriptReplay, TheExpectedLossIsEachStakeTimesItsBetsEdge) {
  struct Case {
    const char* text;
    Wheel wheel;
    double per_spin;  // expected loss of one spin
  };
  const Case cases[] = {
      // Every bet of a single-zero wheel keeps 1/37; 20 units a spin.
      {"function bet(s) return { {'high', 14}, {'13-14-15-16-17-18', 5}, {'0', 1} } end",
       Wheel::SingleZero, 20.0 / 37},
      // The five-number bet of a double-zero wheel pays 6 to 1: 3/38.
      {"function bet(s) return { {'0-00-1-2-3', 2} } end", Wheel::DoubleZero, 2 * 3.0 / 38},
      // A spin sat out costs nothing; a fair wheel keeps nothing.
      {"function bet(s) if s.spin % 2 == 1 then return end return { {'red', 3} } end",
       Wheel::SingleZero, 3.0 / 37 / 2},
      {"function bet(s) return { {'red', 3} } end", Wheel::Fair, 0},
  };
  const std::vector<int32_t> results = testing::RandomResults(4, 100, 36);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptSystem script(Source(c.text), c.wheel);
    ScriptSession session(script, {}, 1);
    for (const int32_t r : results) session.Play(r);
    EXPECT_NEAR(session.ExpectedLoss(), c.per_spin * 100, 1e-9);
  }
}

TEST(ScriptReplay, AStopBeforeTheFirstSpinPlaysNone) {
  ScriptSystem script(Source("function bet(s) return 'stop' end"), Wheel::SingleZero);
  const std::vector<int32_t> results = {1, 2, 3};
  ScriptSession session(script, {}, 1);
  EXPECT_TRUE(session.ended());
  EXPECT_FALSE(session.Play(1).has_value());
  EXPECT_EQ(session.Summary().end.how, SessionEnd::kScriptStopped);
  EXPECT_EQ(session.Summary().end.spin, 0);
}

// A script whose stakes follow math.random.
constexpr const char* kRandomStakes = R"(
  function bet(s) return { {"red", math.random(1, 9)}, {"17", math.random(0, 1) + 1} } end)";

TEST(ScriptReplay, TheSameSeedGivesTheSameFigures) {
  const std::vector<int32_t> results = testing::RandomResults(9, 400, 36);
  ScriptSystem script(Source(kRandomStakes), Wheel::SingleZero);
  const std::vector<LedgerRow> first = ScriptLedger(results, script, {}, 42);
  // A state used before, and a fresh one, alike.
  EXPECT_EQ(ScriptLedger(results, script, {}, 42), first);
  ScriptSystem fresh(Source(kRandomStakes), Wheel::SingleZero);
  EXPECT_EQ(ScriptLedger(results, fresh, {}, 42), first);
  EXPECT_NE(ScriptLedger(results, fresh, {}, 43), first);

  // Random sessions: the same on one thread and on three.
  ScriptPlay play{Source(kRandomStakes), Wheel::SingleZero, ZeroRule::kNone, {}};
  play.rules.bankroll = 200;
  LuckOptions luck;
  luck.sessions = 300;
  luck.seed = 5;
  luck.threads = 1;
  const SessionFigures recorded{10, 40, 12, 11};
  const std::optional<LuckReport> one = MeasureScriptLuck(play, recorded, 100, luck);
  luck.threads = 3;
  const std::optional<LuckReport> three = MeasureScriptLuck(play, recorded, 100, luck);
  ASSERT_TRUE(one && three);
  EXPECT_EQ(one->final_balance.percentiles, three->final_balance.percentiles);
  EXPECT_EQ(one->largest_stake.percentiles, three->largest_stake.percentiles);
  EXPECT_EQ(one->drawdown.rank, three->drawdown.rank);

  const ScriptOdds odds1 = EstimateScriptOdds(play, 100, 300, 5, 1);
  const ScriptOdds odds3 = EstimateScriptOdds(play, 100, 300, 5, 3);
  double total = 0;
  for (size_t e = 0; e < odds1.ends.size(); ++e) {
    EXPECT_EQ(odds1.ends[e].value, odds3.ends[e].value);
    EXPECT_LE(odds1.ends[e].low, odds1.ends[e].value + 1e-12);
    EXPECT_GE(odds1.ends[e].high, odds1.ends[e].value - 1e-12);
    total += odds1.ends[e].value;
  }
  EXPECT_NEAR(total, 1.0, 1e-12);
  EXPECT_GT(odds1.Chance(SessionEnd::kRuined).value, 0);  // 200 goes at up to 11 a spin
  EXPECT_EQ(odds1.final_balance.value, odds3.final_balance.value);
}

TEST(ScriptReplay, AFailureInARandomSessionReachesTheCaller) {
  ScriptPlay play{Source("function bet(s)\n  if s.spin == 50 then error('late') end\n"
                         "  return { {'red', 1} }\nend"),
                  Wheel::SingleZero,
                  ZeroRule::kNone,
                  {}};
  LuckOptions luck;
  luck.sessions = 200;
  luck.threads = 2;
  try {
    MeasureScriptLuck(play, SessionFigures{}, 100, luck);
    FAIL() << "no failure";
  } catch (const ScriptError& error) {
    EXPECT_EQ(std::string(error.what()), "probe.lua:2: late (in bet before spin 51)");
  }
}

}  // namespace
}  // namespace tarvik
