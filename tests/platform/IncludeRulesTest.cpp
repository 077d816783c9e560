// Who may include whom. The game stands on floors, one folder and one library each: the
// window-system layer (platform/) at the bottom, then core/ (the game context and the
// services), world/, threats/, campaign/, and the shell's top (start-up, assembly, menus,
// dialogs) over everything. Each library links only the floors below it, so the linker
// refuses a call that runs back up; what it cannot see is a header used for its types,
// constants or inline code alone. These rules keep every include pointing downwards.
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

// The floors from the ground up.
constexpr const char* kFloors[] = {"platform", "core", "world", "threats", "campaign", "shell"};

// The floor of a path by its top folder; -1 for a folder on no floor.
int FloorOf(const std::string& path) {
  const std::string top = path.substr(0, path.find('/'));
  for (int i = 0; i < static_cast<int>(std::size(kFloors)); ++i)
    if (top == kFloors[i]) return i;
  return -1;
}

// Every quoted include of the game's own sources.
std::vector<Include> GameIncludes() {
  const fs::path root = BASTIRON_SOURCE_DIR;
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  for (const char* folder : kFloors) {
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

struct Rule {
  const char* says;
  bool (*breaks)(const Include&);
};

const Rule kRules[] = {
    {"no include runs up a floor", [](const Include& i) { return FloorOf(i.target) > FloorOf(i.from); }},
    {"platform/ includes nothing outside itself",
     [](const Include& i) { return FloorOf(i.from) == 0 && FloorOf(i.target) != 0; }},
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
      {{"threats/Crates.cpp", "core/Sound.h"}, false},
      {{"threats/Crates.cpp", "world/Explosions.h"}, false},
      {{"world/FrameLoop.cpp", "threats/Aircraft.h"}, true},
      {{"world/FrameLoop.cpp", "campaign/Campaign.h"}, true},
      {{"core/Game.cpp", "shell/Dialogs.h"}, true},
      {{"core/Game.cpp", "campaign/CampaignPanel.h"}, true},
      {{"core/Music.cpp", "world/FrameLoop.h"}, true},
      {{"core/ConfigFile.cpp", "core/Game.h"}, false},
      {{"campaign/LevelEnd.cpp", "shell/Dialogs.h"}, true},
      {{"campaign/Briefings.cpp", "threats/LevelTable.h"}, false},
      {{"platform/Toolkit.cpp", "core/Game.h"}, true},
      {{"platform/BuiltinThing.cpp", "assets/BuiltinArt.h"}, true},
      {{"platform/sdl/SdlBackend.cpp", "platform/Backend.h"}, false},
      {{"shell/Menus.cpp", "shell/Dialogs.h"}, false},
      {{"shell/Assembly.cpp", "threats/Aircraft.h"}, false},
  };
  for (const Case& c : cases) {
    bool broken = false;
    for (const Rule& rule : kRules) broken = broken || rule.breaks(c.include);
    EXPECT_EQ(broken, c.broken) << c.include.from << " -> " << c.include.target;
  }
}
