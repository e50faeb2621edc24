// The state table against std::map over keys that stress it: empty keys,
// keys that are prefixes of others or differ only in a zero byte, keys
// longer than a hash word, and enough of them to grow the table many times.
#include "analysis/odds/state_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvik {
namespace {

// Key number k: its bytes spell k, some with zero bytes and some long.
std::string KeyNumber(int k) {
  std::string key;
  for (int v = k; v != 0; v /= 7) key.push_back(static_cast<char>(v % 7));  // zeros inside
  if (k % 5 == 0) key.append(static_cast<size_t>(k % 23), 'x');             // past 8 bytes
  return key;
}

TEST(StateTable, NumbersEachKeyOnceInTheOrderFound) {
  StateTable table;
  std::map<std::string, int32_t> expected;
  for (int round = 0; round < 2; ++round) {  // the second round finds every key again
    for (int k = 0; k < 200000; ++k) {
      const std::string key = KeyNumber(k);
      const auto [at, added] = expected.try_emplace(key, static_cast<int32_t>(expected.size()));
      const StateTable::Found found = table.Intern(key);
      ASSERT_EQ(found.added, added) << "key " << k << ", round " << round;
      ASSERT_EQ(found.index, at->second) << "key " << k << ", round " << round;
    }
  }
  ASSERT_EQ(table.size(), static_cast<int64_t>(expected.size()));
  for (const auto& [key, index] : expected) EXPECT_EQ(table.Key(index), key);
  EXPECT_GT(table.Bytes(), 0u);
  table.Clear();
  EXPECT_EQ(table.size(), 0);
  EXPECT_TRUE(table.Intern(KeyNumber(3)).added);
}

TEST(StateTable, TellsApartKeysThatDifferInOneByteOrLength) {
  StateTable table;
  const std::string keys[] = {
      "",          std::string(1, '\0'), std::string(2, '\0'),        "a", "ab", "abcdefgh",
      "abcdefghi", "abcdefgi",           std::string("abcdefgh\0", 9)};
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < std::size(keys); ++i) {
      const StateTable::Found found = table.Intern(keys[i]);
      EXPECT_EQ(found.index, static_cast<int32_t>(i));
      EXPECT_EQ(found.added, round == 0);
    }
  }
}

}  // namespace
}  // namespace tarvik
