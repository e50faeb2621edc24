// The zero rules of French tables for the even chances (red, black, odd,
// even, low, high). Under la partage a zero pocket returns half the stake on
// an even chance instead of taking it all: on a single-zero wheel the edge
// of an even chance falls from 1/37 to 1/74. Other bets lose on a zero as
// ever. Half of an odd amount of money is returned rounded down: the table
// has no half chip, and the house keeps the odd half.
//
// Under en prison a zero holds the even chances' stake for the next spin
// instead (the other chips settle as ever). That spin the system places no
// new bet; the prisoner comes back if its chance wins, and is lost if it
// loses or another zero comes: on a single-zero wheel an edge of
// 1/37 x 19/37 = 19/1369. The balance counts the stake gone when it goes to
// prison and gives it back on its release, and the system is told the
// outcome of the whole bet, by the net over both spins, on the second. A
// session whose results run out with a stake in prison leaves it there.
#ifndef TARVIK_ANALYSIS_BETS_ZERO_RULE_H_
#define TARVIK_ANALYSIS_BETS_ZERO_RULE_H_

#include <optional>
#include <string_view>

namespace tarvik {

enum class ZeroRule { kNone, kLaPartage, kEnPrison };

// "none", "la-partage" and "en-prison", as the command line names them.
constexpr std::string_view ZeroRuleName(ZeroRule rule) {
  switch (rule) {
    case ZeroRule::kNone:
      return "none";
    case ZeroRule::kLaPartage:
      return "la-partage";
    case ZeroRule::kEnPrison:
      return "en-prison";
  }
  return "none";
}
constexpr std::optional<ZeroRule> ZeroRuleFromName(std::string_view name) {
  if (name == "none") return ZeroRule::kNone;
  if (name == "la-partage") return ZeroRule::kLaPartage;
  if (name == "en-prison") return ZeroRule::kEnPrison;
  return std::nullopt;
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_ZERO_RULE_H_
