// Music: playing a track by its full path (blanks included), noticing its end, the
// rotation on TimerMusic, and the music switch. Runs in virtual time on small tracks of
// a known length, in a program folder whose name holds blanks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Music.h"
#include "platform/System.h"
#include "tests/support/TestGame.h"

namespace bastiron {
namespace {

namespace fs = std::filesystem;
using testing::TestGame;

constexpr int kTrackMs = 1000;

// A silent mono 16-bit WAVE file of `ms` milliseconds at 8000 samples per second.
void WriteWave(const fs::path& path, int ms) {
  const std::uint32_t rate = 8000, bytes = rate * 2 * ms / 1000;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 255));
  };
  auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 255));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);  // bytes per second
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, '\0');
}

// A program folder with blanks in its name holding the title tracks and two mission tracks.
struct MusicFolder {
  MusicFolder() {
    root = platform::MakeScratchFolder("bastiron music test ");
    fs::create_directories(root / "music");
    for (const char* track : {"1.wav", "2.wav", "3.wav", "4.wav", "m5.wav", "m12.wav", "victory.wav"})
      WriteWave(root / "music" / track, kTrackMs);
  }
  ~MusicFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

class Music : public ::testing::Test {
 protected:
  Music() : t(folder.root.string()) {}

  GameState& s() { return t.state(); }
  std::uint32_t Now() { return t.backend.TickCount(); }
  // Lets virtual time pass with the timers running.
  void Pass(std::uint32_t ms) {
    const std::uint32_t end = Now() + ms;
    while (Now() < end) t.ws.WaitForEvents(end);
  }
  // Tracks opened since the log was last cleared: (tick, file name).
  std::vector<std::pair<std::uint32_t, std::string>> Opened() {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (const auto& ev : t.backend.SoundLog())
      if (ev.what == "music-open") out.emplace_back(ev.tick, fs::path(ev.path).filename().string());
    return out;
  }
  std::string Track(const std::string& name) { return (folder.root / "music" / name).string(); }

  MusicFolder folder;
  TestGame t;
};

TEST_F(Music, PlaysATrackByItsFullPathAndNoticesItsEnd) {
  ASSERT_NE(folder.root.string().find(' '), std::string::npos);
  PlayMusic(t.game, datafiles::TitleTrack(1));
  t.backend.ClearSoundLog();
  PlayMusic(t.game, datafiles::MissionTrack(5));  // the open track is stopped and closed first
  std::vector<std::string> steps;
  for (const auto& ev : t.backend.SoundLog()) steps.push_back(ev.what);
  EXPECT_EQ(steps, (std::vector<std::string>{"music-stop", "music-close", "music-open", "music-play"}));
  EXPECT_EQ(fs::path(t.backend.SoundLog()[2].path), fs::path(Track("m5.wav")));

  EXPECT_FALSE(MusicStopped(t.game));
  EXPECT_NE(s().MusicStatus.find("playing"), std::string::npos);
  t.backend.AdvanceClock(kTrackMs);
  EXPECT_TRUE(MusicStopped(t.game));
  EXPECT_NE(s().MusicStatus.find("stopped"), std::string::npos);

  t.backend.ClearSoundLog();
  StopMusic(t.game);
  steps.clear();
  for (const auto& ev : t.backend.SoundLog()) steps.push_back(ev.what);
  EXPECT_EQ(steps, (std::vector<std::string>{"music-stop", "music-close"}));
}

// When a track ends, the rotation starts the next within 250 ms: a random title track
// while no game is in progress, the current mission's track during a game.
TEST_F(Music, RotationRestartsAFinishedTrackWithin250Ms) {
  struct Case {
    PlayState gamePlay;
    int levelNum;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {PlayState::None, -1, {"1.wav", "2.wav", "3.wav", "4.wav"}},
      {PlayState::Running, 4, {"m5.wav"}},
      {PlayState::PauseAsked, 11, {"m12.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("play state " + std::to_string(static_cast<int>(c.gamePlay)));
    s().GamePlay = c.gamePlay;
    s().LevelNum = c.levelNum;
    PlayMusic(t.game, datafiles::VictoryTrack());
    t.backend.ClearSoundLog();
    std::uint32_t trackStart = Now();
    std::set<std::string> seen;
    for (int track = 0; track < 12; ++track) {
      Pass(trackStart + kTrackMs + 250 - Now());
      const auto opened = Opened();
      ASSERT_EQ(opened.size(), 1u) << "track " << track;
      EXPECT_GE(opened[0].first, trackStart + kTrackMs);
      EXPECT_LE(opened[0].first, trackStart + kTrackMs + 250);
      EXPECT_EQ(c.expected.count(opened[0].second), 1u) << opened[0].second;
      seen.insert(opened[0].second);
      trackStart = opened[0].first;
      t.backend.ClearSoundLog();
      Pass(trackStart + kTrackMs - Now() - 10);  // to just before this track's end
      ASSERT_TRUE(Opened().empty());
    }
    if (c.gamePlay == PlayState::None) {
      EXPECT_GE(seen.size(), 3u);  // the title tracks take turns
    }
  }
}

// Switching music off keeps the game silent: the rotation does not bring it back.
// Switching it on starts the mission's track from its beginning, or a title track.
TEST_F(Music, TheMusicSwitch) {
  auto& item = *t.main().MnuMusic1;
  ASSERT_TRUE(item.checked);
  s().GamePlay = PlayState::Running;
  s().LevelNum = 4;
  PlayMusic(t.game, datafiles::MissionTrack(5));
  Pass(300);

  t.backend.ClearSoundLog();
  MnuMusic1_Click(t.game);
  EXPECT_FALSE(item.checked);
  ASSERT_EQ(t.backend.SoundLog().size(), 2u);
  EXPECT_EQ(t.backend.SoundLog()[0].what, "music-stop");
  EXPECT_EQ(t.backend.SoundLog()[1].what, "music-close");
  Pass(5000);
  EXPECT_TRUE(Opened().empty());

  MnuMusic1_Click(t.game);
  EXPECT_TRUE(item.checked);
  auto opened = Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].second, "m5.wav");
  EXPECT_EQ(t.backend.SoundLog().back().what, "music-play");

  s().GamePlay = PlayState::None;
  MnuMusic1_Click(t.game);
  t.backend.ClearSoundLog();
  MnuMusic1_Click(t.game);
  opened = Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::set<std::string>({"1.wav", "2.wav", "3.wav", "4.wav"}).count(opened[0].second), 1u);
}

// A missing track leaves the device closed, and the rotation then starts nothing.
TEST_F(Music, MissingTrackLeavesMusicSilent) {
  s().GamePlay = PlayState::Running;
  s().LevelNum = 8;  // "m9.wav" is not in the folder
  PlayMusic(t.game, datafiles::MissionTrack(9));
  EXPECT_FALSE(MusicStopped(t.game));
  t.backend.ClearSoundLog();
  Pass(3000);
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace bastiron
