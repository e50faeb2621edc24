// The analysis beside its plain forms, measured side by side in one run:
//  - luck: random sessions on every core against the plain loop (one thread,
//    std::mt19937_64 with uniform_int_distribution(0, 36), one spin at a time);
//  - exact risk for 10000 spins at a table limit of 1000 and at larger limits;
//  - the ledger and summary of a 10000-result session;
//  - luck of every other betting system (portable, on every core), and
//    --compare's replay of all eight systems over 10000 results.
//  - each counter system's exact session odds (ruin, take-profit, expected
//    result and turnover) for 10000 spins with a bankroll of 1000 units and
//    a take-profit of 100.
//  - the state search of labouchere and oscar, which an exact chance runs
//    first: to about 2^20 states each (its peak memory, with
//    --benchmark_filter=StateSearch under /usr/bin/time -v).
//  - luck on bets (dozen1, 17, red and 17) beside the plain loop playing the
//    same bets, one thread each; --compare's replay on tiers; the exact odds
//    of martingale on dozen1 with a bankroll and a take-profit.
//  - the whole fairness analysis of 10000 and of a million results, the
//    exact corrected p-values and the sectors' simulation included.
//
//   ./build/bench/analysis_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/bets/bet_text.h"
#include "analysis/fairness/fairness.h"
#include "analysis/luck/luck.h"
#include "analysis/luck/system_sampler.h"
#include "analysis/odds/exact_risk.h"
#include "analysis/odds/system_chains.h"
#include "analysis/session/summary.h"
#include "analysis/systems/system_replay.h"
#include "tests/support/results_text.h"

