// The zero rules of French tables for the even chances (red, black, odd,
// even, low, high). Under la partage a zero pocket returns half the stake on
// an even chance instead of taking it all: on a single-zero wheel the edge
// of an even chance falls from 1/37 to 1/74. Other bets lose on a zero as
// ever. Half of an odd amount of money is returned rounded down: the table
// has no half chip, and the house keeps the odd half.
#ifndef TARVIK_ANALYSIS_BETS_ZERO_RULE_H_
#define TARVIK_ANALYSIS_BETS_ZERO_RULE_H_

#include <optional>
#include <string_view>

namespace tarvik {

enum class ZeroRule { kNone, kLaPartage };

// "none" and "la-partage", as the command line names them.
constexpr std::string_view ZeroRuleName(ZeroRule rule) {
  return rule == ZeroRule::kLaPartage ? "la-partage" : "none";
}
constexpr std::optional<ZeroRule> ZeroRuleFromName(std::string_view name) {
  if (name == "none") return ZeroRule::kNone;
  if (name == "la-partage") return ZeroRule::kLaPartage;
  return std::nullopt;
}

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_BETS_ZERO_RULE_H_
