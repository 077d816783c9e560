// Only the SDL back end and the media layer may speak to SDL: the game's own code,
// the rest of the window-system layer and the tests stay free of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(SdlBoundary, NoSdlNameOutsideTheSdlBackEnd) {
  const fs::path root = BASTIRON_SOURCE_DIR;
  const std::regex sdlName(R"((#\s*include\s*[<"]SDL)|\bSDL_[A-Za-z]|\bMix_[A-Z]|\bTTF_[A-Z]|\bIMG_[A-Z])");
  std::vector<std::string> offenders;
  for (const char* folder : {"platform", "core", "world", "threats", "campaign", "shell", "assets", "tests", "bench"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const auto ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc") continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (rel.rfind("platform/sdl/", 0) == 0) continue;
      if (rel == "tests/platform/SdlBoundaryTest.cpp") continue;
      if (rel.rfind("tests/sdl/", 0) == 0) continue;  // tests of the SDL back end itself
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      if (std::regex_search(text.str(), sdlName)) offenders.push_back(rel);
    }
  }
  EXPECT_TRUE(offenders.empty()) << "SDL used outside platform/sdl/: " << ::testing::PrintToString(offenders);
}
