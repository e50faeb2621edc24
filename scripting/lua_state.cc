#include "scripting/lua_state.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>

namespace tarvik {

namespace {

constexpr size_t kSlack = size_t{1} << 20;

LuaState* Owner(lua_State* state) { return *static_cast<LuaState**>(lua_getextraspace(state)); }

// load, but of text chunks only: a binary chunk is bytecode, which Lua does
// not check and a crafted one can use to escape any sandbox.
int LoadText(lua_State* state) {
  const int given = lua_gettop(state);
  lua_settop(state, 4);
  lua_pushstring(state, "t");
  lua_replace(state, 3);
  if (given < 4) lua_settop(state, 3);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  // An environment given stays given; none stays none, which load tells
  // apart from nil.
  lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
  return lua_gettop(state);
}

// math.randomseed() without a seed would draw one from the clock: it takes
// the session's instead, so every run draws alike.
int RandomSeed(lua_State* state) {
  if (lua_gettop(state) == 0) lua_pushvalue(state, lua_upvalueindex(2));
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_call(state, lua_gettop(state) - 1, 0);
  return 0;
}

// "file.lua:LINE" of the innermost Lua function running, or empty.
std::string InnermostPlace(lua_State* state) {
  lua_Debug where;
  for (int level = 0; lua_getstack(state, level, &where) != 0; ++level) {
    if (lua_getinfo(state, "Sl", &where) != 0 && where.currentline > 0) {
      return std::string(where.short_src) + ":" + std::to_string(where.currentline);
    }
  }
  return {};
}

}  // namespace

LuaState::LuaState(size_t memory_limit, int64_t instruction_limit)
    : memory_limit_(memory_limit), instruction_limit_(instruction_limit) {
  state_ = lua_newstate(&LuaState::Allocate, this);
  if (state_ == nullptr) throw std::bad_alloc();
  *static_cast<LuaState**>(lua_getextraspace(state_)) = this;
  OpenSandbox();
}

LuaState::~LuaState() {
  if (state_ != nullptr) lua_close(state_);
}

void* LuaState::Allocate(void* self, void* block, size_t old_size, size_t new_size) {
  auto* owner = static_cast<LuaState*>(self);
  // old_size is the block's size only when there is a block.
  const size_t before = block != nullptr ? old_size : 0;
  if (new_size == 0) {
    std::free(block);
    owner->used_ -= before;
    return nullptr;
  }
  // Once the limit is reached, a little more is let through, so that the
  // error that ends the call is not itself refused memory and the unwinding
  // does not collect garbage again and again.
  const size_t limit = owner->memory_limit_ + (owner->limit_ == ScriptLimit::kMemory ? kSlack : 0);
  if (new_size > before && owner->used_ - before + new_size > limit) {
    // Refused once, Lua collects all its garbage and asks again: only a
    // second refusal in a row means the script holds too much.
    // (A request larger than the whole limit cannot be met at all.)
    if (!owner->refused_ && new_size <= owner->memory_limit_) {
      owner->refused_ = true;
      if (owner->state_ != nullptr && owner->limit_ == ScriptLimit::kNone) owner->NotePlace();
      return nullptr;
    }
    if (owner->limit_ == ScriptLimit::kNone && owner->state_ != nullptr) {
      owner->limit_ = ScriptLimit::kMemory;
      owner->limit_reached_at_ = std::chrono::steady_clock::now();
      owner->NotePlace();
      // The script could catch the refusal and go on: the hook ends it at
      // its next instruction, and at every one after, until the call ends.
      lua_sethook(owner->state_, &LuaState::CountHook, LUA_MASKCOUNT, 1);
    }
    return nullptr;
  }
  owner->refused_ = false;
  void* grown = std::realloc(block, new_size);
  if (grown != nullptr) owner->used_ = owner->used_ - before + new_size;
  return grown;
}

void LuaState::NotePlace() { limit_place_ = InnermostPlace(state_); }

void LuaState::CountHook(lua_State* state, lua_Debug* where) {
  LuaState* owner = Owner(state);
  if (owner->limit_ == ScriptLimit::kNone) {
    owner->limit_ = ScriptLimit::kInstructions;
    owner->limit_reached_at_ = std::chrono::steady_clock::now();
    if (lua_getinfo(state, "Sl", where) != 0 && where->currentline > 0) {
      owner->limit_place_ =
          std::string(where->short_src) + ":" + std::to_string(where->currentline);
    } else {
      owner->NotePlace();
    }
    // A pcall in the script cannot outlast the limit: every instruction
    // after it raises again.
    lua_sethook(state, &LuaState::CountHook, LUA_MASKCOUNT, 1);
  }
  lua_pushliteral(state, "a limit of the script was reached");
  lua_error(state);
}

void LuaState::OpenSandbox() {
  lua_State* L = state_;
  luaL_requiref(L, LUA_GNAME, luaopen_base, 1);
  luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
  luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
  luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
  lua_settop(L, 0);
  // What reaches files, or prints over the report's own output.
  for (const char* name : {"dofile", "loadfile", "print", "require"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  lua_getglobal(L, "load");
  lua_pushcclosure(L, &LoadText, 1);
  lua_setglobal(L, "load");
  Seed(0);
}

void LuaState::Seed(uint64_t seed) {
  lua_State* L = state_;
  lua_getglobal(L, LUA_MATHLIBNAME);
  lua_getfield(L, -1, "randomseed");
  // The first call finds the library's own function; later ones the
  // wrapper, whose first upvalue is that function.
  if (lua_tocfunction(L, -1) == &RandomSeed) {
    lua_getupvalue(L, -1, 1);
    lua_remove(L, -2);
  }
  lua_pushvalue(L, -1);
  lua_pushinteger(L, static_cast<lua_Integer>(seed));
  lua_call(L, 1, 0);
  lua_pushinteger(L, static_cast<lua_Integer>(seed));
  lua_pushcclosure(L, &RandomSeed, 2);
  lua_setfield(L, -2, "randomseed");
  lua_pop(L, 1);
}

std::optional<std::string> LuaState::Call(int args, int results) {
  limit_ = ScriptLimit::kNone;
  limit_place_.clear();
  // Setting the hook starts its count again.
  lua_sethook(state_, &LuaState::CountHook, LUA_MASKCOUNT, static_cast<int>(instruction_limit_));
  const int status = lua_pcall(state_, args, results, 0);
  lua_sethook(state_, nullptr, 0, 0);
  if (status == LUA_OK) return std::nullopt;
  std::string message;
  if (const char* text = lua_tostring(state_, -1)) {
    message = text;
  } else {
    message = std::string("error object is a ") + luaL_typename(state_, -1) + " value";
  }
  lua_pop(state_, 1);
  // Some of the library's requests are not asked again after a collection
  // (a string.rep's buffer): refused, they end the call as out of memory.
  if (limit_ == ScriptLimit::kNone && (status == LUA_ERRMEM || message == "not enough memory")) {
    limit_ = ScriptLimit::kMemory;
    limit_reached_at_ = std::chrono::steady_clock::now();
  }
  refused_ = false;
  return message;
}

}  // namespace tarvik
