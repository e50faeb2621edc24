// The ledger of a replayed session: one row per spin played, taken from the
// progression engine itself as it plays.
//
// LedgerRecorder is a Display for the engine: for each result played it
// turns the spin the engine reports as settled into one LedgerRow for its
// sink. ReplayLedger does the whole round trip for a list of results: it
// loads them into a model of its own and plays them through PlaySpin.
#ifndef TARVIK_ANALYSIS_SESSION_LEDGER_H_
#define TARVIK_ANALYSIS_SESSION_LEDGER_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "analysis/systems/table_rules.h"
#include "core/display.h"
#include "core/model_state.h"
#include "core/progression.h"
#include "core/spin_rule.h"

namespace tarvik {

// Stakes and balances are in money: the system's units times the table's
// unit (1 unless a unit is given, so the engine's rows are its own figures).
struct LedgerRow {
  int64_t spin = 0;  // counted from 1
  int32_t result = 0;
  ResultColour colour = ResultColour::Zero;
  BetSide side = BetSide::Red;
  int64_t stake = 0;  // placed on this spin
  Outcome outcome = Outcome::Zero;
  int64_t balance = 0;  // after the spin
  int64_t level = 0;    // after the spin (the window's engine keeps 32 bits,
                        // a record of any length may need more); for the
                        // other systems, BettingSystem::Level
  // Set on the last row of a session that ended with it: why. The engine's
  // rows never carry it; a replay under table rules sets it when a rule ends
  // the session, and whoever knows the results are used up may set that.
  std::optional<SessionEnd> ended;
  // Bets under en prison: this spin's zero sent the even chances' stake to
  // prison, to be settled on the next.
  bool held = false;

  friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

std::string_view ColourName(ResultColour colour);  // "red", "black", "zero"
std::string_view SideName(BetSide side);           // "red", "black"
std::string_view OutcomeName(Outcome outcome);     // "won", "lost", "zero"

using LedgerSink = std::function<void(const LedgerRow&)>;

// The row of spin number `spin` of `result`, settled as `settled`, that left
// the balance at `balance`.
inline LedgerRow LedgerRowOf(int64_t spin, int32_t result, ResultColour colour,
                             const SpinSettlement& settled, int64_t balance) {
  return {spin,    result,        colour,      settled.side, settled.stake, settled.outcome,
          balance, settled.level, std::nullopt};
}

class LedgerRecorder : public Display {
 public:
  explicit LedgerRecorder(LedgerSink sink);

  void InsertHistoryLine(std::string_view) override {}
  void RefreshDisplay() override {}
  void RecordPlayedSpin(const PlayedSpin& spin) override;

 private:
  LedgerSink sink_;
};

// Plays the first `spins` of results (all of them when spins exceeds their
// number) through the engine from a fresh load, giving each spin's row to
// sink. At most kMaxResults results are taken, as a load would.
void ReplayLedger(std::span<const int32_t> results, int32_t spins, const LedgerSink& sink);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SESSION_LEDGER_H_
