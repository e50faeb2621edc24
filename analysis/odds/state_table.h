// The system states an exact chain has found, each once, numbered in the
// order found. A state is kept only as its key, a few bytes (the chains
// write it, analysis/odds/system_chains.cc), in one buffer; an
// open-addressing table of 32-bit slots finds a key again. About 14 bytes a
// state besides the key, where a node-based map of strings took near a
// hundred: the search for 2^20 labouchere states fits in a few tens of MB.
//
// A key handed to Intern is copied; a view from Key stays valid until the
// next Intern or Clear.
#ifndef TARVIK_ANALYSIS_ODDS_STATE_TABLE_H_
#define TARVIK_ANALYSIS_ODDS_STATE_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarvik {

class StateTable {
 public:
  // The most states a table can hold: a slot keeps the index with a few
  // bits of the key's hash.
  static constexpr int64_t kMostStates = (int64_t{1} << 26) - 1;

  struct Found {
    int32_t index = 0;
    bool added = false;
  };

  // The index of `key`, numbered after every key before it when new. At most
  // kMostStates keys.
  Found Intern(std::string_view key);

  std::string_view Key(int32_t index) const {
    const uint32_t from = starts_[static_cast<size_t>(index)];
    return {keys_.data() + from, starts_[static_cast<size_t>(index) + 1] - from};
  }
  int64_t size() const { return static_cast<int64_t>(starts_.size()) - 1; }

  // The bytes the table holds now, its spare room included.
  size_t Bytes() const {
    return keys_.capacity() + starts_.capacity() * sizeof(uint32_t) +
           slots_.capacity() * sizeof(uint32_t);
  }

  // Gives every byte back.
  void Clear();

 private:
  static uint64_t Hash(std::string_view key);
  void Grow();

  std::vector<char> keys_;              // every key, one after another
  std::vector<uint32_t> starts_ = {0};  // where key i begins; back(): the end
  std::vector<uint32_t> slots_;         // 0: empty; else tag << 26 | index + 1
};

}  // namespace tarvik

#endif  // TARVIK_ANALYSIS_ODDS_STATE_TABLE_H_
