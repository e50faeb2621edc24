// The layers stay one way round: core/ and analysis/ know nothing of Qt, of
// Lua or of any program; the players' scripts (scripting/) sit above
// analysis/ and know no Qt and no program; tarvik-report (cli/) knows no Qt; the main window
// (window/) sees of the report window's module only the interface it loads it by, and the module
// sees nothing of the main window. Every source file under the tree is read and each #include
// checked against the table below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
  const char* folder;        // files under this folder (or this file), relative to the tree
  const char* forbidden;     // an include matching this pattern is refused
  const char* allowed = "";  // unless it also matches this one
};

// An include is written #include "folder/file.h" or #include <Header>.
const Rule kRules[] = {
    {"core/", R"(<Q|<lua|"(analysis|scripting|window|report_window|cli)/)"},
    {"analysis/", R"(<Q|<lua|"(scripting|window|report_window|cli)/)"},
    {"scripting/", R"(<Q|"(window|report_window|cli)/)"},
    {"cli/", R"(<Q|"(window|report_window)/)"},
    // The options are read first: they know the input's plain values, not
    // the steps that read and report it.
    {"cli/options.h", R"("cli/)", R"("cli/input_file\.h")"},
    {"window/", R"("(report_window|cli)/)", R"("report_window/report_view\.h")"},
    {"report_window/", R"("(window|cli)/)"},
};

// The refused includes of one file, as "path: line".
std::vector<std::string> Violations(const std::string& path, const std::string& text) {
  static const std::regex include_line(R"(^\s*#\s*include\s*([<"][^>"]*[>"]))");
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, include_line)) continue;
    const std::string target = match[1];
    for (const Rule& rule : kRules) {
      if (path.rfind(rule.folder, 0) != 0) continue;
      if (!std::regex_search(target, std::regex(rule.forbidden))) continue;
      if (*rule.allowed != '\0' && std::regex_search(target, std::regex(rule.allowed))) continue;
      found.push_back(path + ": " + line);
    }
  }
  return found;
}

TEST(LayeringTest, TheRulesCatchWhatTheyRefuse) {
  struct Case {
    const char* path;
    const char* text;
    bool refused;
  };
  const Case cases[] = {
      {"core/progression.cc", "#include <QString>\n", true},
      {"core/format/plain_results.cc", "#include \"analysis/session/ledger.h\"\n", true},
      {"core/progression.cc", "#include \"core/spin_rule.h\"\n", false},
      {"analysis/luck/luck.cc", "  #  include \"window/tform1.h\"\n", true},
      {"analysis/luck/luck.cc", "#include <vector>\n", false},
      {"analysis/systems/system_replay.cc", "#include <lua.hpp>\n", true},
      {"analysis/systems/system_replay.cc", "#include \"scripting/script_system.h\"\n", true},
      {"core/progression.cc", "#include \"scripting/lua_state.h\"\n", true},
      {"scripting/lua_state.cc", "#include <lua.hpp>\n", false},
      {"scripting/script_replay.cc", "#include \"analysis/systems/table_rules.h\"\n", false},
      {"scripting/script_replay.cc", "#include \"cli/options.h\"\n", true},
      {"scripting/script_luck.cc", "#include <QThread>\n", true},
      {"cli/main.cc", "#include <QCoreApplication>\n", true},
      {"cli/main.cc", "#include \"analysis/session/summary.h\"\n", false},
      {"cli/options.h", "#include \"cli/session_source.h\"\n", true},
      {"cli/options.h", "#include \"cli/input_file.h\"\n", false},
      {"cli/session_report.h", "#include \"cli/options.h\"\n", false},
      {"window/report_host.cc", "#include \"report_window/report_view.h\"\n", false},
      {"window/report_host.cc", "#include \"report_window/report_window.h\"\n", true},
      {"window/report_host.cc", "#include \"report_window/session/luck_runner.h\"\n", true},
      {"window/tform1.cc", "#include <QWidget>\n", false},
      {"report_window/report_window.cc", "#include \"window/tform1.h\"\n", true},
      {"report_window/session/session_page.cc", "#include \"window/tform1.h\"\n", true},
      {"report_window/session/session_page.cc", "#include \"report_window/common/flow_layout.h\"\n",
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!Violations(c.path, c.text).empty(), c.refused) << c.path << ": " << c.text;
  }
}

TEST(LayeringTest, EverySourceFileKeepsItsLayer) {
  const fs::path root = TARVIK_SOURCE_DIR;
  int checked = 0;
  std::vector<std::string> found;
  for (const Rule& rule : kRules) {
    // A rule for one file is checked as its folder is walked.
    if (!fs::is_directory(root / rule.folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cc")) continue;
      std::ifstream file(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(file), {}};
      const std::string path = entry.path().lexically_relative(root).generic_string();
      for (std::string& violation : Violations(path, text)) found.push_back(std::move(violation));
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);  // the walk found the tree
  for (const std::string& violation : found) ADD_FAILURE() << violation;
}

}  // namespace
