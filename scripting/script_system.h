// ScriptSystem: a player's betting system written in Lua, as the rest of the
// program plays one. The script defines bet(s), called before every spin
// with what the player sees at the table:
//
//   s.spin      spins played so far
//   s.balance   the balance, in money
//   s.last      the last result (37 for 00, 38 for 000), nil before the first
//   s.net       the last spin's net, in money
//   s.won       true, false, or nil when the last spin's net was 0 (or before
//               the first): a zero loses an even chance, as the built-in
//               systems read it
//   s.stake     the last spin's total stake, in money
//   s.bankroll  the bankroll, nil when none
//   s.history   the results so far, oldest first; read-only, a view of the
//               replay's own list rather than a copy per call
//
// and answers with a list of bets {BET, units} (BET as bet_text.h reads
// it), nothing to sit the spin out, or "stop" to end the session. A global
// `name` names the system in reports; a global `level`, when the script sets
// one, is the ledger's level column (else the units of the next bet).
//
// Every session starts from the script's text run afresh in globals of its
// own, math.random seeded from the session's seed: the same seed gives the
// same session. The LuaState (and its limits, lua_state.h) is this object's
// own; a ScriptSystem serves one thread.
#ifndef TARVIK_SCRIPTING_SCRIPT_SYSTEM_H_
#define TARVIK_SCRIPTING_SCRIPT_SYSTEM_H_

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/bets/bet.h"
#include "analysis/bets/spin_bets.h"
#include "analysis/bets/zero_rule.h"
#include "analysis/systems/wheel.h"
#include "core/failure.h"
#include "core/spin_rule.h"
#include "scripting/lua_state.h"

namespace tarvik {

// A script that cannot be run, or failed: "file.lua:LINE: message".
class ScriptError : public Failure {
 public:
  explicit ScriptError(const std::string& message) : Failure(message, Wording::kFragment) {}
};

// A script's text, read once, and the name its messages go by: the file's
// name without its folder.
struct ScriptSource {
  std::string path;
  std::string file_name;
  std::string text;
};

// Whether a --system value names a script rather than a built-in system.
bool IsScriptPath(const std::string& value);

// Reads the script at `path`. Raises ScriptError when it cannot be read.
ScriptSource ReadScript(const std::string& path);

// What bet(s) sees before a spin.
struct ScriptView {
  int64_t spin = 0;
  int64_t balance = 0;
  std::optional<int32_t> last;
  int64_t net = 0;
  int64_t stake = 0;
  std::optional<int64_t> bankroll;
  std::span<const int32_t> history;
};

// bet(s)'s answer for one spin. With bets, the spin places `multiple` x
// bets->Units() units: the bets hold each chip's share of it, the units'
// greatest common divisor taken out, so that a table's cap can scale them
// down evenly.
struct ScriptAnswer {
  enum class Kind { kBets, kSitOut, kStop } kind = Kind::kSitOut;
  const SpinBets* bets = nullptr;  // kBets: owned by the ScriptSystem, valid until the next Ask
  int64_t multiple = 0;
  // One even chance on red or black alone: settled by colour, as the
  // built-in systems' even chance is.
  std::optional<BetSide> plain_side;
  int64_t level = 0;  // the ledger's level: `level`, or the units asked
  double edge = 0;    // the house's share of the stake, the bets on the wheel and zero rule
};

class ScriptSystem {
 public:
  // Compiles the script; raises ScriptError on a syntax error.
  ScriptSystem(ScriptSource source, Wheel wheel, ZeroRule rule = ZeroRule::kNone);
  ~ScriptSystem();

  // A fresh session: the script's text run in new globals, math.random
  // seeded with `seed`. Raises ScriptError, also when no bet is defined.
  void Start(uint64_t seed);

  // The name reports show: the script's `name`, else its file name.
  const std::string& name() const { return name_; }
  const ScriptSource& source() const { return source_; }
  // The state's limits, and when one last stopped a call.
  const LuaState& lua() const { return lua_; }

  // bet(s) for the spin after `view.spin`. Raises ScriptError, naming the
  // spin, on an error or a limit, or on an answer that is not one.
  ScriptAnswer Ask(const ScriptView& view);

 private:
  std::string Failed(const std::string& message, int64_t spin) const;
  const Bet& ParsedBet(const std::string& text, int64_t spin);

  ScriptSource source_;
  Wheel wheel_;
  ZeroRule rule_;
  LuaState lua_;
  std::string name_;
  int bet_line_ = 0;  // where bet is defined, for an answer refused
  std::map<std::string, Bet, std::less<>> parsed_;
  // The bets of the shares asked for (each bet's units over their common
  // divisor), made once: most scripts scale a few sets of bets up and down.
  struct KnownBets {
    std::unique_ptr<SpinBets> bets;
    std::optional<BetSide> plain_side;
    double edge = 0;
  };
  using Shares = std::vector<std::pair<std::string, int64_t>>;
  static constexpr size_t kKnownBetsKept = 256;
  const KnownBets& Known(int64_t spin);

  std::map<Shares, KnownBets> known_bets_;
  Shares asked_;       // this answer's bets, as (text, units), then as shares
  Shares last_asked_;  // the last answer's, as asked
  const KnownBets* known_ = nullptr;
  int64_t multiple_ = 0;
};

}  // namespace tarvik

#endif  // TARVIK_SCRIPTING_SCRIPT_SYSTEM_H_
