// tarvik-report --convert's two passes over a plain file, with a reader that
// stands in for the file system: a file that changes between them, which no
// command line can time.
#include "cli/convert_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

using testing::TempDir;

std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
  return text;
}

// The first pass reads the file as it was, every later one as it became: an
// error appears, moves, or the file stays as it was.
TEST(ConvertCommand, AFileChangedBetweenThePassesFailsWithItsLineAndColumn) {
  TempDir dir;
  const std::string before = dir.WriteFile("before.txt", "1, 2, 3\n4, 5\n");
  const struct {
    const char* after;
    int status;
    std::string err;
  } cases[] = {
      {"1, 2, 3\n4, 99\n", 1, "in.txt: line 2, column 4: 99 is not a pocket\n"},
      {"1, 2, 3x\n", 1, "in.txt: line 1, column 7: 3x is not a number\n"},
      {"1, 2, 3\n4, 5\n", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    const std::string after = dir.WriteFile("after.txt", c.after);
    int passes = 0;
    const SourceReader reader = [&](const std::string&, ResultsFormat format, int64_t limit,
                                    const ResultsSink& sink) {
      return ReadSessionSource(passes++ == 0 ? before : after, format, limit, sink);
    };
    ReportOptions options;
    options.format = ResultsFormat::kPlain;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    CheckedOutput out(file, "out");
    ::testing::internal::CaptureStderr();
    const int status = ConvertFiles({{"in.txt", std::nullopt}}, options, out, reader);
    out.Flush();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    if (c.status == 0) {
      EXPECT_EQ(Contents(file), "01-02-03-04-05\r\n");
    }
    std::fclose(file);
  }
}

}  // namespace
}  // namespace tarvik
