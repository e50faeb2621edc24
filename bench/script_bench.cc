// Players' scripts beside plain Lua, measured side by side in one run:
//  - the replay of 10000 results under the 1-3-2-6 example script, with
//    its summary (the budget: 20 ms);
//  - luck of the 1-3-2-6 script, 10000 random sessions of 1000 spins, one
//    Lua state per worker thread;
//  - the same sessions played wholly in Lua in one bare lua_State, as the
//    lua5.4 interpreter would play them: the loop, the wheel (xoshiro128++
//    words, as the samplers draw), the settling and the four figures, with
//    the same bet function called with a fresh s table each spin.
//
//   ./build/bench/script_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "scripting/script_luck.h"
#include "scripting/script_replay.h"
#include "tests/support/results_text.h"

namespace {

using namespace tarvik;

ScriptSource OneThreeTwoSix() { return ReadScript(TARVIK_EXAMPLES_DIR "/one-three-two-six.lua"); }

void BM_ScriptReplay10000(benchmark::State& state) {
  const std::vector<int32_t> results = testing::RandomResults(1, 10000, 36);
  ScriptSystem script(OneThreeTwoSix(), Wheel::SingleZero);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SummariseScript(results, script, {}, 1));
  }
}
BENCHMARK(BM_ScriptReplay10000)->Unit(benchmark::kMillisecond);

void BM_ScriptLuck1326(benchmark::State& state) {
  const ScriptPlay play{OneThreeTwoSix(), Wheel::SingleZero, ZeroRule::kNone, {}};
  LuckOptions options;
  options.sessions = 10000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MeasureScriptLuck(play, SessionFigures{}, 1000, options));
  }
}
BENCHMARK(BM_ScriptLuck1326)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: everything in Lua. The wheel draws a pocket 0..36 by
// Lemire's method from xoshiro128++, as the sampler does; the figures are
// kept as luck keeps them.
constexpr const char* kPureLua = R"(
local steps, i = {1, 3, 2, 6}, 1
local function bet(s)
  if s.won == true then i = i % 4 + 1 elseif s.won == false then i = 1 end
  return { {"red", steps[i]} }
end
local reds = {}
for _, n in ipairs({1,3,5,7,9,12,14,16,18,19,21,23,25,27,30,32,34,36}) do reds[n] = true end
local M = 0xffffffff
local function rotl(x, k) return ((x << k) | (x >> (32 - k))) & M end
local sessions, spins = ...
local finals, drawdowns, stakes = {}, {}, {}
for session = 1, sessions do
  local s0, s1, s2, s3 = 0x9E3779B9 ~ session, 0x243F6A88, 0xB7E15162, session * 2654435761 & M
  local function next_word()
    local result = (rotl((s0 + s3) & M, 7) + s0) & M
    local t = (s1 << 9) & M
    s2 = s2 ~ s0; s3 = s3 ~ s1; s1 = s1 ~ s2; s0 = s0 ~ s3; s2 = s2 ~ t
    s3 = rotl(s3, 11)
    return result
  end
  i = 1
  local balance, high, drawdown, largest = 0, 0, 0, 0
  local last, net, stake, won = nil, 0, 0, nil
  local history = {}
  for spin = 0, spins - 1 do
    local answer = bet({spin = spin, balance = balance, last = last, net = net, won = won,
                        stake = stake, history = history})
    stake = 0
    for _, b in ipairs(answer) do stake = stake + b[2] end
    local pocket
    repeat
      local product = next_word() * 37
      if (product & M) >= (0x100000000 % 37) then pocket = product >> 32 end
    until pocket
    if reds[pocket] then net = stake else net = -stake end
    won = net > 0
    balance = balance + net
    last = pocket
    history[#history + 1] = pocket
    if balance > high then high = balance end
    if high - balance > drawdown then drawdown = high - balance end
    if stake > largest then largest = stake end
  end
  finals[session], drawdowns[session], stakes[session] = balance, drawdown, largest
end
table.sort(finals)
return finals[sessions // 2]
)";

void BM_PureLua1326(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  if (luaL_loadstring(L, kPureLua) != LUA_OK) {
    state.SkipWithError(lua_tostring(L, -1));
    lua_close(L);
    return;
  }
  const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    lua_pushinteger(L, 10000);
    lua_pushinteger(L, 1000);
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(L, -1));
      break;
    }
    benchmark::DoNotOptimize(lua_tointeger(L, -1));
    lua_pop(L, 1);
  }
  lua_close(L);
}
BENCHMARK(BM_PureLua1326)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
