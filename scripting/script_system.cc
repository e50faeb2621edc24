/*
 * Runs a player's Lua script as a betting system inside a sandboxed LuaState and turns each call
 * of its bet(s) into a ScriptAnswer. The constructor compiles the script once and keeps several
 * values in the registry: the chunk, a trampoline that builds the table s, the key "level" and a
 * read-only history userdata. Start runs the chunk in a fresh table of globals and finds bet, and
 * it must come before Ask. Each Ask points the history view at the replay's results and calls bet
 * through the trampoline. It then checks what bet returned, reduces the units to shares and a
 * multiple, and looks the shares up in caches of parsed bets, so a repeated answer is not parsed
 * again.
 */
#include "scripting/script_system.h"

#include <lua.hpp>

#include <cstring>
#include <numeric>
#include <utility>

#include "analysis/bets/bet_text.h"

namespace tarvik {

namespace {

// Where the registry keeps what a state needs between calls: integer keys,
// the quickest to look up, past those Lua itself uses.
enum Slot : lua_Integer {
  kChunkKey = 100,
  kEnvKey,
  kBetKey,
  kHistoryKey,
  kTrampolineKey,
  kLevelKey
};
// The registry name of the history metatable made by luaL_newmetatable.
constexpr const char* kHistoryType = "tarvik.history";

// Calls bet with s made of the values given.
constexpr const char* kTrampoline = R"(
  return function(bet, spin, balance, last, net, won, stake, bankroll, history)
    return bet({spin = spin, balance = balance, last = last, net = net, won = won,
                stake = stake, bankroll = bankroll, history = history})
  end)";

// The most units one bet may ask for: the stake ceiling every system
// stops at. And the most its bets' shares may add up to, the units' common
// divisor taken out, so that a pocket's net (35 x the shares, doubled)
// stays far within 64 bits.
constexpr int64_t kMostScriptUnits = int64_t{1} << 60;
// Ask caps its running sum at kMostShares + 1, so adding shares never overflows.
constexpr int64_t kMostShares = int64_t{1} << 40;

// s.history: the replay's results, seen through a userdata that holds where
// they are now.
struct HistoryView {
  // Points into the replay's history only for the length of one Ask, which repoints it before each
  // call.
  const int32_t* data = nullptr;
  lua_Integer size = 0;
};

int HistoryIndex(lua_State* state) {
  const auto* view = static_cast<const HistoryView*>(lua_touserdata(state, 1));
  int is_integer = 0;
  const lua_Integer i = lua_tointegerx(state, 2, &is_integer);
  // A key that is not a whole number, or lies outside 1..size, gives nil as a Lua sequence would,
  // so ipairs stops after the last result.
  if (is_integer != 0 && i >= 1 && i <= view->size) {
    lua_pushinteger(state, view->data[i - 1]);
  } else {
    lua_pushnil(state);
  }
  return 1;
}

int HistoryLength(lua_State* state) {
  lua_pushinteger(state, static_cast<const HistoryView*>(lua_touserdata(state, 1))->size);
  return 1;
}

// Used as __newindex, so any assignment into s.history raises a Lua error and fails the call.
int HistoryRefused(lua_State* state) { return luaL_error(state, "s.history is read-only"); }

}  // namespace

