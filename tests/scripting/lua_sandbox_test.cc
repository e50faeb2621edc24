// What a script may not do, and how it is stopped: each sandbox refusal,
// each limit ending the session with its message within a second, and
// errors named by the script's file and line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "scripting/script_replay.h"

namespace tarvik {
namespace {

// Every error the tests expect starts with "probe.lua", because both fields of the source are
// given that name.
ScriptSystem Compiled(const std::string& text) {
  return ScriptSystem(ScriptSource{"probe.lua", "probe.lua", text}, Wheel::SingleZero);
}

// The message of the ScriptError that playing `spins` reds under the script
// raises, or "" when none is.
std::string FailureOf(const std::string& text, int spins = 3) {
  // Compiling is inside the try, so errors raised while the script is loaded or its top level runs
  // come back as well as those raised during play. Every spin is pocket 1, which is red. Only a
  // ScriptError is caught; any other exception propagates.
  try {
    ScriptSystem script = Compiled(text);
    const std::vector<int32_t> reds(static_cast<size_t>(spins), 1);
    ScriptLedger(reds, script, {}, 1);
  } catch (const ScriptError& error) {
    return error.what();
  }
  return "";
}

// Each script reaches for a facility inside bet, so the refusal happens during play. The test
// checks both the Lua message and that the error names spin 1.
TEST(LuaSandbox, RefusesWhatReachesOutside) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;  // a part of the error
  };
  const Case cases[] = {
      {"io", "function bet(s) io.open('/etc/passwd') end",
       "probe.lua:1: attempt to index a nil value (global 'io')"},
      {"os", "function bet(s) os.execute('true') end",
       "probe.lua:1: attempt to index a nil value (global 'os')"},
      {"require", "function bet(s) require('os') end",
       "probe.lua:1: attempt to call a nil value (global 'require')"},
      {"dofile", "function bet(s) dofile('/etc/passwd') end",
       "probe.lua:1: attempt to call a nil value (global 'dofile')"},
      {"loadfile", "function bet(s)\n loadfile('x.lua') end",
       "probe.lua:2: attempt to call a nil value (global 'loadfile')"},
      {"debug", "function bet(s) return debug.getinfo(1) end",
       "probe.lua:1: attempt to index a nil value (global 'debug')"},
      {"package", "function bet(s) return package.path end",
       "probe.lua:1: attempt to index a nil value (global 'package')"},
      {"bytecode",
       "function bet(s)\n local f, why = load(string.dump(function() end))\n"
       " if f then return 'stop' end\n error(why)\n end",
       "probe.lua:4: attempt to load a binary chunk (mode is 't')"},
      {"bytecode, an environment given",
       "function bet(s)\n local f, why = load(string.dump(function() end), 'x', 'b', {})\n"
       " if f then return 'stop' end\n error(why)\n end",
       "attempt to load a binary chunk (mode is 't')"},
      {"history", "function bet(s) s.history[1] = 5 end", "probe.lua:1: s.history is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Lua message is searched for rather than compared, because the full error also carries
    // text such as the spin number.
    const std::string failure = FailureOf(c.text);
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
    EXPECT_NE(failure.find("spin 1"), std::string::npos) << failure;
  }
}

// A failed assert raises an error, which FailureOf turns into a message. An empty result over 20
// spins therefore means every check held on every spin, including that the history's length equals
// s.spin.
TEST(LuaSandbox, KeepsWhatAScriptNeeds) {
  // Text chunks load, with or without an environment; string, table and
  // math are there; the history reads by index, length and ipairs.
  const char* text = R"(
    local seen = 0
    function bet(s)
      assert(load("return 1 + 1")() == 2)
      assert(load("return x", "chunk", "t", {x = 3})() == 3)
      assert(string.format("%d", 7) == "7" and table.concat({1, 2}, ",") == "1,2")
      assert(math.floor(2.5) == 2 and math.random(1, 6) >= 1)
      local n = 0
      for i, v in ipairs(s.history) do n = n + 1; assert(v == s.history[i]) end
      assert(n == #s.history and n == s.spin)
      return { {"red", 1} }
    end)";
  EXPECT_EQ(FailureOf(text, 20), "");
}

// Each script hits a limit: the instruction count (even inside pcall), memory growth, one huge
// allocation, or a loop in the top-level code. The test checks both the message and how quickly
// the session ended after the limit was hit.
TEST(LuaSandbox, EachLimitEndsTheSessionWithinASecond) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<const char*> message;  // parts of the error
  };
  const Case cases[] = {
      {"an endless loop",
       "function bet(s)\n  if s.spin == 1 then\n    while true do end\n  end\nend",
       {"probe.lua:3: ", "past 10000000 instructions", "spin 2"}},
      {"an endless loop in a pcall",
       "function bet(s)\n  while true do pcall(function() while true do end end) end\nend",
       {"probe.lua:2: ", "past 10000000 instructions", "spin 1"}},
      {"a table that grows without end",
       "local t, x = {}, string.rep('x', 4096)\nfunction bet(s)\n  while true do\n"
       "    t[#t + 1] = x .. #t\n  end\nend",
       {"probe.lua:4: ", "more than 64 MiB", "spin 1"}},
      {"one string too long",
       "function bet(s)\n  return string.rep('x', 1 << 30)\nend",
       {"more than 64 MiB", "spin 1"}},
      {"an endless loop as the script runs",
       "while true do end\nfunction bet(s) end",
       {"probe.lua:1: ", "past 10000000 instructions", "as the script was run"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    std::chrono::steady_clock::time_point reached;
    // The outer try catches errors thrown by the constructor while the top-level code runs. The
    // inner try catches errors thrown during play, when the script object still exists and can
    // report when its limit was reached.
    try {
      ScriptSystem script = Compiled(c.text);
      try {
        const std::vector<int32_t> reds(3, 1);
        ScriptLedger(reds, script, {}, 1);
      } catch (const ScriptError& error) {
        failure = error.what();
        reached = script.lua().limit_reached_at();
      }
    } catch (const ScriptError& error) {
      failure = error.what();  // as the script was run: the state is gone
      // With no script object there is no limit time, so the start time is used. The one-second
      // bound then covers the whole run.
      reached = start;
    }
    const auto end = std::chrono::steady_clock::now();
    for (const char* part : c.message) {
      EXPECT_NE(failure.find(part), std::string::npos) << part << " in " << failure;
    }
    // Ended within a second of reaching the limit; and reaching it, on a
    // machine busy with other work, within a few.
    EXPECT_GE(reached, start);
    EXPECT_LT(std::chrono::duration<double>(end - reached).count(), 1.0);
    // This looser bound allows for reaching the limit slowly on a loaded machine, while still
    // catching a limit that is never enforced.
    EXPECT_LT(std::chrono::duration<double>(end - start).count(), 10.0);
  }
}

// Each spin builds 5000 strings of about 4 KiB, roughly 20 MB a spin and 200 MB over 10 spins.
// Only 500 slots keep them, so about 2 MB stay live at a time. The test passes only if the 64 MiB
// limit counts memory that is held, not memory that was ever allocated.
TEST(LuaSandbox, GarbageIsNotHeldAgainstAScript) {
  // About 200 MiB made over the spins, never more than a few MiB held.
  const char* text = R"(
    local x = string.rep('x', 4096)
    function bet(s)
      local t = {}
      for i = 1, 5000 do t[i % 500 + 1] = x .. i end
      return { {"red", 1} }
    end)";
  EXPECT_EQ(FailureOf(text, 10), "");
}

