// Random sessions of a betting system playing bets on the layout
// (analysis/bets/spin_bets.h), for the figures the exact chains and the
// luck samplers give for an even chance: luck against random sessions, the
// chance of a stake at or above the table limit, and how a session under
// the table rules ends. Every figure here but luck is an estimate, marked
// ChainMethod::kMonteCarlo, with its 95 % interval: a face never shows a
// chance of bets as exact that was not computed exactly.
//
// Each random session is SystemSession itself (analysis/systems/
// system_replay.h) over pockets drawn as the luck sampler draws them
// (SessionRandom, FairDraw: the ranks are the zeros, then the red numbers,
// then the black ones, in layout order), so its figures are those a replay
// of the same pockets gives, zero rule and all, session i of a seed always
// sees the same pockets, and their colours are those the even chances'
// samplers draw for session i: on red alone, with no zero rule, the
// figures are the even chance's own. A session whose stakes or balance would leave 64 bits
// (FiguresOutOfRange) counts with its figures before that spin.
//
// Nothing here keeps a reference to its arguments.
#ifndef TARVIK_ANALYSIS_SESSION_BETS_SESSIONS_H_
#define TARVIK_ANALYSIS_SESSION_BETS_SESSIONS_H_

#include <cstdint>
#include <optional>

#include "analysis/bets/spin_bets.h"
#include "analysis/luck/luck.h"
#include "analysis/odds/session_chances.h"
#include "analysis/systems/betting_system.h"
#include "analysis/systems/table_rules.h"

namespace tarvik {

struct BetsPlay {
  SystemKind kind = SystemKind::kFlat;  // not triangular, which takes no bets
  TableRules rules;
  SpinBets bets;
};

// The pocket a draw of FairDraw(wheel) gives the rank `rank` (0 to
// PocketCount(wheel) - 1).
int DrawnPocket(Wheel wheel, uint32_t rank);

// Luck of a recorded session of `play`, against options.sessions random
// sessions of `spins` spins played the same way on options.wheel. Returns
// nothing only when cancelled.
std::optional<LuckReport> MeasureBetsLuck(const SessionFigures& recorded, int64_t spins,
                                          const LuckOptions& options, const BetsPlay& play);

// What ChancesOfSession answers for an even chance, asked the same way (how a
// session ends when a rule can end it early, else with a table limit the
// chance of a stake at or above it, else nothing), estimated from
// options.sessions random sessions of options.seed. Of the options the
// sessions, the seed and estimate_progress count.
SessionChances EstimateBetsChances(const BetsPlay& play, Wheel wheel, int64_t spins,
                                   const ChainOptions& options);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_SESSION_BETS_SESSIONS_H_
