// The catalogue of data files: the numbered families' names, every file it names shipped in
// the data folders as spelled, and how the window system finds a catalogue path on disk.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "core/DataFiles.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

// Each numbered family at both ends of its range: the name the number makes.
TEST(DataFiles, NumberedFamiliesNameTheirFiles) {
  struct Case {
    fs::path path;
    const char* expected;
  };
  const Case cases[] = {
      {datafiles::Explosion(1), "sound/explode/explode1.wav"},
      {datafiles::Explosion(datafiles::kExplosionSounds), "sound/explode/explode4.wav"},
      {datafiles::Shot(1), "sound/firing/shoot1.wav"},
      {datafiles::Shot(datafiles::kShotSounds), "sound/firing/shoot2.wav"},
      {datafiles::EmptyLauncher(2), "sound/firing/empty2.wav"},
      {datafiles::TitleTrack(1), "music/1.wav"},
      {datafiles::TitleTrack(datafiles::kTitleTracks), "music/4.wav"},
      {datafiles::MissionTrack(1), "music/m1.wav"},
      {datafiles::MissionTrack(datafiles::kMissions), "music/m21.wav"},
      {datafiles::Backdrop(datafiles::kMissions), "graphics/backgrounds/21.jpg"},
      {datafiles::CityPicture(1), "graphics/cities/city1.gif"},
      {datafiles::CityPicture(datafiles::kCityPictures), "graphics/cities/city24.gif"},
      {datafiles::MissionPicture(datafiles::kMissionPictures), "graphics/missions/10.jpg"},
      {datafiles::AnimationFrame(datafiles::MascotCalm(), 0), "misc/atovel0.gif"},
      {datafiles::AnimationFrame(datafiles::MascotAngry(), datafiles::kMascotAngryFrames - 1), "misc/tovel3d3.gif"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.path.generic_string(), c.expected);
    EXPECT_TRUE(fs::is_regular_file(fs::path(BASTIRON_DATA_DIR) / c.path)) << c.expected;
  }
}

// Every file of the catalogue stands in the built data folders spelled exactly as named
// (case included: the lookup forgives case, a packager's copy of the folders might not), and
// each is named once.
TEST(DataFiles, EveryShippedFileIsInTheDataFolders) {
  std::set<std::string> seen;
  for (const fs::path& file : datafiles::ShippedFiles()) {
    EXPECT_TRUE(file.is_relative()) << file;
    EXPECT_TRUE(fs::is_regular_file(fs::path(BASTIRON_DATA_DIR) / file)) << file;
    EXPECT_TRUE(seen.insert(file.generic_string()).second) << "named twice: " << file;
  }
}

// A path the game was given as text: backslashes and slashes both part it.
TEST(DataFiles, PathFromText) {
  const std::pair<const char*, const char*> cases[] = {
      {"c:\\windows\\Cursors\\arrow m.cur", "c:/windows/Cursors/arrow m.cur"},
      {"/usr/share/icons/arrow.cur", "/usr/share/icons/arrow.cur"},
      {"\\graphics\\\\cursor\\", "graphics/cursor"},
      {"arrow.cur", "arrow.cur"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(datafiles::FromText(text).generic_string(), expected) << text;
}

// The window system joins a catalogue path to the program folder, finding each part whatever
// its case; a part that is not there keeps its spelling.
TEST(DataFiles, DataPathFindsEachPartIgnoringCase) {
  TestGame t;
  const std::string root = t.ws.ProgramFolder();
  const std::pair<fs::path, std::string> cases[] = {
      {datafiles::TallyPanelCloses(), "/sound/other/RSliderC.wav"},
      {"SOUND/Explode/EXPLODE1.WAV", "/sound/explode/explode1.wav"},
      {"sound/other/rsliderc.wav", "/sound/other/RSliderC.wav"},
      {"sound/other/nosuch.WAV", "/sound/other/nosuch.WAV"},
      {fs::path("No Such!@$#") / datafiles::SoundSwitchedOff(), "/No Such!@$#/sound/sndopen.wav"},
      {"", ""},
  };
  // Compared part by part: Windows joins the parts with '\\'. Its file system finds each part
  // whatever its case by itself, and keeps the spelling asked for.
  const auto same = [](std::string a, std::string b) {
#ifdef _WIN32
    for (std::string* s : {&a, &b})
      for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    return fs::path(a) == fs::path(b);
  };
  for (const auto& [relative, expected] : cases)
    EXPECT_TRUE(same(t.ws.DataPath(relative), root + expected)) << relative << ": " << t.ws.DataPath(relative);
}

}  // namespace
}  // namespace bastiron