TEST(LuaSandbox, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"syntax", "function bet(s)\n  return {\nend", "probe.lua:3: unexpected symbol near 'end'"},
      {"run time", "function bet(s)\n  local x = nil\n  return x.y\nend",
       "probe.lua:3: attempt to index a nil value (local 'x')"},
      {"error()", "function bet(s)\n\n  error('no more')\nend", "probe.lua:3: no more"},
      {"no bet", "local x = 1", "probe.lua: the script defines no function bet(s)"},
      {"a bet not on the table", "function bet(s)\n  return { {'purple', 1} }\nend",
       "probe.lua:1: bet returned purple"},
      {"units not whole", "function bet(s)\n  return { {'red', 1.5} }\nend",
       "probe.lua:1: bet 1 of those bet returned asks for 1.5 units"},
      {"no units", "function bet(s)\n  return { {'red'} }\nend",
       "probe.lua:1: bet 1 of those bet returned asks for no units"},
      {"a wrong answer", "function bet(s)\n  return 'go'\nend",
       "probe.lua:1: bet returned the text \"go\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string failure = FailureOf(c.text);
    // rfind with position 0 is a prefix test: the message must open the error, so the file and
    // line come first, not anywhere in the text.
    EXPECT_EQ(failure.rfind(c.message, 0), 0u) << failure;
  }
}

}  // namespace
}  // namespace tarvik
