/*
 * Names the betting systems and sets their starting state; the rules themselves are inline in the
 * companion header. Reset puts each kind at its first state, and InState rebuilds one that the
 * exact chains stored.
 */
#include "analysis/systems/betting_system.h"

#include <algorithm>
#include <utility>

namespace tarvik {

namespace {

// Indexed by the enum's value, so the order must match SystemKind.
constexpr std::array<std::string_view, 8> kNames = {
    "triangular", "flat", "martingale", "paroli", "dalembert", "fibonacci", "labouchere", "oscar",
};

}  // namespace

std::string_view SystemName(SystemKind kind) { return kNames[static_cast<size_t>(kind)]; }

// Linear search over every kind; an unknown name gives nullopt.
std::optional<SystemKind> SystemFromName(std::string_view name) {
  for (SystemKind kind : kAllSystems) {
    if (SystemName(kind) == name) return kind;
  }
  return std::nullopt;
}

BettingSystem::BettingSystem(SystemKind kind, BetSide side) : kind_(kind), side_(side) { Reset(); }

BettingSystem BettingSystem::InState(SystemKind kind, BetSide side, int64_t counter,
                                     int64_t oscar_stake, std::vector<int64_t> line) {
  // Constructed and reset first, then the given state overwrites it.
  BettingSystem system(kind, side);
  system.counter_ = counter;
  system.oscar_stake_ = oscar_stake;
  system.line_ = std::move(line);
  return system;
}

void BettingSystem::Reset() {
  counter_ = 0;
  // Oscar starts a series at result 0 with stake 1; other systems leave these unused.
  oscar_stake_ = 1;
  line_.clear();
  switch (kind_) {
    case SystemKind::kTriangular:
      counter_ = 1;  // the window's reset level
      break;
    case SystemKind::kLabouchere:
      line_.assign(betting_detail::kFreshLine.begin(), betting_detail::kFreshLine.end());
      break;
    case SystemKind::kOscar:
      break;
    default:
      // Flat, martingale, paroli and fibonacci start at 0, dalembert at a stake of 1.
      counter_ =
          betting_detail::WithCounterRule(kind_, [](auto rule) { return decltype(rule)::kFirst; });
      break;
  }
}

}  // namespace tarvik
