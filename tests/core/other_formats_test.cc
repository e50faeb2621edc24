// Results recorded by other tools: the plain format's reading and its errors,
// the window's rules streamed without a cap, and the window's own form
// written back, each checked with the input cut into blocks of many sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/format/dash_results_stream.h"
#include "core/format/plain_results.h"
#include "core/format/results_scanner.h"
#include "core/format/window_form_writer.h"
#include "tests/support/plain_reader.h"
#include "tests/support/results_text.h"

namespace tarvik {
namespace {

struct PlainRead {
  std::vector<int32_t> results;
  std::optional<std::string> error;
  int64_t count = 0;
};

// Feeds text in blocks of `block` bytes.
PlainRead ReadPlain(std::string_view text, size_t block,
                    PlainResultsScanner::Mode mode = PlainResultsScanner::Mode::kStrict,
                    PlainResultsScanner::Zeros zeros = PlainResultsScanner::Zeros::kAllZero) {
  PlainRead read;
  PlainResultsScanner scanner(
      mode,
      [&](std::span<const int32_t> r) {
        read.results.insert(read.results.end(), r.begin(), r.end());
      },
      zeros);
  for (size_t i = 0; i < text.size(); i += block) {
    if (!scanner.Feed(text.substr(i, block))) break;
  }
  scanner.Finish();
  if (scanner.failure()) read.error = scanner.failure()->what();
  read.count = scanner.count();
  return read;
}

constexpr size_t kBlockSizes[] = {1, 2, 3, 7, 64, 1 << 20};

TEST(PlainResults, ReadsEveryRunOfDigits) {
  const struct {
    const char* name;
    std::string text;
    std::vector<int32_t> results;
  } cases[] = {
      {"one per line, LF", "13\n8\n22\n", {13, 8, 22}},
      {"one per line, CR LF", "13\r\n8\r\n22\r\n", {13, 8, 22}},
      {"one per line, CR", "13\r8\r22", {13, 8, 22}},
      {"commas and blanks", "20, 30, 27, 3, 0", {20, 30, 27, 3, 0}},
      {"tabs and semicolons", "1\t2;3 ;\t36", {1, 2, 3, 36}},
      {"dashes, as the window writes", "32-15-0-19-04", {32, 15, 0, 19, 4}},
      {"a trailing separator", "5, 6,", {5, 6}},
      {"leading zeros", "007, 00", {7, 0}},
      {"words apart from the numbers", "Spins:\n1, 2 (evening)", {1, 2}},
      {"an empty file", "", {}},
      {"separators only", " ,;\r\n\t", {}},
  };
  for (const auto& c : cases) {
    for (size_t block : kBlockSizes) {
      SCOPED_TRACE(::testing::Message() << c.name << ", blocks of " << block);
      const PlainRead read = ReadPlain(c.text, block);
      EXPECT_FALSE(read.error.has_value()) << *read.error;
      EXPECT_EQ(read.results, c.results);
    }
  }
}

// 00 and 000 are pockets of their own where the wheel has them, and refused
// where it has not; the window's reading (kAllZero) takes every run of zeros
// as 0. A long line takes the block path too.
TEST(PlainResults, ReadsTheZerosOfTheWheel) {
  using Zeros = PlainResultsScanner::Zeros;
  std::string long_line;
  std::vector<int32_t> long_results;
  for (int i = 0; i < 40; ++i) {
    long_line += "00, 7, 0,";
    long_results.insert(long_results.end(), {37, 7, 0});
  }
  const struct {
    std::string text;
    Zeros zeros;
    std::vector<int32_t> results;
    std::string error;
  } cases[] = {
      {"0, 00, 000, 0000, 007", Zeros::kAllZero, {0, 0, 0, 0, 7}, ""},
      {"0, 00, 007", Zeros::kSingleZero, {0, 0, 7}, ""},
      {"0, 00\n000",
       Zeros::kSingleZero,
       {},
       "line 2, column 1: 000 is not a pocket of a single-zero wheel"},
      {"0-00-17-00", Zeros::kDoubleZero, {0, 37, 17, 37}, ""},
      {"00 000",
       Zeros::kDoubleZero,
       {},
       "line 1, column 4: 000 is not a pocket of a double-zero wheel"},
      {"0;00;000;01", Zeros::kTripleZero, {0, 37, 38, 1}, ""},
      {"000, 0000",
       Zeros::kTripleZero,
       {},
       "line 1, column 6: 0000 is not a pocket of a triple-zero wheel"},
      {"00, 37", Zeros::kDoubleZero, {}, "line 1, column 5: 37 is not a pocket"},
      {long_line, Zeros::kDoubleZero, long_results, ""},
  };
  for (const auto& c : cases) {
    for (size_t block : kBlockSizes) {
      SCOPED_TRACE(::testing::Message() << c.text << ", blocks of " << block);
      const PlainRead read = ReadPlain(c.text, block, PlainResultsScanner::Mode::kStrict, c.zeros);
      EXPECT_EQ(read.error.value_or(""), c.error);
      if (c.error.empty()) {
        EXPECT_EQ(read.results, c.results);
      }
    }
  }
}

TEST(PlainResults, ErrorsNameTheirLineAndColumn) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"41", "line 1, column 1: 41 is not a pocket"},
      {"1, 2\n3, 37", "line 2, column 4: 37 is not a pocket"},
      {"1\r\n2\r\n 100", "line 3, column 2: 100 is not a pocket"},
      {"1\r2\r99", "line 3, column 1: 99 is not a pocket"},
      {"12345678901234567890", "line 1, column 1: 123456789012... is not a pocket"},
      {"5, 3a", "line 1, column 4: 3a is not a number"},
      {"x7", "line 1, column 1: x7 is not a number"},
      {"ok\nred 12, black3", "line 2, column 9: black3 is not a number"},
  };
  for (const auto& c : cases) {
    for (size_t block : kBlockSizes) {
      SCOPED_TRACE(::testing::Message() << c.text << ", blocks of " << block);
      const PlainRead read = ReadPlain(c.text, block);
      EXPECT_EQ(read.error.value_or("no error"), c.error);
    }
  }
}

