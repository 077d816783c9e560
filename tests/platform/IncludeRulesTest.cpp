// Who may include whom. The game is built in layers: the window-system layer at the bottom,
// the world and the threats on it, the campaign above them, and the shell's top (start-up,
// assembly, menus, dialogs) over everything. A lower layer that includes a higher one makes the
// two inseparable, so these rules keep the includes pointing downwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
  std::string from;    // the including file, relative to the source folder
  std::string target;  // the included file as written
};

// Every quoted include of the game's own sources (the layer folders and the shell).
std::vector<Include> GameIncludes() {
  const fs::path root = BASTIRON_SOURCE_DIR;
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  for (const char* folder : {"world", "threats", "campaign", "shell"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line))
        if (std::regex_search(line, m, quoted)) found.push_back({rel, m[1].str()});
    }
  }
  return found;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool AnyOf(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (s == name) return true;
  return false;
}

// The shell's top: start-up, assembly, menus and the dialogs.
bool IsShellTop(const std::string& target) {
  return AnyOf(target, {"shell/Startup.h", "shell/Assembly.h", "shell/Menus.h", "shell/Dialogs.h",
                        "shell/DialogKit.h"});
}

// The services every layer may call: sound effects, music, the configuration and settings files.
bool IsService(const std::string& file) {
  for (const char* stem : {"shell/Sound.", "shell/Music.", "shell/ConfigFile.", "shell/Settings."})
    if (StartsWith(file, stem)) return true;
  return false;
}

struct Rule {
  const char* says;
  bool (*breaks)(const Include&);
};

const Rule kRules[] = {
    {"threats/ includes neither campaign/ nor the shell's top",
     [](const Include& i) {
       return StartsWith(i.from, "threats/") && (StartsWith(i.target, "campaign/") || IsShellTop(i.target));
     }},
    {"in world/ only the frame loop includes threats/ or campaign/",
     [](const Include& i) {
       return StartsWith(i.from, "world/") && !StartsWith(i.from, "world/FrameLoop.") &&
              (StartsWith(i.target, "threats/") || StartsWith(i.target, "campaign/"));
     }},
    {"the services include neither dialogs, start-up nor menus",
     [](const Include& i) { return IsService(i.from) && IsShellTop(i.target); }},
    {"shell/platform/ includes nothing outside itself",
     [](const Include& i) { return StartsWith(i.from, "shell/platform/") && !StartsWith(i.target, "shell/platform/"); }},
};

}  // namespace

TEST(IncludeRules, EveryIncludePointsDownwards) {
  const std::vector<Include> includes = GameIncludes();
  ASSERT_GT(includes.size(), 100u) << "the source folder was not found: " << BASTIRON_SOURCE_DIR;
  for (const Rule& rule : kRules) {
    std::vector<std::string> offenders;
    for (const Include& i : includes)
      if (rule.breaks(i)) offenders.push_back(i.from + " -> " + i.target);
    EXPECT_TRUE(offenders.empty()) << rule.says << ": " << ::testing::PrintToString(offenders);
  }
}

// The rules themselves: a table of includes each rule must catch or let pass.
TEST(IncludeRules, RulesCatchWhatTheyName) {
  struct Case {
    Include include;
    bool broken;
  };
  const Case cases[] = {
      {{"threats/Aircraft.cpp", "campaign/Campaign.h"}, true},
      {{"threats/Crates.cpp", "shell/Dialogs.h"}, true},
      {{"threats/Crates.cpp", "shell/Sound.h"}, false},
      {{"world/Renderer.cpp", "threats/Aircraft.h"}, true},
      {{"world/FrameLoop.cpp", "threats/Aircraft.h"}, false},
      {{"world/FrameLoop.cpp", "campaign/Campaign.h"}, false},
      {{"shell/Music.cpp", "shell/Startup.h"}, true},
      {{"shell/Settings.cpp", "shell/Menus.h"}, true},
      {{"shell/ConfigFile.cpp", "shell/Game.h"}, false},
      {{"shell/platform/Toolkit.cpp", "shell/Game.h"}, true},
      {{"shell/platform/sdl/SdlBackend.cpp", "shell/platform/Backend.h"}, false},
      {{"shell/Menus.cpp", "shell/Dialogs.h"}, false},
  };
  for (const Case& c : cases) {
    bool broken = false;
    for (const Rule& rule : kRules) broken = broken || rule.breaks(c.include);
    EXPECT_EQ(broken, c.broken) << c.include.from << " -> " << c.include.target;
  }
}
