// Start-up and shut-down: the display check, the user's arrow cursor, the splash and its
// sound, the main window's first values and status displays, the unload; and screenshots
// of the shell's windows.
#include <filesystem>

#include "campaign/CampaignPanel.h"
#include "platform/PngWriter.h"
#include "shell/Menus.h"
#include "shell/Startup.h"
#include "tests/shell/ShellTestSupport.h"

namespace bastiron {
namespace {

using testing::ShellTest;

class Startup : public ShellTest {
 protected:
  std::size_t IndexOf(platform::Control* c) {
    const auto& kids = m().Main.Children();
    for (std::size_t i = 0; i < kids.size(); ++i)
      if (kids[i].get() == c) return i;
    return kids.size();
  }
};

TEST_F(Startup, UserArrowCursorPath) {
  struct Case {
    const char* desktop;
    const char* used;
  };
  const Case cases[] = {
      {"%SYSTEMROOT%\\Cursors\\arrow_m.cur", "c:\\windows\\Cursors\\arrow_m.cur"},
      {"%SYSTEMROOT%", "c:\\windows"},
      {"%systemroot%\\Cursors\\arrow_m.cur", "%systemroot%\\Cursors\\arrow_m.cur"},  // case matters
      {"C:\\%SYSTEMROOT%\\a.cur", "C:\\%SYSTEMROOT%\\a.cur"},
      {"%SYSTEMROO", "%SYSTEMROO"},
      {"", ""},
      {"/usr/share/icons/arrow.cur", "/usr/share/icons/arrow.cur"},
  };
  for (const Case& c : cases) EXPECT_EQ(UserArrowCursorPath(c.desktop), c.used) << c.desktop;
}

TEST_F(Startup, DisplayCheck) {
  struct Case {
    platform::DisplayMode display;
    int changed;
    platform::DisplayMode after;
  };
  const Case cases[] = {
      {{1024, 768, 32}, 0, {1024, 768, 32}},  // left alone
      {{1024, 600, 24}, 0, {1024, 600, 24}},  // only the width is compared
      {{800, 600, 32}, -1, {1024, 768, 16}},  // switched to the game's mode
      {{1920, 1080, 32}, -1, {1024, 768, 16}},
  };
  for (const Case& c : cases) {
    t.backend.display = c.display;
    g().ws.RunToEnd(StartUp(g()));
    EXPECT_EQ(s().DisplayChanged, c.changed == -1) << c.display.width;
    EXPECT_EQ(t.backend.display.width, c.after.width);
    EXPECT_EQ(t.backend.display.height, c.after.height);
    EXPECT_EQ(t.backend.display.bitsPerPixel, c.after.bitsPerPixel);
    EXPECT_EQ(d().SavedDisplayMode.width, c.display.width);
  }
}

TEST_F(Startup, MainLoadSetsTheFirstValuesAndTheStatusDisplays) {
  s().Callsign = "Someone";
  s().ChosenDifficulty = Difficulty::Rookie;
  s().LevelNum = 7;
  s().GamePlay = PlayState::PauseAsked;
  s().LevelSeconds = 30;
  s().MusicStatus = "";
  s().Sound = SoundSwitch::Off;  // the start-up sound does not go through the sound switch
  t.backend.userArrow = "%SYSTEMROOT%\\Cursors\\arrow_m.cur";
  t.ws.Hide(m().Main);
  g().ws.RunToEnd(StartUp(g()));

  EXPECT_EQ(s().Callsign, "Corvane");
  EXPECT_EQ(s().ChosenDifficulty, Difficulty::Slow);
  EXPECT_EQ(s().LevelNum, -1);
  EXPECT_EQ(s().GamePlay, PlayState::None);
  EXPECT_EQ(s().LevelSeconds, 60);
  EXPECT_EQ(s().MusicStatus, "        ");
  EXPECT_EQ(s().UserArrowCursor, "c:\\windows\\Cursors\\arrow_m.cur");

  bool establish = false;
  for (const auto& e : t.backend.SoundLog())
    if (e.path.find("sound/establish.wav") != std::string::npos) {
      establish = true;
      EXPECT_EQ(e.what, "effect");
    }
  EXPECT_TRUE(establish);
  // A title track, one of the four, is playing.
  std::string track;
  for (const auto& e : t.backend.SoundLog())
    if (e.what == "music-open") track = e.path;
  ASSERT_GE(track.size(), 11u);
  const std::string name = track.substr(track.size() - 11);
  EXPECT_TRUE(name == "music/1.wav" || name == "music/2.wav" || name == "music/3.wav" || name == "music/4.wav")
      << track;
  EXPECT_TRUE(t.backend.MusicPlaying());

  // The status panel is the curtain just below the banner; the banner stays in front.
  EXPECT_EQ(m().PicBottom->top, 1200);
  EXPECT_TRUE(m().PicBottom->picture);
  EXPECT_EQ(IndexOf(m().ImBanner), m().Main.Children().size() - 1);
  EXPECT_EQ(IndexOf(m().PicBottom), m().Main.Children().size() - 2);
  EXPECT_EQ(m().PicStatusConsole->left, 15360);
  EXPECT_EQ(m().PicBriefPanel->left, -9600);

  // Ten missiles side by side for each launcher, the counters in front of them.
  const int firstLeft[3] = {960, 7080, 12960};
  const std::array<platform::Control*, 10>* banks[3] = {&m().ImLeftMissiles, &m().ImMiddleMissiles,
                                                        &m().ImRightMissiles};
  for (int b = 0; b < 3; ++b)
    for (int i = 0; i < 10; ++i) {
      platform::Control* icon = (*banks[b])[i];
      EXPECT_TRUE(icon->visible);
      EXPECT_TRUE(icon->picture);
      EXPECT_EQ(icon->left, firstLeft[b] + 135 * i) << b << ' ' << i;
      EXPECT_LT(IndexOf(icon), IndexOf(m().LblTimes[b]));
    }
  for (platform::Control* label : {m().LblLeftCount, m().LblMiddleCount, m().LblRightCount})
    EXPECT_GT(IndexOf(label), IndexOf(m().ImRightMissiles[9]));

  // The keys and the mode come from the configuration file (written with the defaults
  // when it is missing).
  EXPECT_EQ(s().KeyLeft, "A");
  EXPECT_EQ(s().KeyMiddle, "S");
  EXPECT_EQ(s().KeyRight, "D");
  EXPECT_EQ(s().ControlMode.StoredText(), "km");

  EXPECT_FALSE(t.ws.IsLoaded(d().FrmSplash));
  EXPECT_EQ(t.ws.ActiveForm(), &m().Main);
  EXPECT_EQ(t.backend.Title(), "Bastiron By Korvath");
  EXPECT_EQ(t.ws.Focused(), m().PicMain);
  EXPECT_TRUE(m().MnuNew1->enabled);
  EXPECT_FALSE(m().MnuClose->enabled);
}

TEST_F(Startup, KeysFromTheConfigurationFile) {
  // The start-up read needs only the first five lines; lower-case keys are upper-cased.
  WriteBytes(ConfigPath(), "DO NOT MODIFY THIS FILE\r\nj\r\nk\r\nl\r\nmo\r\n");
  g().ws.RunToEnd(StartUp(g()));
  EXPECT_EQ(s().KeyLeft, "J");
  EXPECT_EQ(s().KeyMiddle, "K");
  EXPECT_EQ(s().KeyRight, "L");
  EXPECT_EQ(s().ControlMode.StoredText(), "mo");
}

TEST_F(Startup, UnloadSaysOfflineThroughTheSoundSwitchAndStopsTheMusic) {
  // What became of "offline.wav" when the main window unloaded ("" when it was not asked for).
  auto offline = [&] {
    std::string what;
    for (const auto& e : t.backend.SoundLog())
      if (e.path.find("sound/offline.wav") != std::string::npos) what = e.what;
    return what;
  };
  for (const SoundSwitch sound : {SoundSwitch::On, SoundSwitch::Off}) {
    g().ws.RunToEnd(StartUp(g()));
    s().Sound = sound;
    t.backend.ClearSoundLog();
    g().ws.RunToEnd(MainUnload(g()));
    EXPECT_EQ(offline(), sound == SoundSwitch::On ? "effect" : "muted");
    EXPECT_FALSE(t.backend.MusicPlaying());
  }
}

// Screenshots of the shell's windows, saved beside the tests' data for a look.
TEST_F(Startup, Screenshots) {
  const std::filesystem::path dir = std::filesystem::path(BASTIRON_DATA_DIR) / "screenshots" / "shell";
  std::filesystem::create_directories(dir);
  auto shoot = [&](const char* name) {
    t.ws.Refresh();
    const platform::Surface& frame = t.backend.LastFrame();
    ASSERT_EQ(frame.Width(), 1024);
    ASSERT_TRUE(platform::SavePng(frame, (dir / name).string()));
  };

  t.ws.Hide(m().Main);
  t.ws.Show(d().FrmSplash);
  shoot("splash.png");
  t.ws.Unload(d().FrmSplash);
  g().ws.RunToEnd(StartUp(g()));
  shoot("main.png");

  WriteBytes(SettingsPath(), "Corvane\r\n2\r\n1\r\n");
  g().ws.RunToEnd(MnuNew1_Click(g()));
  shoot("new-game.png");
  // The dialog's caption bar sits at its place, centred on the screen.
  const auto& form = d().FrmNew;
  const int cx = form.ScreenX() + platform::TwipsToPixels(form.width) / 2;
  EXPECT_NE(t.backend.LastFrame().Pixel(cx, form.ScreenY() + 10), t.backend.LastFrame().Pixel(cx, 5));
  CloseDialog(g(), d().FrmNew);

  g().ws.RunToEnd(MnuConfig1_Click(g()));
  shoot("control-config.png");
  CloseDialog(g(), d().FrmConfig);

  g().ws.RunToEnd(MnuScore1_Click(g()));
  shoot("high-scores.png");
  CloseDialog(g(), g().campaign->FrmScore);

  g().ws.RunToEnd(MnuHelpTopics_Click(g()));
  d().Help.ListTopic->listIndex = 0;
  FrmHelp_ListTopic_Click(g());
  shoot("help.png");
  CloseDialog(g(), d().FrmHelp);

  g().ws.RunToEnd(MnuAbout1_Click(g()));
  shoot("about.png");

  // A message box as the player sees it: the real modal box, answered with Enter.
  t.ws.autoAnswer = nullptr;
  bool shot = false;
  t.backend.onWait = [&](platform::HeadlessBackend& b) {
    if (shot) return;
    shot = true;
    t.ws.Refresh();
    platform::SavePng(b.LastFrame(), (dir / "message-box.png").string());
    b.ScheduleKey(b.TickCount() + 10, platform::Key::Return, 0, 13);
  };
  g().ws.RunToEnd(FrmAbout_CmdRequirements_Click(g()));
  t.backend.onWait = nullptr;
  EXPECT_TRUE(shot);
  CloseDialog(g(), d().FrmAbout);
}

}  // namespace
}  // namespace bastiron