// Long texts, so that whole blocks go through the fast path: every result,
// and an error's line and column, against a plain reading of the same text.
TEST(PlainResults, LongTextsAgreeWithAPlainReading) {
  std::mt19937 random(8);
  static const char* const kSeparators[] = {", ", ",", " ", "\t", "; ", "\n", "\r\n", "\r", "-"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::vector<int32_t> expected;
    const int count = 1 + static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
      const int32_t r = static_cast<int32_t>(random() % 37);
      if (random() % 8 == 0 && r < 10) text += "0";
      text += std::to_string(r);
      expected.push_back(r);
      text += kSeparators[random() % (round % 3 == 0 ? 6 : std::size(kSeparators))];
    }
    // Half the rounds end in a number past the pockets somewhere in the text.
    std::string error;
    if (round % 2 == 1) {
      size_t at = random() % text.size();
      while (at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]))) --at;
      text.insert(at, "41 ");
      // The line and column by counting: CR LF, CR and LF each end a line.
      int64_t line = 1, column = 1;
      for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') {
          ++line;
          column = 1;
        } else {
          ++column;
        }
      }
      // A CR LF pair's LF is not a column of the next line.
      error = "line " + std::to_string(line) + ", column " + std::to_string(column) +
              ": 41 is not a pocket";
    }
    for (size_t block : {size_t{64}, size_t{1000}, size_t{1} << 20}) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ", blocks of " << block);
      const PlainRead read = ReadPlain(text, block);
      if (error.empty()) {
        ASSERT_FALSE(read.error.has_value()) << *read.error;
        ASSERT_EQ(read.results, expected);
      } else {
        ASSERT_EQ(read.error.value_or("no error"), error);
      }
    }
  }
}

TEST(PlainResults, CountingModeCountsRunsWithoutChecks) {
  const PlainRead read = ReadPlain("41, 3a, x7, 5", 3, PlainResultsScanner::Mode::kCountOnly);
  EXPECT_FALSE(read.error.has_value());
  EXPECT_EQ(read.count, 4);
  EXPECT_TRUE(read.results.empty());
}

