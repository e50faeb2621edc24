// The results scanner: the conversion table, the line and Ctrl-Z rules, block
// boundaries, the table bound, and a differential run against the plain reader.
#include "core/format/results_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/plain_reader.h"

namespace tarvik {
namespace {

using testing::PlainReadResults;
using testing::PlainTwoCharValue;

// Feeds the text in blocks of block_size, with the last block cut by min (10 bytes in blocks of 3
// go as 3, 3, 3, 1). It stops early once WantsMore turns false, and calls Finish after the last
// block so a token the text ends on, as in "17", is counted. The table is then cut to count, so
// only the results are compared.
std::vector<int32_t> Scan(std::string_view text, size_t block_size, int32_t capacity = 10000) {
  std::vector<int32_t> table(capacity);
  ResultsScanner scanner(table.data(), capacity);
  for (size_t pos = 0; pos < text.size() && scanner.WantsMore(); pos += block_size) {
    scanner.Feed(text.data() + pos, std::min(block_size, text.size() - pos));
  }
  scanner.Finish();
  table.resize(scanner.count());
  return table;
}

// Each pair is checked against both the scanner's conversion and the plain reader's, so the two
// are held to one table rather than only to each other.
TEST(LenientTwoCharValue, FollowsTheConversionTable) {
  struct Case {
    char first, second;
    int32_t value;
  };
  const Case cases[] = {
      {'3', '2', 32}, {'0', '4', 4},  {'9', '9', 99}, {'0', '0', 0},   // two decimal digits
      {' ', '6', 6},  {'+', '7', 7},                                   // blank or "+" then a digit
      {'$', 'F', 15}, {'$', 'a', 10}, {'x', '9', 9},  {'X', 'c', 12},  // hex prefix then a digit
      {'0', 'x', 0},  {'0', 'X', 0},                                   // "0x" with no digit
      {'5', 'a', 5},  {'7', ' ', 7},  {'1', '+', 1},  {'4', '$', 4},   // digit then a non-digit
      {'a', 'b', 0},  {' ', ' ', 0},  {'+', 'x', 0},  {' ', '$', 0},   // nothing to convert
      {'$', 'g', 0},  {'x', 'G', 0},  {'+', '+', 0},  {'\t', '5', 0},  // TAB is no blank
      {'$', '$', 0},  {'1', 'x', 1},  {'\0', '3', 0}, {'A', '1', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.first + c.second + "\"");
    EXPECT_EQ(LenientTwoCharValue(c.first, c.second), c.value);
    EXPECT_EQ(PlainTwoCharValue(c.first, c.second), c.value);
  }
}

// All 65536 byte pairs are tried. ASSERT stops at the first mismatch, so one difference does not
// flood the output.
TEST(LenientTwoCharValue, AgreesWithTheTableForEveryPairOfBytes) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      // Where char is signed, values 128 to 255 become negative chars, so this loop also reaches
      // that range.
      const char first = static_cast<char>(a), second = static_cast<char>(b);
      ASSERT_EQ(LenientTwoCharValue(first, second), PlainTwoCharValue(first, second))
          << "bytes " << a << ", " << b;
    }
  }
}

// A named input text and the results both readers must give for it.
struct TextCase {
  const char* name;
  std::string text;
  std::vector<int32_t> results;
};

std::vector<TextCase> TextCases() {
  // The line is 559 bytes, past 255. A token keeps its last two characters, as "-123-" gives 23,
  // so 300 sevens read as 77 and 254 letters then "42" read as 42. The final "0" reads as 0.
  const std::string long_line = std::string(300, '7') + "-" + std::string(254, 'a') + "42-0";
  return {
      {"empty file", "", {}},
      {"typical line", "32-15-0-19-04-21-02-25", {32, 15, 0, 19, 4, 21, 2, 25}},
      {"lone zero between separators", "-0-", {0}},
      {"double zero before separator", "00-", {0}},
      {"line of only zero", "0", {0}},
      {"single digit token", "-5-", {}},
      {"single digits", "1-2-3", {}},
      {"last two of three", "-123-", {23}},
      {"line of only a number", "17", {17}},
      {"two separators", "--", {}},
      {"line start is a separator", "36-", {36}},
      {"line end is a separator", "-36", {36}},
      {"blank before digit", "3 6-", {6}},
      {"digit then letter", "5a-", {5}},
      {"letters", "ab-", {0}},
      {"hex prefix", "$F-", {15}},
      {"zero x", "0x-", {0}},
      {"no separator at all", "hello world", {0}},
      {"several lines, LF", "32-15\n0-19\n04", {32, 15, 0, 19, 4}},
      {"several lines, CR LF", "32-15\r\n0-19\r\n04\r\n", {32, 15, 0, 19, 4}},
      {"line break ends a token", "12\n34", {12, 34}},
      {"CR alone joins lines", "1-2\r3-4", {23}},
      {"CR alone at end", "1-2\r", {}},
      {"empty lines", "\n\n\r\n12\n\n", {12}},
      {"Ctrl-Z inside a line",
       "12-\x1a"
       "34-\n56-",
       {12, 56}},
      {"Ctrl-Z ends the token before it",
       "12\x1a"
       "34\n56",
       {12, 56}},
      {"Ctrl-Z at start of a line",
       "12\n\x1a"
       "34\n56",
       {12}},
      {"Ctrl-Z as first byte",
       "\x1a"
       "12-34",
       {}},
      {"Ctrl-Z after CR at line start",
       "12\n\r\x1a"
       "34\n56",
       {12}},
      {"second Ctrl-Z in skipped rest",
       "12\x1a"
       "34\x1a\n56",
       {12}},
      {"Ctrl-Z then CR LF", "12\x1a\r\n56", {12, 56}},
      {"line over 255 characters", long_line, {77, 42, 0}},
      {"NUL bytes are ordinary",
       std::string("1\0"
                   "2-",
                   4),
       {0}},
  };
}

