// ScriptSystem and its LuaState in a build made without the Lua library:
// the Windows build, since Debian has no Lua for MinGW. Such a build reads a
// script's name and file as any build does (script_source.cc), and refuses
// to play it with a message: making the script's Lua state raises
// ScriptError, so no other member here is ever reached.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "scripting/lua_state.h"
#include "scripting/script_system.h"

namespace tarvik {

namespace {

[[noreturn]] void Unplayable() {
  throw ScriptError(
      "Lua scripts are not played by this build, which was made without the Lua library");
}

}  // namespace

LuaState::LuaState(size_t /*memory_limit*/, int64_t /*instruction_limit*/) { Unplayable(); }
LuaState::~LuaState() = default;
void LuaState::Seed(uint64_t /*seed*/) { Unplayable(); }
std::optional<std::string> LuaState::Call(int /*args*/, int /*results*/) { Unplayable(); }

ScriptSystem::ScriptSystem(ScriptSource source, Wheel wheel, ZeroRule rule)
    : source_(std::move(source)), wheel_(wheel), rule_(rule) {}
ScriptSystem::~ScriptSystem() = default;
std::string ScriptSystem::Failed(const std::string& /*message*/, int64_t /*spin*/) const {
  Unplayable();
}
void ScriptSystem::Start(uint64_t /*seed*/) { Unplayable(); }
const Bet& ScriptSystem::ParsedBet(const std::string& /*text*/, int64_t /*spin*/) { Unplayable(); }
const ScriptSystem::KnownBets& ScriptSystem::Known(int64_t /*spin*/) { Unplayable(); }
ScriptAnswer ScriptSystem::Ask(const ScriptView& /*view*/) { Unplayable(); }

}  // namespace tarvik