// A hole of a sparse file, fed as a count of NUL bytes, reads as the same
// bytes fed one by one, in both formats and in whatever state it meets: a
// run of digits, a word, a CR, a line start, a Ctrl-Z; and an error after
// the hole names the same line and column.
TEST(PlainResults, HolesReadAsTheirNulBytes) {
  const std::string befores[] = {"", "1", "12", "5, 4", "ab", "3\r", "7\n", "9-\x1a", "41"};
  const std::string afters[] = {"",
                                "2",
                                "-8",
                                ", 30",
                                "\n6",
                                "c",
                                "\r\n99",
                                "0-0\x1a"
                                "1"};
  for (const std::string& before : befores) {
    for (const uint64_t zeros : {0, 1, 2, 65, 300}) {
      for (const std::string& after : afters) {
        const std::string bytes = before + std::string(zeros, '\0') + after;
        SCOPED_TRACE(::testing::PrintToString(bytes));
        for (const auto mode :
             {PlainResultsScanner::Mode::kStrict, PlainResultsScanner::Mode::kCountOnly}) {
          std::vector<int32_t> results;
          PlainResultsScanner plain(mode, [&](std::span<const int32_t> r) {
            results.insert(results.end(), r.begin(), r.end());
          });
          if (plain.Feed(before) && plain.FeedZeros(zeros)) plain.Feed(after);
          plain.Finish();
          const PlainRead expected = ReadPlain(bytes, bytes.size() + 1, mode);
          // Results given before an error are dropped by the caller.
          if (!expected.error) {
            EXPECT_EQ(results, expected.results);
          }
          EXPECT_EQ(plain.count(), expected.count);
          EXPECT_EQ(
              plain.failure() ? std::optional<std::string>(plain.failure()->what()) : std::nullopt,
              expected.error);
        }
        std::vector<int32_t> streamed;
        DashResultsStream dash([&](std::span<const int32_t> r) {
          streamed.insert(streamed.end(), r.begin(), r.end());
        });
        dash.Feed(before);
        dash.FeedZeros(zeros);
        dash.Feed(after);
        dash.Finish();
        EXPECT_EQ(streamed, testing::PlainReadResults(bytes, SIZE_MAX));
      }
    }
  }
}

std::string RandomDashText(std::mt19937& random, size_t length) {
  // The bytes that matter to the window's rules, and a few that do not.
  static const char kBytes[] = "0123456789-- \r\n\x1a$xa";
  std::string text(length, ' ');
  for (char& c : text) c = kBytes[random() % (sizeof kBytes - 1)];
  return text;
}

TEST(DashResultsStream, ReadsAsTheWindowDoesWithoutTheCap) {
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomDashText(random, random() % 3000);
    const std::vector<int32_t> expected = testing::PlainReadResults(text, SIZE_MAX);
    const size_t block = 1 + random() % 200;
    std::vector<int32_t> streamed;
    DashResultsStream stream(
        [&](std::span<const int32_t> r) { streamed.insert(streamed.end(), r.begin(), r.end()); });
    for (size_t i = 0; i < text.size(); i += block) {
      stream.Feed(std::string_view(text).substr(i, block));
    }
    stream.Finish();
    ASSERT_EQ(streamed, expected) << "round " << round;
    EXPECT_EQ(stream.count(), static_cast<int64_t>(expected.size()));
  }
  // Far past the window's 10000, through many of the stream's pieces.
  std::string long_text;
  for (int i = 0; i < 60000; ++i) long_text += i % 2 ? "0-" : "17-";
  int64_t seen = 0;
  DashResultsStream stream([&](std::span<const int32_t> r) { seen += r.size(); });
  stream.Feed(long_text);
  stream.Finish();
  EXPECT_EQ(seen, 60000);
}

TEST(WindowFormWriter, WindowsRulesReadBackWhatItWrote) {
  std::mt19937 random(5);
  for (int round = 0; round < 100; ++round) {
    const int32_t highest = round % 2 ? 36 : 99;
    const std::vector<int32_t> results = testing::RandomResults(random(), random() % 400, highest);
    WindowFormWriter writer;
    std::string text;
    const size_t split = results.empty() ? 0 : random() % results.size();
    writer.Append(std::span(results).first(split), text);
    writer.Append(std::span(results).subspan(split), text);
    writer.Finish(text);

    EXPECT_EQ(testing::PlainReadResults(text, SIZE_MAX), results) << "round " << round;
    // Lines of at most 25 results, each "NN" and "-" between, CR LF ends.
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      ASSERT_NE(end, std::string::npos);
      const size_t length = end - start;
      EXPECT_EQ(length % 3, 2u);
      EXPECT_LE(length, 25u * 3 - 1);
      start = end + 2;
    }
  }
}

}  // namespace
}  // namespace tarvik
