// The refusal to read the file standard output writes to, when the input's
// name comes to be that file only after the names were looked at: the look
// at the open file must catch it. Standard output is redirected inside the
// test process, so the swap can be timed exactly, which no command line can.
#include "cli/output_is_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "cli/session_source.h"
#include "tests/support/temp_dir.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Standard output sent to a file for the object's life.
class StandardOutputTo {
 public:
  explicit StandardOutputTo(const std::string& path) {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    EXPECT_GE(file, 0);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
  }
  ~StandardOutputTo() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

TEST(OutputIsInput, ANameThatBecomesStandardOutputAfterTheLookIsRefusedOnOpening) {
  const struct {
    const char* what;
    // Changes "in.txt" after the names were looked at; out is standard
    // output's file.
    std::function<void(const fs::path& in, const fs::path& out)> change;
    bool refused;
  } cases[] = {
      {"left as it was", [](const fs::path&, const fs::path&) {}, false},
      {"replaced by standard output's file",
       [](const fs::path& in, const fs::path& out) { fs::rename(out, in); }, true},
      {"a link turned to standard output's file",
       [](const fs::path& in, const fs::path& out) {
         fs::remove(in);
         fs::create_symlink(out, in);
       },
       true},
      {"a second name of standard output's file",
       [](const fs::path& in, const fs::path& out) {
         fs::remove(in);
         fs::create_hard_link(out, in);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string in = dir.WriteFile("in.txt", "01-02-03-");
    const std::string out = dir.WriteFile("out.txt", "11-12-13-14-");
    // Found while standard output goes to the file; told once it is back,
    // where the test's own messages are written.
    std::optional<std::string> named_alike;
    std::optional<SourceCounts> read;
    std::optional<std::string> refused_path, refused_text;
    {
      StandardOutputTo redirected(out);
      named_alike = InputWrittenByOutput({{in, std::nullopt}});
      c.change(in, out);
      try {
        read = ReadSessionSource(in, ResultsFormat::kDash, -1, nullptr);
      } catch (const OutputIsInput& refused) {
        refused_path = refused.path();
        refused_text = FailureText(refused);
      }
    }
    EXPECT_EQ(named_alike, std::nullopt) << "the names differed when they were looked at";
    if (c.refused) {
      EXPECT_FALSE(read) << "read " << read->read << " results of standard output's file";
      EXPECT_EQ(refused_path, in);
      EXPECT_EQ(refused_text, "standard output is the input file " + in + "; nothing written");
    } else {
      EXPECT_EQ(refused_path, std::nullopt);
      ASSERT_TRUE(read);
      EXPECT_EQ(read->read, 3);
    }
  }
}

}  // namespace
}  // namespace tarvik