ScriptSystem::ScriptSystem(ScriptSource source, Wheel wheel, ZeroRule rule)
    : source_(std::move(source)), wheel_(wheel), rule_(rule) {
  lua_State* L = lua_.get();
  const std::string chunk_name = "@" + source_.file_name;
  // Mode "t" refuses precompiled chunks. The "@" prefix makes Lua's messages name the file, as
  // "file.lua:LINE: message".
  if (luaL_loadbufferx(L, source_.text.data(), source_.text.size(), chunk_name.c_str(), "t") !=
      LUA_OK) {
    const char* text = lua_tostring(L, -1);
    throw ScriptError(text != nullptr ? text : source_.file_name + ": the script cannot be read");
  }
  // Kept compiled but not run; each Start runs it afresh.
  lua_rawseti(L, LUA_REGISTRYINDEX, kChunkKey);
  if (luaL_loadbufferx(L, kTrampoline, std::strlen(kTrampoline), "=bet", "t") != LUA_OK ||
      lua_pcall(L, 0, 1, 0) != LUA_OK) {
    throw ScriptError(source_.file_name + ": the script cannot be run: out of memory");
  }
  lua_rawseti(L, LUA_REGISTRYINDEX, kTrampolineKey);
  lua_pushliteral(L, "level");
  // Kept as a Lua string, so Ask reads the global without building the key on each call.
  lua_rawseti(L, LUA_REGISTRYINDEX, kLevelKey);

  lua_newuserdatauv(L, sizeof(HistoryView), 0);
  // The userdata's memory comes from Lua; placement new gives it an empty view until Ask points it
  // at the history.
  new (lua_touserdata(L, -1)) HistoryView{};
  luaL_newmetatable(L, kHistoryType);
  lua_pushcfunction(L, &HistoryIndex);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, &HistoryLength);
  lua_setfield(L, -2, "__len");
  lua_pushcfunction(L, &HistoryRefused);
  lua_setfield(L, -2, "__newindex");
  lua_pushboolean(L, 0);
  lua_setfield(L, -2, "__metatable");  // nor can its metatable be changed
  lua_setmetatable(L, -2);
  lua_rawseti(L, LUA_REGISTRYINDEX, kHistoryKey);
  // The default name is the file name without ".lua"; a string global named name replaces it in
  // Start.
  name_ = source_.file_name.substr(
      0, source_.file_name.size() - (IsScriptPath(source_.file_name) ? 4 : 0));
}

ScriptSystem::~ScriptSystem() = default;

std::string ScriptSystem::Failed(const std::string& message, int64_t spin) const {
  std::string text;
  // A limit's own message replaces the script's. It is placed where the script was when stopped,
  // or at the file when no place was noted.
  switch (lua_.limit()) {
    case ScriptLimit::kInstructions:
      text = (lua_.limit_place().empty() ? source_.file_name : lua_.limit_place()) +
             ": the script ran past " + std::to_string(lua_.instruction_limit()) +
             " instructions, the limit of one call";
      break;
    case ScriptLimit::kMemory:
      text = (lua_.limit_place().empty() ? source_.file_name : lua_.limit_place()) +
             ": the script held more than " + std::to_string(lua_.memory_limit() >> 20) +
             " MiB, its memory limit";
      break;
    case ScriptLimit::kNone:
      text = message;
      break;
  }
  // Spin 0 marks the run of the chunk in Start; Ask passes the spin the bet is for.
  return text + (spin > 0 ? " (in bet before spin " + std::to_string(spin) + ")"
                          : " (as the script was run)");
}

void ScriptSystem::Start(uint64_t seed) {
  lua_State* L = lua_.get();
  lua_.Seed(seed);
  // Globals of the session's own, the sandbox's library seen through them.
  lua_rawgeti(L, LUA_REGISTRYINDEX, kChunkKey);
  // Each Start gives the script new globals whose misses fall through to the sandbox's globals.
  // What one session sets never reaches the next, and the shared library is not written to.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushglobaltable(L);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawseti(L, LUA_REGISTRYINDEX, kEnvKey);
  // Upvalue 1 of a main chunk is its _ENV, so the chunk's globals land in the new table.
  // lua_setupvalue pops that table and leaves the chunk for Call.
  lua_setupvalue(L, -2, 1);
  if (auto failure = lua_.Call(0, 0)) throw ScriptError(Failed(*failure, 0));
  lua_rawgeti(L, LUA_REGISTRYINDEX, kEnvKey);
  // lua_getfield follows __index, so a bet found only in the shared globals would count too.
  lua_getfield(L, -1, "bet");
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 2);
    throw ScriptError(source_.file_name + ": the script defines no function bet(s)");
  }
  lua_Debug where;
  // getinfo with ">" pops the function, so it is given a copy; the line found names the place in
  // bet errors.
  lua_pushvalue(L, -1);
  lua_getinfo(L, ">S", &where);
  bet_line_ = where.linedefined;
  lua_rawseti(L, LUA_REGISTRYINDEX, kBetKey);
  lua_getfield(L, -1, "name");
  if (lua_type(L, -1) == LUA_TSTRING) name_ = lua_tostring(L, -1);
  lua_pop(L, 2);
  // Clearing these makes the next Ask compute its multiple and look up its bets afresh.
  last_asked_.clear();
  known_ = nullptr;
}

