/*
 * Turns one bet's text into a Bet on a given wheel. ParseBet splits off an optional weight after
 * the last "*". Unweighted then tries outside bets, call bets, neighbours and, last, pockets
 * joined by "-". The weight then multiplies every chip's units. Text that fits none of these ends
 * in Refuse, which throws BetTextError quoting the whole text, weight included.
 */
#include "analysis/bets/bet_text.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "analysis/bets/call_bets.h"
#include "analysis/bets/layout.h"

namespace tarvik {

namespace {

constexpr std::string_view kNames =
    "an even chance (red, black, odd, even, low, high), dozen1 to dozen3, column1 to column3, "
    "pockets joined by \"-\" (17-20), voisins, tiers, orphelins, zero or neighbours:N:K";

[[noreturn]] void Refuse(std::string_view bet_text, const std::string& why) {
  throw BetTextError(std::string(bet_text) + " is not a bet: " + why);
}

// A whole number in decimal digits, from `least` to `most`; nothing else.
std::optional<int64_t> WholeNumber(std::string_view text, int64_t least, int64_t most) {
  // At most 18 digits keeps from_chars within int64_t, so only the range check can refuse a digit
  // string; "02" reads as 2.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < least || value > most) return std::nullopt;
  return value;
}

void RequireSingleZero(std::string_view bet_text, std::string_view what, Wheel wheel) {
  if (wheel != Wheel::SingleZero) {
    Refuse(bet_text, std::string(what) + " is called on the single-zero wheel only, not on the " +
                         std::string(WheelPhrase(wheel)));
  }
}

// neighbours:N:K, `rest` being what follows "neighbours:".
Bet Neighbours(std::string_view bet_text, std::string_view rest, Wheel wheel) {
  RequireSingleZero(bet_text, "neighbours", wheel);
  const size_t colon = rest.find(':');
  const std::optional<int> pocket =
      colon == rest.npos ? std::nullopt : PocketNamed(rest.substr(0, colon));
  const std::optional<int64_t> count =
      colon == rest.npos ? std::nullopt : WholeNumber(rest.substr(colon + 1), 0, 18);
  // PocketNamed gives 37 and 38 for 00 and 000, so the > 36 test refuses them; K of 18 each side
  // spans all 37 pockets.
  if (!pocket || *pocket > 36 || !count) {
    Refuse(bet_text,
           "neighbours:N:K names a pocket N (0 to 36) and K (0 to 18) pockets either side of it");
  }
  // Named from the parsed values, so neighbours:7:02 becomes neighbours:7:2.
  return {"neighbours:" + PocketName(*pocket) + ":" + std::to_string(*count),
          NeighbourChips(*pocket, static_cast<int>(*count)), false};
}

// Pockets joined by "-".
Bet Inside(std::string_view bet_text, std::string_view pockets, Wheel wheel) {
  PocketMask mask = 0;
  size_t start = 0;
  while (true) {
    const size_t dash = pockets.find('-', start);
    const std::string_view word =
        pockets.substr(start, dash == pockets.npos ? pockets.npos : dash - start);
    const std::optional<int> pocket = PocketNamed(word);
    // An empty word comes from a leading, trailing or doubled dash.
    if (!pocket) {
      Refuse(bet_text, word.empty() ? "a pocket is missing between the \"-\""
                                    : std::string(word) + " is not a pocket");
    }
    // 00 is refused on a single-zero wheel, and 5-5 is refused as named twice.
    if ((PocketsOf(wheel) & PocketBit(*pocket)) == 0) {
      Refuse(bet_text,
             PocketName(*pocket) + " is not a pocket of the " + std::string(WheelPhrase(wheel)));
    }
    if ((mask & PocketBit(*pocket)) != 0) Refuse(bet_text, PocketName(*pocket) + " is named twice");
    mask |= PocketBit(*pocket);
    if (dash == pockets.npos) break;
    start = dash + 1;
  }
  // The mask must equal one of the layout's inside bets; the name lists pockets in layout order,
  // so 20-17 becomes 17-20.
  const std::optional<LayoutBet> place = InsideBet(mask, wheel);
  if (!place) Refuse(bet_text, WhyNotInside(mask, wheel));
  return {PocketListName(mask), {{place->pockets, place->payout, 1}}, false};
}

// The bet `bet_text` names before its weight.
Bet Unweighted(std::string_view bet_text, std::string_view name, Wheel wheel) {
  // Only the 18-pocket outside boxes pay 1 to 1, so that test marks the even chances.
  if (const std::optional<LayoutBet> outside = OutsideBet(name)) {
    return {std::string(name), {{outside->pockets, outside->payout, 1}}, outside->payout == 1};
  }
  if (std::optional<std::vector<Chip>> chips = CallBetChips(name)) {
    RequireSingleZero(bet_text, name, wheel);
    return {std::string(name), std::move(*chips), false};
  }
  constexpr std::string_view kNeighbours = "neighbours:";
  if (name.substr(0, kNeighbours.size()) == kNeighbours) {
    return Neighbours(bet_text, name.substr(kNeighbours.size()), wheel);
  }
  // Text that is not all digits and dashes cannot be an inside bet.
  if (name.empty() || name.find_first_not_of("0123456789-") != name.npos) {
    Refuse(bet_text, "name " + std::string(kNames));
  }
  return Inside(bet_text, name, wheel);
}

}  // namespace

Bet ParseBet(std::string_view bet_text, Wheel wheel) {
  // With no star, substr(0, npos) below keeps the whole text; "red*" is refused for its empty
  // weight.
  const size_t star = bet_text.rfind('*');
  int64_t weight = 1;
  if (star != bet_text.npos) {
    const std::optional<int64_t> read = WholeNumber(bet_text.substr(star + 1), 1, kMostWeight);
    if (!read) {
      Refuse(bet_text,
             "the weight after \"*\" is a whole number from 1 to " + std::to_string(kMostWeight));
    }
    weight = *read;
  }
  Bet bet = Unweighted(bet_text, bet_text.substr(0, star), wheel);
  for (Chip& chip : bet.chips) chip.units *= weight;
  // So red*1 is named red, and red*2 puts 2 units on red and is named red*2.
  if (weight != 1) bet.name.append("*").append(std::to_string(weight));
  return bet;
}

}  // namespace tarvik