namespace {

using namespace tarvik;

constexpr int64_t kSpins = kMaxResults;

void BM_LuckSessions(benchmark::State& state) {
  LuckOptions options;
  options.sessions = state.range(0);
  std::vector<SessionFigures> out(static_cast<size_t>(options.sessions));
  for (auto _ : state) {
    SampleSessionsInParallel(kSpins, options, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * options.sessions * kSpins);
  state.counters["threads"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_LuckSessions)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The straightforward way: a standard engine and distribution, the engine's
// rule written out, one session after another on one thread.
void BM_PlainLoop(benchmark::State& state) {
  const int64_t sessions = state.range(0);
  std::mt19937_64 engine(1);
  std::uniform_int_distribution<int> pocket(0, 36);
  int64_t sink = 0;
  for (auto _ : state) {
    for (int64_t session = 0; session < sessions; ++session) {
      int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0;
      int32_t level = 1, largest_level = 1;
      for (int64_t spin = 0; spin < kSpins; ++spin) {
        const int32_t r = pocket(engine);
        const int64_t stake = StakeForLevel(level);
        largest_stake = std::max(largest_stake, stake);
        const ResultColour colour = ClassifyResult(r);
        if (colour == ResultColour::Zero) {
          balance -= stake;
        } else if ((colour == ResultColour::Red) == (level > 0)) {
          balance += stake;
          level += level > 0 ? -1 : 1;
          if (level == 0) level = r != 0 && colour == ResultColour::Red ? -1 : 1;
        } else {
          balance -= stake;
          level += level > 0 ? 1 : -1;
        }
        high = std::max(high, balance);
        drawdown = std::max(drawdown, high - balance);
        largest_level = std::max(largest_level, level < 0 ? -level : level);
      }
      sink += balance + drawdown + largest_stake + largest_level;
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * sessions * kSpins);
}
BENCHMARK(BM_PlainLoop)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExactRisk(benchmark::State& state) {
  const int64_t limit = state.range(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChanceOfStakeAtLeast(Wheel::SingleZero, kSpins, limit));
  }
}
// 1000 units, then the stakes of levels 100, 1000, 3000, 5000 and 9000: the
// chain's states grow with the level, and the reachable band is widest
// around half the spins.
BENCHMARK(BM_ExactRisk)
    ->Arg(1000)
    ->Arg(StakeForLevel(100))
    ->Arg(StakeForLevel(1000))
    ->Arg(StakeForLevel(3000))
    ->Arg(StakeForLevel(5000))
    ->Arg(StakeForLevel(9000))
    ->Unit(benchmark::kMicrosecond);

// A million spins (tarvik-report --all on a long record) at a limit of 1e9,
// level 44721, and of 1.25e11, level 500000: the walk must stay within ten
// seconds whatever the limit.
void BM_ExactRiskMillionSpins(benchmark::State& state) {
  const int64_t limit = state.range(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChanceOfStakeAtLeast(Wheel::SingleZero, 1'000'000, limit));
  }
}
BENCHMARK(BM_ExactRiskMillionSpins)
    ->Arg(450'015'000)  // level 30000: a chance of about 1e-200, walked to the end
    ->Arg(1'000'000'000)
    ->Arg(125'000'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_LedgerAndSummary(benchmark::State& state) {
  const std::vector<int32_t> results = testing::RandomResults(3, kSpins, 36);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SummariseResults(results, kMaxResults));
  }
}
BENCHMARK(BM_LedgerAndSummary)->Unit(benchmark::kMicrosecond);

// Random sessions of one system through its portable sampler, as luck plays
// them for every system but the triangular one without table rules.
void BM_SystemLuckSessions(benchmark::State& state) {
  const SystemPlay play{kAllSystems[static_cast<size_t>(state.range(0))], BetSide::Red, {}};
  LuckOptions options;
  options.sessions = state.range(1);
  const PocketDraw draw = FairDraw(options.wheel);
  std::vector<SessionFigures> out(static_cast<size_t>(options.sessions));
  for (auto _ : state) {
    SampleSessionsInParallel(
        options,
        [&](int64_t first, int64_t count, SessionFigures* into) {
          SampleSystemSessions(play, draw, options.seed, first, count, kSpins, into);
        },
        out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(std::string(SystemName(play.kind)));
  state.SetItemsProcessed(state.iterations() * options.sessions * kSpins);
}
BENCHMARK(BM_SystemLuckSessions)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {10000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The report's luck of one system on 10000 spins against 10000 random
// sessions, on one thread as the report runs it on a two-core machine.
// range(1): 0, the figures alone (MeasureSystemLuck); 1, the report's run up
// to its figures shown, the same pass keeping the band's balances; 2, up to
// its band shown as well, the balances' percentiles sorted out after.
void BM_ReportLuck(benchmark::State& state) {
  const SystemPlay play{kAllSystems[static_cast<size_t>(state.range(0))], BetSide::Red, {}};
  LuckOptions options;
  options.threads = 1;
  for (auto _ : state) {
    if (state.range(1) == 0) {
      const auto luck = MeasureSystemLuck({}, kSpins, options, play);
      benchmark::DoNotOptimize(luck->final_balance.rank);
      continue;
    }
    const auto kept = MeasureSystemLuckKeepingPaths({}, kSpins, options, play);
    benchmark::DoNotOptimize(kept->luck.final_balance.rank);
    if (state.range(1) == 2) {
      const BalanceBand band = kept->Band();
      benchmark::DoNotOptimize(band.high.back());
    }
  }
  const char* const stage[] = {"", ", figures shown", ", band shown"};
  state.SetLabel(std::string(SystemName(play.kind)) + stage[state.range(1)]);
}
BENCHMARK(BM_ReportLuck)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What --compare computes for a file of 10000 results with luck off: every
// system's replay and summary, side by side over the same results.
void BM_CompareAllSystems(benchmark::State& state) {
  const std::vector<int32_t> results = testing::RandomResults(3, kSpins, 36);
  for (auto _ : state) {
    for (const SystemKind kind : kAllSystems) {
      benchmark::DoNotOptimize(SummariseSystem(results, kind, BetSide::Red, TableRules{}));
    }
  }
}
BENCHMARK(BM_CompareAllSystems)->Unit(benchmark::kMicrosecond);
void BM_ExactSessionOdds(benchmark::State& state) {
  const SystemKind kind = static_cast<SystemKind>(state.range(0));
  TableRules rules;
  rules.bankroll = 1000;
  rules.take_profit = 100;
  for (auto _ : state) {
    const SessionOdds odds = OddsOfSession(kind, BetSide::Red, rules, Wheel::SingleZero, kSpins);
    if (odds.method != ChainMethod::kExact) state.SkipWithError("not exact");
    benchmark::DoNotOptimize(odds.final_balance.value);
  }
  state.SetLabel(std::string(SystemName(kind)));
}
BENCHMARK(BM_ExactSessionOdds)
    ->DenseRange(0, static_cast<int>(SystemKind::kFibonacci))
    ->Unit(benchmark::kMillisecond);
// The chance of a limit no stake reaches, so that all the time goes to
// finding the states: labouchere over 29 spins, oscar over 295, each about
// 2^20 states.
void BM_StateSearch(benchmark::State& state) {
  const SystemKind kind = static_cast<SystemKind>(state.range(0));
  TableRules rules;
  rules.table_limit = int64_t{1} << 50;
  int64_t states = 0;
  for (auto _ : state) {
    const std::optional<LimitChance> chance = ChanceOfLimitByStates(
        kind, BetSide::Red, rules, Wheel::SingleZero, state.range(1), int64_t{1} << 21);
    if (!chance) state.SkipWithError("past the bound");
    states = chance ? chance->states : 0;
    benchmark::DoNotOptimize(states);
  }
  state.counters["states"] = static_cast<double>(states);
  state.SetLabel(std::string(SystemName(kind)));
}
BENCHMARK(BM_StateSearch)
    ->Args({static_cast<int>(SystemKind::kLabouchere), 29})
    ->Args({static_cast<int>(SystemKind::kOscar), 295})
    ->Unit(benchmark::kMillisecond);
// Luck on bets anywhere on the layout, one thread each, side by side with
// the plain loop playing the same bets: a standard engine and distribution
// over the wheel's pockets, BettingSystem told each spin's outcome by the
// net summed over the chips. range(0): the bets (0 dozen1, 1 the single
// number 17, 2 red and 17 together), range(1): the system.
const std::vector<std::vector<const char*>> kBenchBets = {{"dozen1"}, {"17"}, {"red", "17"}};

SpinBets BenchBets(int64_t which) {
  std::vector<Bet> bets;
  for (const char* text : kBenchBets[static_cast<size_t>(which)]) {
    bets.push_back(ParseBet(text, Wheel::SingleZero));
  }
  return SpinBets(std::move(bets));
}

std::string BenchLabel(int64_t which, SystemKind kind) {
  std::string label = std::string(SystemName(kind)) + " on";
  for (const char* text : kBenchBets[static_cast<size_t>(which)]) label += std::string(" ") + text;
  return label;
}

constexpr int64_t kBetSessions = 2000;

void BM_BetLuckSessions(benchmark::State& state) {
  const auto kind = static_cast<SystemKind>(state.range(1));
  const SystemPlay play{kind, BetSide::Red, {}, BenchBets(state.range(0))};
  const PocketDraw draw = FairDraw(Wheel::SingleZero);
  std::vector<SessionFigures> out(static_cast<size_t>(kBetSessions));
  for (auto _ : state) {
    SampleSystemSessions(play, draw, kDefaultLuckSeed, 0, kBetSessions, kSpins, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(BenchLabel(state.range(0), kind));
  state.SetItemsProcessed(state.iterations() * kBetSessions * kSpins);
}
BENCHMARK(BM_BetLuckSessions)
    ->ArgsProduct({{0, 1, 2},
                   {static_cast<int>(SystemKind::kMartingale), static_cast<int>(SystemKind::kFlat),
                    static_cast<int>(SystemKind::kLabouchere)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PlainBetLoop(benchmark::State& state) {
  const auto kind = static_cast<SystemKind>(state.range(1));
  const SpinBets bets = BenchBets(state.range(0));
  const int64_t chips = bets.Units();
  std::mt19937_64 engine(1);
  std::uniform_int_distribution<int> pocket(0, 36);
  int64_t sink = 0;
  for (auto _ : state) {
    for (int64_t session = 0; session < kBetSessions; ++session) {
      BettingSystem system(kind, BetSide::Red);
      int64_t balance = 0, high = 0, drawdown = 0, largest_stake = 0, largest_level = 1;
      for (int64_t spin = 0; spin < kSpins; ++spin) {
        const int p = pocket(engine);
        const int64_t stake = system.Stake();
        largest_stake = std::max(largest_stake, stake * chips);
        const int64_t net = NetOf(bets.bets(), p);
        balance += stake * net;
        if (net != 0) system.Settle(net > 0 ? Outcome::Won : Outcome::Lost);
        high = std::max(high, balance);
        drawdown = std::max(drawdown, high - balance);
        largest_level = std::max(largest_level, system.Level());
      }
      sink += balance + drawdown + largest_stake + largest_level;
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetLabel(BenchLabel(state.range(0), kind));
  state.SetItemsProcessed(state.iterations() * kBetSessions * kSpins);
}
BENCHMARK(BM_PlainBetLoop)
    ->ArgsProduct({{0, 1, 2},
                   {static_cast<int>(SystemKind::kMartingale), static_cast<int>(SystemKind::kFlat),
                    static_cast<int>(SystemKind::kLabouchere)}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --compare's replay of every system over 10000 results on tiers, beside
// BM_CompareAllSystems on red: triangular keeps its own rule on red and
// black, the other seven play tiers.
void BM_CompareAllSystemsOnTiers(benchmark::State& state) {
  const std::vector<int32_t> results = testing::RandomResults(3, kSpins, 36);
  const SpinBets tiers({ParseBet("tiers", Wheel::SingleZero)});
  for (auto _ : state) {
    for (const SystemKind kind : kAllSystems) {
      std::optional<SpinBets> bets;
      if (kind != SystemKind::kTriangular) bets = tiers;
      // Fibonacci climbs on tiers (a loss in 25 of 37 spins steps on, a
      // win two back) and leaves 64 bits within the results, as the
      // comparison then reports.
      try {
        benchmark::DoNotOptimize(SummariseSystem(results, kind, BetSide::Red, TableRules{}, bets));
      } catch (const FiguresOutOfRange&) {
      }
    }
  }
}
BENCHMARK(BM_CompareAllSystemsOnTiers)->Unit(benchmark::kMicrosecond);

// The exact odds of martingale on dozen1 with a bankroll of 1000 and a
// take-profit of 100 over 10000 spins.
void BM_ExactBetOdds(benchmark::State& state) {
  TableRules rules;
  rules.bankroll = 1000;
  rules.take_profit = 100;
  const SpinBets dozen({ParseBet("dozen1", Wheel::SingleZero)});
  for (auto _ : state) {
    const SessionOdds odds = OddsOfSession(SystemKind::kMartingale, BetSide::Red, rules,
                                           Wheel::SingleZero, kSpins, {}, dozen);
    if (odds.method != ChainMethod::kExact) state.SkipWithError("not exact");
    benchmark::DoNotOptimize(odds.final_balance.value);
  }
}
BENCHMARK(BM_ExactBetOdds)->Unit(benchmark::kMillisecond);

// Reading the results into the tally and every figure of the report.
void BM_Fairness(benchmark::State& state) {
  const std::vector<int32_t> results =
      testing::RandomResults(1, static_cast<size_t>(state.range(0)), 36);
  for (auto _ : state) {
    FairnessTally tally;
    tally.Add(results);
    const FairnessReport report = AnalyseFairness(tally);
    benchmark::DoNotOptimize(report.hottest.p_corrected.value);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Fairness)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