const Bet& ScriptSystem::ParsedBet(const std::string& text, int64_t spin) {
  // Parsed bets are kept by their text for the life of the state.
  auto found = parsed_.find(text);
  if (found != parsed_.end()) return found->second;
  try {
    return parsed_.emplace(text, ParseBet(text, wheel_)).first->second;
  } catch (const BetTextError& refused) {
    throw ScriptError(Failed(
        source_.file_name + ":" + std::to_string(bet_line_) + ": bet returned " + refused.what(),
        spin));
  }
}

const ScriptSystem::KnownBets& ScriptSystem::Known(int64_t spin) {
  auto found = known_bets_.find(asked_);
  if (found != known_bets_.end()) return found->second;
  // A script that bets ever new shares would keep every one: a few hundred
  // are kept, then they are made again.
  if (known_bets_.size() >= kKnownBetsKept) known_bets_.clear();
  std::vector<Bet> bets;
  bets.reserve(asked_.size());
  for (const auto& [text, shares] : asked_) {
    Bet bet = ParsedBet(text, spin);
    // Each chip is scaled by the bet's share, so SpinBets holds shares rather than the script's
    // units; the replay applies the multiple.
    for (Chip& chip : bet.chips) chip.units *= shares;
    bets.push_back(std::move(bet));
  }
  KnownBets known;
  // Only a single red or black chip with no zero rule is marked plain_side, and the replay settles
  // that bet by colour.
  if (bets.size() == 1 && rule_ == ZeroRule::kNone && bets[0].chips.size() == 1 &&
      (bets[0].name == "red" || bets[0].name == "black")) {
    known.plain_side = bets[0].name == "red" ? BetSide::Red : BetSide::Black;
  }
  known.bets = std::make_unique<SpinBets>(std::move(bets), rule_);
  known.edge = known.bets->Edge(wheel_).Value();
  // Keyed by the shares, so {red,4} and {red,8} share one entry with different multiples.
  return known_bets_.emplace(asked_, std::move(known)).first->second;
}

