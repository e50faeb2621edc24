#include "report_window/common/replay_follower.h"

#include <algorithm>

ReplayFollower::ReplayFollower(tarvik::SystemKind kind, const tarvik::TableRules& table, Kept kept)
    : kept_(kept), session_(kind, tarvik::BetSide::Red, table) {
  stopped_ = session_.ended();
  if (!stopped_) saved_.push_back({0, session_});
}

size_t ReplayFollower::Follow(std::span<const int32_t> results) {
  const size_t common = static_cast<size_t>(
      std::mismatch(results_.begin(), results_.end(), results.begin(), results.end()).first -
      results_.begin());
  const size_t rows_before = played_;
  if (common < results_.size()) {
    // Back to the last state saved at or before the first spin that differs.
    while (!saved_.empty() && saved_.back().spin > common) saved_.pop_back();
    if (saved_.empty()) {
      // The session ended before its first spin: nothing was ever played.
      results_.resize(common);
    } else {
      const Saved& from = saved_.back();
      session_ = from.session;
      stopped_ = false;
      out_of_range_ = false;
      results_.resize(from.spin);
      KeepFirst(std::min(played_, from.spin));
    }
  }
  PlayOn(results.subspan(results_.size()));
  return std::min(common, rows_before);
}

void ReplayFollower::PlayOn(std::span<const int32_t> results) {
  // Room for a whole file at once, but growing geometrically: a spin at a
  // time must not copy every row kept on each spin.
  const auto make_room = [wanted = results_.size() + results.size()](auto& kept) {
    if (wanted > kept.capacity()) kept.reserve(std::max(wanted, 2 * kept.capacity()));
  };
  if (kept_ == Kept::kRows) {
    make_room(rows_);
  } else {
    make_room(balances_);
  }
  for (const int32_t result : results) {
    const size_t spin = results_.size();
    results_.push_back(result);
    if (stopped_) continue;
    if (spin % kSaveEvery == 0 && saved_.back().spin < spin) saved_.push_back({spin, session_});
    try {
      const std::optional<tarvik::LedgerRow> row = session_.Play(result);
      if (!row) {
        stopped_ = true;
        continue;
      }
      Keep(*row);
    } catch (const tarvik::FiguresOutOfRange&) {
      // A system whose stakes leave 64 bits (a martingale through a long run
      // of zeros) is shown up to the spin before.
      stopped_ = true;
      out_of_range_ = true;
    }
  }
}

void ReplayFollower::Keep(const tarvik::LedgerRow& row) {
  if (kept_ == Kept::kRows) {
    rows_.push_back(row);
  } else {
    balances_.push_back(row.balance);
  }
  ++played_;
}

void ReplayFollower::KeepFirst(size_t rows) {
  played_ = rows;
  if (kept_ == Kept::kRows) {
    rows_.resize(rows);
  } else {
    balances_.resize(rows);
  }
}
