// LuaState: one Lua 5.4 state, owned, with the limits a player's script runs
// under and the sandbox it sees. A thin wrapper of our own over the C API:
// it opens only the base library (without dofile, loadfile, print, and with
// load refusing binary chunks), string, table and math; no io, os, package,
// debug, coroutine or require. Memory is counted by our own allocator and
// refused past the cap; a call made through Call() is stopped past its count
// of virtual machine instructions.
//
// Whoever holds a LuaState holds every Lua value in it; nothing taken from
// the stack outlives the state. Not for use from two threads at once: each
// worker thread keeps a state of its own.
#ifndef TARVIK_SCRIPTING_LUA_STATE_H_
#define TARVIK_SCRIPTING_LUA_STATE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct lua_State;
struct lua_Debug;

namespace tarvik {

inline constexpr int64_t kScriptInstructionLimit = 10'000'000;
inline constexpr size_t kScriptMemoryLimit = size_t{64} << 20;

// Which limit stopped a call, if one did.
enum class ScriptLimit { kNone, kInstructions, kMemory };

class LuaState {
 public:
  explicit LuaState(size_t memory_limit = kScriptMemoryLimit,
                    int64_t instruction_limit = kScriptInstructionLimit);
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* get() const { return state_; }

  // Seeds math.random (and math.randomseed called without a seed) with
  // `seed`, so that the same seed draws the same numbers.
  void Seed(uint64_t seed);

  // lua_pcall of the function under `args` arguments on the stack, counting
  // instructions from 0. On failure, nothing is left on the stack and the
  // error is returned, as "file.lua:LINE: message" where Lua knows the line;
  // limit() then says whether a limit stopped it.
  std::optional<std::string> Call(int args, int results);

  ScriptLimit limit() const { return limit_; }
  // Where the script was when a limit stopped it: "file.lua:LINE", or empty.
  const std::string& limit_place() const { return limit_place_; }
  // When the limit stopped it.
  std::chrono::steady_clock::time_point limit_reached_at() const { return limit_reached_at_; }
  int64_t instruction_limit() const { return instruction_limit_; }
  size_t memory_limit() const { return memory_limit_; }
  size_t memory_used() const { return used_; }

 private:
  static void* Allocate(void* self, void* block, size_t old_size, size_t new_size);
  static void CountHook(lua_State* state, lua_Debug* where);
  void NotePlace();
  void OpenSandbox();

  lua_State* state_ = nullptr;
  size_t memory_limit_;
  int64_t instruction_limit_;
  size_t used_ = 0;
  bool refused_ = false;  // the last request was refused
  ScriptLimit limit_ = ScriptLimit::kNone;
  std::string limit_place_;
  std::chrono::steady_clock::time_point limit_reached_at_;
};

}  // namespace tarvik

#endif  // TARVIK_SCRIPTING_LUA_STATE_H_
