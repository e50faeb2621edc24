// Continuing a results file: where the first result written after its end
// goes (AppendPointFinder), and that the file with the results written after
// it reads back, by the window's rules, as what it held followed by exactly
// those results, whatever the file's last line holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format/append_point.h"
#include "core/format/results_scanner.h"
#include "core/format/window_form_writer.h"

namespace tarvik {
namespace {

// Every result of the text, by the window's rules, with no cap.
std::vector<int32_t> ReadAll(const std::string& text) {
  std::vector<int32_t> table(text.size() + 1);
  ResultsScanner scanner(table.data(), static_cast<int32_t>(table.size()));
  scanner.Feed(text.data(), text.size());
  scanner.Finish();
  table.resize(static_cast<size_t>(scanner.count()));
  return table;
}

AppendPoint Find(const std::string& text, size_t block) {
  AppendPointFinder finder;
  for (size_t i = 0; i < text.size(); i += block) {
    if (!finder.Feed(std::string_view(text).substr(i, block))) break;
  }
  return finder.Finish();
}

// `results` results on one line, however many.
std::string Line(int results) {
  std::string text = "07";
  for (int i = 1; i < results; ++i) text += "-07";
  return text;
}

const std::vector<int32_t> kWritten = {5, 0, 36, 12, 9,  30, 1,  2,  3,  4,  5,  6, 7,
                                       8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

TEST(AppendPoint, ContinuesEveryKindOfLastLine) {
  const struct {
    const char* name;
    std::string text;
    int results_on_line;
  } cases[] = {
      {"an empty file", "", 0},
      {"a line ended by CR LF", "05-17\r\n", 0},
      {"a line ended by LF", "05-17\n", 0},
      {"an empty last line of CRs", "05\n\r\r", 0},
      {"a lone CR", "\r", 0},
      {"a partial line", "05-17", 2},
      {"a partial line ending in CR", "05-17\r", 2},
      {"a partial line ending in a dash", "05-17-", 2},
      {"a lone zero", "0", 1},
      {"a lone digit, which yields nothing", "5", 1},
      {"blanks, which read as 0", "  ", 1},
      {"letters", "ab-$F", 2},
      {"24 results", Line(24), 24},
      {"25 results", Line(25), 25},
      {"30 results on one line", Line(30), 25},
      {"a full line after a partial one", "01\r\n" + Line(25), 25},
      {"a Ctrl-Z inside the last line", "05-17\x1a-20", 25},
      {"a Ctrl-Z inside an earlier line",
       "05\x1a"
       "12\n17",
       1},
      {"a last line longer than the finder keeps",
       std::string(AppendPointFinder::kLastLineLimit + 1, '-'), 25},
      {"a long earlier line", std::string(10000, '7') + "\n01", 1},
  };
  for (const auto& c : cases) {
    for (const size_t block : {size_t{1}, size_t{3}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
      const AppendPoint point = Find(c.text, block);
      EXPECT_TRUE(point.results_follow);
      EXPECT_EQ(point.results_on_line, c.results_on_line);
    }
    // The text and what follows it read back as both, for any count written.
    const AppendPoint point = Find(c.text, 1 << 20);
    for (size_t count = 0; count <= kWritten.size(); ++count) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " written");
      std::string text = c.text;
      WindowFormWriter writer(point.results_on_line);
      const std::vector<int32_t> written(kWritten.begin(), kWritten.begin() + count);
      writer.Append(written, text);
      std::vector<int32_t> expected = ReadAll(c.text);
      expected.insert(expected.end(), written.begin(), written.end());
      EXPECT_EQ(ReadAll(text), expected);
      EXPECT_EQ(writer.results_on_line(),
                WindowFormWriter::ResultsOnLineAfter(point.results_on_line, count));
    }
  }
}

TEST(AppendPoint, SaysWhenTheDataHasEnded) {
  for (const std::string text : {"\x1a",
                                 "\x1a"
                                 "05",
                                 "05\n\x1a", "05\r\n\r\x1a\n17",
                                 "05\x1a"
                                 "12\x1a",
                                 "05-\x1a"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    // A Ctrl-Z after a "-" is not at a line's start: that line only is cut.
    const bool ends = text != "05-\x1a";
    EXPECT_EQ(Find(text, 1).results_follow, !ends);
    EXPECT_EQ(Find(text, 1 << 20).results_follow, !ends);
  }
}

TEST(AppendPoint, TakesHolesAsNulBytes) {
  AppendPointFinder small_hole;
  small_hole.Feed("05-");
  small_hole.FeedZeros(2);  // reads as a result 0
  EXPECT_EQ(small_hole.Finish().results_on_line, 2);
  AppendPointFinder large_hole;
  large_hole.Feed("05\n");
  large_hole.FeedZeros(uint64_t{1} << 40);
  EXPECT_EQ(large_hole.Finish().results_on_line, kResultsPerLine);
}

TEST(WindowFormWriter, CountsTheLineItContinues) {
  const struct {
    int start;
    uint64_t count;
    int after;
  } cases[] = {{0, 0, 0},  {0, 1, 1},   {0, 25, 25}, {0, 26, 1},   {24, 1, 25},
               {24, 2, 1}, {25, 0, 25}, {25, 1, 1},  {25, 50, 25}, {3, 47, 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(WindowFormWriter::ResultsOnLineAfter(c.start, c.count), c.after)
        << c.start << " + " << c.count;
  }
  std::string text = "01";
  WindowFormWriter writer(1);
  writer.Append(std::vector<int32_t>{2, 3}, text);
  EXPECT_EQ(text, "01-02-03");
  std::string full = Line(25);
  WindowFormWriter after_full(25);
  after_full.Append(std::vector<int32_t>{4}, full);
  EXPECT_EQ(full, Line(25) + "\r\n04");
}

}  // namespace
}  // namespace tarvik
