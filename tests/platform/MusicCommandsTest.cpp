// The music's text commands: what each answers, in order, on the headless back end's track.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/MusicCommands.h"
#include "platform/System.h"
#include "platform/headless/HeadlessBackend.h"

namespace bastiron::platform {
namespace {

namespace fs = std::filesystem;

class MusicCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeScratchFolder("bastiron-music-");
    ASSERT_FALSE(folder_.empty());
    std::ofstream(folder_ / "a track.wav") << "RIFF";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  HeadlessBackend backend;
  MusicCommands music{backend};
};

// One session of the device, command by command: nothing but "open" is taken before a track is
// open, a track that cannot be opened leaves none open, the words are read whatever their case
// and blanks, and a closed track answers as none was ever opened.
TEST_F(MusicCommandsTest, AnswersEachCommandInTurn) {
  const std::string track = (folder_ / "a track.wav").string();
  const std::string missing = (folder_ / "missing.wav").string();
  struct Step {
    std::string command;
    const char* answer;
  };
  const Step steps[] = {
      {"status sound mode", "error: not open"},
      {"play sound", "error: not open"},
      {"stop sound", "error: not open"},
      {"close sound", "error: not open"},
      {"open waveaudio!\"" + missing + "\" alias sound", "error: cannot open"},
      {"play sound", "error: not open"},
      {"open waveaudio!\"" + track + "\" alias sound", ""},
      {"status sound mode", "stopped"},
      {"PLAY Sound", ""},
      {"  status sound mode  ", "playing"},
      {"seek sound to start", "error: unknown command"},
      {"status sound", "error: unknown command"},
      {"stop sound", ""},
      {"status sound mode", "stopped"},
      {"close sound", ""},
      {"status sound mode", "error: not open"},
  };
  for (const Step& step : steps) EXPECT_EQ(music.Send(step.command), step.answer) << step.command;
  // The back end was given the path without its quotes, blank and all.
  bool opened = false;
  for (const auto& event : backend.SoundLog())
    if (event.what == "music-open" && fs::path(event.path) == fs::path(track)) opened = true;
  EXPECT_TRUE(opened);
}

// A download ships its tracks as Ogg Vorbis: a missing WAVE file is played from the .ogg of its
// name, while a WAVE file that is there (one a player put in) keeps its place.
TEST_F(MusicCommandsTest, PlaysTheOggOfAMissingWave) {
  struct Case {
    const char* files;  // made in the folder before the open
    const char* asked;
    const char* opened;  // what the back end is given ("" for no open at all)
    const char* answer;
  };
  const Case cases[] = {
      {"t.wav", "t.wav", "t.wav", ""},
      {"t.ogg", "t.wav", "t.ogg", ""},
      {"t.wav t.ogg", "t.wav", "t.wav", ""},
      {"", "t.wav", "t.wav", "error: cannot open"},
      {"t.ogg", "t.mid", "t.mid", "error: cannot open"},
  };
  for (const Case& c : cases) {
    const fs::path dir = folder_ / "case";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::istringstream names(c.files);
    for (std::string name; names >> name;) std::ofstream(dir / name) << "RIFF";
    backend.ClearSoundLog();
    EXPECT_EQ(music.Send("open waveaudio!\"" + (dir / c.asked).string() + "\" alias sound"), c.answer) << c.asked;
    ASSERT_FALSE(backend.SoundLog().empty());
    EXPECT_EQ(fs::path(backend.SoundLog().back().path).filename().string(), c.opened) << c.files;
    music.Send("close sound");
  }
}

}  // namespace
}  // namespace bastiron::platform