// Blocks of 1, 2 and 3 split tokens, CR LF pairs and Ctrl-Z at every offset. 64 matches the mask
// path's block, and 1 << 20 feeds each text in one piece. All sizes must give the expected list,
// and so must the plain reader.
TEST(ResultsScanner, ReadsEveryCaseTheSameInAnyBlockSize) {
  for (const TextCase& c : TextCases()) {
    for (size_t block : {size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(block));
      EXPECT_EQ(Scan(c.text, block), c.results);
      EXPECT_EQ(PlainReadResults(c.text, 10000), c.results);
    }
  }
}

// A run of NUL bytes fed as a count scans as the same bytes fed one by one,
// whatever state the run meets: token in progress, line start, skipped rest.
TEST(ResultsScanner, FeedZerosMatchesFeedingNulBytes) {
  // These leave the scanner mid-token, after a separator, at a line start, in the rest skipped
  // after Ctrl-Z, or after a lone CR.
  const std::string befores[] = {"", "1", "12", "0", "5-", "3-\n", "44-\x1a", "7\r"};
  const std::string afters[] = {"", "-", "8-", "\n0-", "-9", "\x1a-12"};
  for (const std::string& before : befores) {
    // The counts include no zeros at all and a run of 100, longer than any block.
    for (size_t zeros : {0, 1, 2, 3, 100}) {
      for (const std::string& after : afters) {
        const std::string bytes = before + std::string(zeros, '\0') + after;
        SCOPED_TRACE(::testing::PrintToString(bytes));
        std::vector<int32_t> table(16);
        ResultsScanner scanner(table.data(), 16);
        scanner.Feed(before.data(), before.size());
        scanner.FeedZeros(zeros);
        scanner.Feed(after.data(), after.size());
        scanner.Finish();
        table.resize(scanner.count());
        EXPECT_EQ(table, PlainReadResults(bytes, 16));
      }
    }
  }
}

// Ten results, 200 separators, then two more. A capacity of 4 must stop the scanner at "04", well
// before the tail.
TEST(ResultsScanner, StopsAtCapacityWithoutWritingPastIt) {
  const std::string text = "01-02-03-04-05-06-07-08-09-10-" + std::string(200, '-') + "11-12";
  for (size_t block : {size_t{1}, size_t{5}, size_t{64}, text.size()}) {
    // The table is pre-filled with -1 and the scanner is given only 4 slots, so any write past
    // slot 4 shows up as a changed guard.
    std::vector<int32_t> table(10, -1);  // 4 slots and 6 guards
    ResultsScanner scanner(table.data(), 4);
    for (size_t pos = 0; pos < text.size(); pos += block) {
      // Feed's result ends the loop, as WantsMore does in Scan. Finish is still called after the
      // break.
      if (!scanner.Feed(text.data() + pos, std::min(block, text.size() - pos))) break;
    }
    scanner.Finish();
    EXPECT_FALSE(scanner.WantsMore());
    EXPECT_EQ(scanner.count(), 4);
    // "01" to "04" convert to 1 to 4, and all six guards stay -1.
    EXPECT_EQ(table, (std::vector<int32_t>{1, 2, 3, 4, -1, -1, -1, -1, -1, -1}));
  }
}

TEST(ResultsScanner, MatchesPlainReaderOnRandomText) {
  // Alphabets rich in what the rules care about. The sparse one makes long
  // lines so whole 64-byte blocks take the mask path; the quiet one makes
  // blocks with no byte at or below "-", which are skipped whole.
  const std::string dense = "---0000123456789  +$xXaF\r\n\x1a";
  const std::string sparse = "------00000123456789 +$xXaFz-0-1";
  const std::string quiet = "0123456789abcdefxXzZ";
  // A fixed seed makes any failing round repeat with the same text.
  std::mt19937 random(20261214);
  for (int round = 0; round < 6000; ++round) {
    // Rounds 0 and 2 of each three (sparse and quiet) get the rare control bytes below. Dense
    // already holds them in its alphabet.
    const bool sparse_round = round % 3 != 1;
    const std::string& alphabet = round % 3 == 0 ? sparse : (round % 3 == 1 ? dense : quiet);
    const size_t length = std::uniform_int_distribution<size_t>(0, 1500)(random);
    std::string text(length, ' ');
    for (char& c : text) {
      c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
      if (sparse_round && std::uniform_int_distribution<int>(0, 400)(random) == 0) {
        // With a 1 in 401 chance per character, one of LF, CR, Ctrl-Z, "-", blank or "+" is put
        // in.
        c = "\n\r\x1a- +"[std::uniform_int_distribution<int>(0, 5)(random)];
      }
    }
    // Every tenth round uses a capacity of 7, so the table bound is compared too, not only the
    // conversion.
    const size_t capacity = round % 10 == 0 ? 7 : 10000;
    const std::vector<int32_t> expected = PlainReadResults(text, capacity);
    // Sizes 63, 64, 65 and 129 fall just around the 64-byte mask blocks. A random size adds other
    // splits, and length + 1 feeds the whole text at once.
    for (size_t block : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{129},
                         std::uniform_int_distribution<size_t>(1, 300)(random), length + 1}) {
      ASSERT_EQ(Scan(text, block, static_cast<int32_t>(capacity)), expected)
          << "round " << round << ", blocks of " << block;
    }
  }
}

}  // namespace
}  // namespace tarvik