ScriptAnswer ScriptSystem::Ask(const ScriptView& view) {
  lua_State* L = lua_.get();
  // The bet made now is for the next spin: before spin 1, view.spin is 0.
  const int64_t spin = view.spin + 1;
  // s is made by the trampoline, in Lua, where a table of constant keys is
  // quickest to build.
  lua_rawgeti(L, LUA_REGISTRYINDEX, kTrampolineKey);
  lua_rawgeti(L, LUA_REGISTRYINDEX, kBetKey);
  lua_pushinteger(L, view.spin);
  lua_pushinteger(L, view.balance);
  if (view.last) {
    lua_pushinteger(L, *view.last);
  } else {
    lua_pushnil(L);
  }
  lua_pushinteger(L, view.net);
  // won is nil before the first spin and after a spin whose net was 0, such as a sit-out.
  if (view.spin > 0 && view.net != 0) {
    lua_pushboolean(L, view.net > 0);
  } else {
    lua_pushnil(L);
  }
  lua_pushinteger(L, view.stake);
  if (view.bankroll) {
    lua_pushinteger(L, *view.bankroll);
  } else {
    lua_pushnil(L);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, kHistoryKey);
  auto* history = static_cast<HistoryView*>(lua_touserdata(L, -1));
  history->data = view.history.data();
  // Repointed before every call, since the history vector may have grown and moved since the last
  // one.
  history->size = static_cast<lua_Integer>(view.history.size());
  // Nine arguments sit above the trampoline: bet, spin, balance, last, net, won, stake, bankroll
  // and history.
  if (auto failure = lua_.Call(9, 1)) throw ScriptError(Failed(*failure, spin));

  const std::string here = source_.file_name + ":" + std::to_string(bet_line_) + ": ";
  auto refuse = [&](const std::string& what) {
    // Empties the stack before raising, so the state is left clean for the next call.
    lua_settop(L, 0);
    throw ScriptError(Failed(here + what, spin));
  };
  ScriptAnswer answer;
  asked_.clear();
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING) {
    if (std::string_view(lua_tostring(L, -1)) != "stop") {
      refuse("bet returned the text \"" + std::string(lua_tostring(L, -1)) +
             "\"; it returns a list of bets {BET, units}, nothing, or \"stop\"");
    }
    answer.kind = ScriptAnswer::Kind::kStop;
  } else if (type == LUA_TTABLE) {
    // luaL_len honours __len, and each entry must be a table read by position as {BET, units}.
    const lua_Integer count = luaL_len(L, -1);
    for (lua_Integer i = 1; i <= count; ++i) {
      lua_geti(L, -1, i);
      const std::string which = "bet " + std::to_string(i) + " of those bet returned";
      if (!lua_istable(L, -1)) refuse(which + " is not a pair {BET, units}");
      lua_geti(L, -1, 1);
      lua_geti(L, -2, 2);
      if (lua_type(L, -2) != LUA_TSTRING) refuse(which + " names no bet: {BET, units}");
      int whole = 0;
      const lua_Integer units = lua_tointegerx(L, -1, &whole);
      // units must be a whole number from 1 to 2^60; 2.5 or 0 is refused.
      if (whole == 0 || units < 1 || units > kMostScriptUnits) {
        refuse(which + " asks for " + (lua_isnil(L, -1) ? "no" : luaL_tolstring(L, -1, nullptr)) +
               " units; units are a whole number from 1 to " + std::to_string(kMostScriptUnits));
      }
      asked_.emplace_back(lua_tostring(L, -2), units);
      lua_pop(L, 3);
    }
    // An empty table sits the spin out, as a nil return also does.
    answer.kind = asked_.empty() ? ScriptAnswer::Kind::kSitOut : ScriptAnswer::Kind::kBets;
  } else if (type != LUA_TNIL) {
    refuse(std::string("bet returned a ") + luaL_typename(L, -1) +
           "; it returns a list of bets {BET, units}, nothing, or \"stop\"");
  }
  lua_settop(L, 0);

  if (answer.kind == ScriptAnswer::Kind::kBets) {
    // Compared with the raw units of the last answer, so an unchanged answer skips the divisor and
    // the cache lookup.
    if (known_ == nullptr || asked_ != last_asked_) {
      last_asked_ = asked_;
      int64_t common = 0;
      // For {red,4} and {black,6}: common 2, shares 2 and 3 totalling 5, multiple 2.
      for (const auto& [text, units] : asked_) common = std::gcd(common, units);
      int64_t shares = 0;
      for (auto& [text, units] : asked_) {
        units /= common;
        // Capped at kMostShares + 1 while adding, so the sum cannot overflow however many bets are
        // given.
        shares = std::min(shares + units, kMostShares + 1);
      }
      if (shares > kMostShares) {
        throw ScriptError(Failed(here + "bet returned bets whose shares of the stake add up to " +
                                     std::to_string(shares) + ", past " +
                                     std::to_string(kMostShares),
                                 spin));
      }
      multiple_ = common;
      known_ = &Known(spin);
    }
    answer.bets = known_->bets.get();
    answer.multiple = multiple_;
    answer.plain_side = known_->plain_side;
    answer.edge = known_->edge;
    // The default level is the multiple times the shares' units, which the script's own global may
    // replace below.
    answer.level = multiple_ * known_->bets->Units();
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, kEnvKey);
  lua_rawgeti(L, LUA_REGISTRYINDEX, kLevelKey);
  // rawget skips __index, so only a global level the script set itself overrides; a value that is
  // not a whole number is ignored.
  lua_rawget(L, -2);  // the script's own global, if it set one
  int whole = 0;
  const lua_Integer level = lua_tointegerx(L, -1, &whole);
  if (whole != 0) answer.level = level;
  lua_settop(L, 0);
  return answer;
}

}  // namespace tarvik
