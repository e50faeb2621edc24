// Random sessions played on bets anywhere on the layout (analysis/bets/):
// each drawn pocket settles the bets by their net, the system reads the
// spin by the net's sign (core/spin_rule.h, OutcomeOfNet), and the zero
// rules apply as the replay applies them, a stake in prison included. The
// loop is the replay's spin (PlayBetsAtTable, HoldAtTable, ReleaseAtTable;
// analysis/systems/table_rules.h) written out, so that a sampled session's
// figures are those of its pockets replayed (a test holds them equal).
//
// A drawn word names a pocket rank as for the even chance (analysis/luck/
// session_sampler.h): the zeros first (0, 00, 000), then the reds, then the
// blacks, each in ascending order. So every system and every bet is played
// on the same random spins.
//
// The system sampler (system_sampler.h) sends every SystemPlay with bets
// here; nothing here keeps a reference past a call.
#ifndef TARVIK_ANALYSIS_LUCK_BET_SESSIONS_H_
#define TARVIK_ANALYSIS_LUCK_BET_SESSIONS_H_

#include <array>
#include <cstdint>
#include <optional>

#include "analysis/bets/spin_bets.h"
#include "analysis/luck/session_sampler.h"

namespace tarvik {

struct SystemPlay;

// The pocket of a rank drawn with `draw` (rank below draw.pockets).
int PocketOfRank(const PocketDraw& draw, uint32_t rank);

// What a spin does to the bets, looked up by the rank drawn rather than by
// the pocket: one load a spin.
struct RankNets {
  std::array<int64_t, kPocketCodes> half_net{};          // SpinBets::HalfNet
  std::array<int64_t, kPocketCodes> release_half_net{};  // SpinBets::ReleaseHalfNet
  std::array<bool, kPocketCodes> imprisons{};            // SpinBets::Imprisons
  int64_t chips = 1;                                     // SpinBets::Units
  bool prison = false;                                   // some rank imprisons

  RankNets(const SpinBets& bets, const PocketDraw& draw);
};

// Bets whose every pocket either wins or loses them, each by one whole net:
// a single chip anywhere but an even chance under a zero rule, or chips
// that net alike wherever they win (dozen1 and dozen2). The counter
// systems' vector twin plays these, a bit a rank telling a win.
struct WinOrLose {
  uint64_t ranks_won = 0;  // bit r: the pocket of rank r wins
  int64_t won = 0;         // the net of a win per unit of stake, in money
  int64_t lost = 0;        // what a loss takes per unit of stake, in money
  int64_t chips = 1;       // SpinBets::Units
};
// Whether `bets` win or lose so on every pocket code (0 to 38), which no
// wheel can change; nothing otherwise.
bool BetsWinOrLose(const SpinBets& bets);
// The same for the pockets `draw` names, by rank; nothing otherwise.
std::optional<WinOrLose> WinOrLoseOf(const SpinBets& bets, const PocketDraw& draw);

// SampleSystemSessionsPortable for a play with bets (play.bets set).
void SampleBetSessions(const SystemPlay& play, const PocketDraw& draw, uint64_t seed, int64_t first,
                       int64_t count, int64_t spins, SessionFigures* out, BalanceMarks marks);

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_LUCK_BET_SESSIONS_H_
