// Linear probing over a power-of-two table kept at most three quarters
// full; each slot carries six bits of the hash, so that a probe compares a
// key only when those agree.
#include "analysis/odds/state_table.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace tarvik {

namespace {

constexpr int kIndexBits = 26;
constexpr uint32_t kIndexMask = (uint32_t{1} << kIndexBits) - 1;

uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 58); }

}  // namespace

uint64_t StateTable::Hash(std::string_view key) {
  // Eight bytes at a time, each folded in by a multiply, then mixed
  // (MurmurHash3's finaliser) so that the low bits, which pick the slot,
  // depend on every byte.
  uint64_t h = 0x9E3779B97F4A7C15u ^ key.size();
  size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, key.data() + i, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9u;
    h ^= h >> 31;
  }
  uint64_t tail = 0;
  std::memcpy(&tail, key.data() + i, key.size() - i);
  h = (h ^ tail) * 0x94D049BB133111EBu;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDu;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53u;
  h ^= h >> 33;
  return h;
}

void StateTable::Grow() {
  std::vector<uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, 0);
  const size_t mask = slots.size() - 1;
  for (const uint32_t slot : slots_) {
    if (slot == 0) continue;
    const uint64_t h = Hash(Key(static_cast<int32_t>((slot & kIndexMask) - 1)));
    size_t at = h & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  slots_.swap(slots);
}

StateTable::Found StateTable::Intern(std::string_view key) {
  if (static_cast<size_t>(size() + 1) * 4 > slots_.size() * 3) Grow();
  const uint64_t h = Hash(key);
  const uint32_t tag = Tag(h);
  const size_t mask = slots_.size() - 1;
  size_t at = h & mask;
  for (; slots_[at] != 0; at = (at + 1) & mask) {
    const uint32_t slot = slots_[at];
    if (slot >> kIndexBits != tag) continue;
    const auto index = static_cast<int32_t>((slot & kIndexMask) - 1);
    if (Key(index) == key) return {index, false};
  }
  const int64_t index = size();
  if (index >= kMostStates || keys_.size() + key.size() > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("StateTable: too many states");
  }
  keys_.insert(keys_.end(), key.begin(), key.end());
  starts_.push_back(static_cast<uint32_t>(keys_.size()));
  slots_[at] = tag << kIndexBits | static_cast<uint32_t>(index + 1);
  return {static_cast<int32_t>(index), true};
}

void StateTable::Clear() {
  std::vector<char>().swap(keys_);
  std::vector<uint32_t>{0}.swap(starts_);
  std::vector<uint32_t>().swap(slots_);
}

}  // namespace tarvik
