// FeedResultsAndRuns against the two readers fed apart: the same results, the
// same state after the bytes, and the same count of runs of digits, for text
// fed in pieces cut anywhere, from pieces under a block to pieces of many
// groups of blocks, with Ctrl-Z and full tables stopping the scanner midway.
#include "core/format/results_and_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {
namespace {

struct Reading {
  std::vector<int32_t> results;
  bool wants_more;
  int64_t digit_runs;

  bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& r, std::ostream* out) {
  *out << r.results.size() << " results, wants more " << r.wants_more << ", " << r.digit_runs
       << " runs of digits";
}

// Reads text in the given pieces, together or apart; Finish after the last.
Reading Read(std::string_view text, const std::vector<size_t>& pieces, int32_t capacity,
             bool together) {
  std::vector<int32_t> table(capacity);
  ResultsScanner results(table.data(), capacity);
  DigitRunCounter numbers;
  size_t at = 0;
  for (const size_t piece : pieces) {
    const std::string_view bytes = text.substr(at, piece);
    if (together) {
      const bool wants_more = FeedResultsAndRuns(results, numbers, bytes);
      EXPECT_EQ(wants_more, results.WantsMore());
    } else {
      results.Feed(bytes.data(), bytes.size());
      numbers.Feed(bytes);
    }
    at += bytes.size();
  }
  const bool wants_more = results.WantsMore();
  results.Finish();
  table.resize(results.count());
  return {table, wants_more, numbers.count()};
}

TEST(FeedResultsAndRuns, ReadsAndCountsAsTheReadersApart) {
  // Long lines of the window's format, of digits alone now and then broken,
  // and short lines with every byte the rules care about.
  const std::string_view alphabets[] = {"-0123456789", "0123456789",
                                        "---0000123456789  +$xXaF\r\n\x1a", "5-"};
  std::mt19937 random(1214);
  for (int round = 0; round < 400; ++round) {
    const std::string_view alphabet = alphabets[round % 4];
    const size_t length = std::uniform_int_distribution<size_t>(0, 3 * 64 * 64 + 100)(random);
    std::string text(length, ' ');
    for (char& c : text) {
      c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
      if (std::uniform_int_distribution<int>(0, 3000)(random) == 0) {
        c = "\n\r\x1a-a"[std::uniform_int_distribution<int>(0, 4)(random)];
      }
    }
    std::vector<size_t> pieces;
    for (size_t at = 0; at < length;) {
      const size_t most = round % 2 == 0 ? 200 : 20000;
      pieces.push_back(std::uniform_int_distribution<size_t>(1, most)(random));
      at += pieces.back();
    }
    const int32_t capacity = round % 5 == 0 ? 9 : 10000;
    ASSERT_EQ(Read(text, pieces, capacity, true), Read(text, pieces, capacity, false))
        << "round " << round;
  }
}

TEST(FeedResultsAndRuns, TakesLoneDigitsAsTheReadersApart) {
  // A long line of "-" between lone digits, which yields nothing, spoilt by
  // bytes that yield a result, end a line or the data, or join two digits,
  // at the edges of blocks and of the pieces it is fed in, and after a token
  // that the first "-" ends.
  std::string lone;
  for (int k = 0; k < 3000; ++k) lone += k % 3 == 0 ? "-7" : "-5";
  const size_t places[] = {0, 1, 62, 63, 64, 65, 127, 4095, 4096, 5999};
  const std::string_view spoilers[] = {"0", "12", "5", "\n", "\r", "\x1a", "0-", "a"};
  const size_t cuts[] = {64, 63, 65, 4096, 4097};
  for (const size_t place : places) {
    for (const std::string_view spoiler : spoilers) {
      std::string text = lone;
      text.replace(place, spoiler.size(), spoiler);
      for (const size_t cut : cuts) {
        const std::vector<size_t> pieces = {cut, text.size() - cut};
        for (const int32_t capacity : {1, 10000}) {
          ASSERT_EQ(Read(text, pieces, capacity, true), Read(text, pieces, capacity, false))
              << "spoiler " << testing::PrintToString(spoiler) << " at " << place << ", cut at "
              << cut << ", capacity " << capacity;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvik
