// The examples in examples/systems/: each built-in system's script gives the
// built-in system's ledger row for row on every sample, with no rule and
// under rules that end sessions early; each player's system plays a
// hand-worked session.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/systems/system_replay.h"
#include "core/progression.h"
#include "scripting/script_replay.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

std::string Example(const std::string& name) {
  return std::string(TARVIK_EXAMPLES_DIR) + "/" + name + ".lua";
}

// The rows a replay gives until the results run out, the session ends, or
// its figures leave 64 bits (a martingale's long losing run): then the spin
// where they did.
struct Played {
  std::vector<LedgerRow> rows;
  int64_t out_of_range_at = 0;
};

template <class Replay>
Played PlayAll(Replay& replay, std::span<const int32_t> results) {
  Played played;
  try {
    for (const int32_t result : results) {
      std::optional<LedgerRow> row = replay.Play(result);
      if (!row) break;
      played.rows.push_back(*row);
    }
  } catch (const FiguresOutOfRange& stop) {
    played.out_of_range_at = stop.spin();
  }
  return played;
}

void ExpectSameLedger(std::span<const int32_t> results, SystemKind kind, const TableRules& rules) {
  ScriptSystem script(ReadScript(Example(std::string(SystemName(kind)))), Wheel::SingleZero);
  SystemReplay built_in(kind, BetSide::Red, rules);
  ScriptReplay scripted(script, rules, 1);
  const Played expected = PlayAll(built_in, results);
  const Played got = PlayAll(scripted, results);
  ASSERT_EQ(got.rows.size(), expected.rows.size());
  for (size_t i = 0; i < got.rows.size(); ++i) {
    ASSERT_EQ(got.rows[i], expected.rows[i]) << "row " << i + 1;
  }
  EXPECT_EQ(got.out_of_range_at, expected.out_of_range_at);
  EXPECT_EQ(script.name(), SystemName(kind));
}

TEST(ExampleScripts, EveryBuiltInSystemsScriptGivesItsLedgerOnEverySample) {
  TableRules ending;  // rules that end sessions but never change a stake
  ending.bankroll = 400;
  ending.stop_loss = 150;
  ending.take_profit = 60;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARVIK_SAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    ++files;
    auto model = std::make_unique<ModelState>();
    LoadResults(*model, entry.path().string());
    const std::span<const int32_t> results(model->ResultsTable.data(),
                                           static_cast<size_t>(model->ResultCount));
    for (const SystemKind kind : kAllSystems) {
      SCOPED_TRACE(entry.path().filename().string() + ", " + std::string(SystemName(kind)));
      ExpectSameLedger(results, kind, {});
      ExpectSameLedger(results, kind, ending);
    }
  }
  EXPECT_GE(files, 5);
  // And past the window's numbers: 37 to 99 are black to the built-ins.
  const std::vector<int32_t> wide = testing::RandomResults(5, 3000, 99);
  for (const SystemKind kind : kAllSystems) {
    SCOPED_TRACE(SystemName(kind));
    ExpectSameLedger(wide, kind, {});
  }
}

struct HandWorked {
  const char* script;
  std::vector<int32_t> results;
  std::vector<int64_t> stakes;    // money placed on each spin
  std::vector<int64_t> balances;  // after each spin
  SessionEnd end = SessionEnd::kResultsUsedUp;
};

TEST(ExampleScripts, PlayersSystemsPlayTheirHandWorkedSessions) {
  const HandWorked cases[] = {
      // Red wins four in a row at 1, 3, 2, 6 and starts over; a black and
      // a zero lose and start over.
      {"one-three-two-six", {1, 3, 5, 7, 9, 2, 0}, {1, 3, 2, 6, 1, 3, 1}, {1, 4, 6, 12, 13, 10, 9}},
      // 1 + 1 on two dozens: a 5 nets +1; a 30 and a zero lose both, and
      // the stakes go x3 each time; a 20 then nets +9.
      {"two-dozens", {5, 30, 0, 20}, {2, 2, 6, 18}, {1, -1, -7, 2}},
      // 14 high, 5 on 13-18, 1 on 0: a zero +35 - 19, a 15 +25 - 15, a 25
      // +14 - 6, a 7 loses all 20.
      {"james-bond", {0, 15, 25, 7}, {20, 20, 20, 20}, {16, 26, 34, 14}},
      // Five reds, then black at 1, 2, 4, 8: the fourth loss ends the
      // series, and five reds in a row at once start another.
      {"trigger",
       {1, 3, 5, 7, 9, 12, 14, 16, 18, 19},
       {0, 0, 0, 0, 0, 1, 2, 4, 8, 1},
       {0, 0, 0, 0, 0, -1, -3, -7, -15, -16}},
      // A win comes back to the waiting: after 2 the history's last five
      // are not one colour.
      {"trigger",
       {1, 3, 5, 7, 9, 12, 14, 2, 4},
       {0, 0, 0, 0, 0, 1, 2, 4, 0},
       {0, 0, 0, 0, 0, -1, -3, 1, 1}},
      // Column 1 at 1, 1, 2 (two losses), a 1 wins 2 x 2, back to 1.
      {"fibonacci-column", {2, 5, 1, 3}, {1, 1, 2, 1}, {-1, -2, 2, 1}},
      // Voisins, 9 chips: 26 is on its corner of 2 chips, 8 to 1: +16 - 7.
      // At 27 the script stops before a fourth spin.
      {"voisins-to-twenty", {26, 26, 26, 26}, {9, 9, 9}, {9, 18, 27}, SessionEnd::kScriptStopped},
  };
  for (const HandWorked& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptSystem script(ReadScript(Example(c.script)), Wheel::SingleZero);
    const std::vector<LedgerRow> rows = ScriptLedger(c.results, script, {}, 1);
    ASSERT_EQ(rows.size(), c.stakes.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].stake, c.stakes[i]) << "spin " << i + 1;
      EXPECT_EQ(rows[i].balance, c.balances[i]) << "spin " << i + 1;
    }
    EXPECT_EQ(rows.back().ended, c.end);
  }
}

}  // namespace
}  // namespace tarvik
