// Screenshots of the campaign as the player sees it, for a look at the artwork: each level is
// chosen with the level-select callsign (mission 1 by a plain new game), briefed, counted down
// and played for a while by the scripted gunner; the screens are saved under
// screenshots/levels/ in the build folder: the briefing while it types and when it waits (the
// closed status panel), the countdown, the level in play, and after mission 1 the tally.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PngWriter.h"
#include "tests/campaign/CampaignFixture.h"
#include "tests/scenarios/Gunner.h"

namespace bastiron::testing {
namespace {

class LevelScreenshots : public CampaignTest, public ::testing::WithParamInterface<int> {
 protected:
  void Shoot(const std::string& what) {
    t.ws.Refresh();
    const platform::Surface& screen = t.backend.LastFrame();
    ASSERT_EQ(screen.Width(), 1024);
    EXPECT_TRUE(platform::SavePng(screen, (dir / (what + "-" + name + ".png")).string()));
    shots.insert(what);
  }

  const std::filesystem::path dir = std::filesystem::path(BASTIRON_DATA_DIR) / "screenshots" / "levels";
  std::string name;
  std::set<std::string> shots;
};

TEST_P(LevelScreenshots, BriefingCountdownPlayAndTally) {
  const int level = GetParam();
  std::filesystem::create_directories(dir);
  name = (level < 10 ? "0" : "") + std::to_string(level);
  t.backend.quitAfterTick = 3600 * 1000;
  const bool toTheTally = level == 1;

  int briefedLevel = -1, waitsInTally = 0;
  t.backend.onWait = [&](platform::HeadlessBackend& b) {
    const auto& text = c().LblBriefText->caption;
    const bool briefing = m().PicBriefPanel->left == 0;
    if (briefing && text.size() >= 60 && !shots.contains("typing")) Shoot("typing");
    if (briefing && !text.empty() && text == s().BriefText && briefedLevel != s().LevelNum) {
      briefedLevel = s().LevelNum;
      if (!shots.contains("briefing")) Shoot("briefing");
      b.ScheduleKey(b.TickCount() + 5, 'K');
    }
    if (m().LblStart->visible && m().LblStart->caption == "2" && !shots.contains("countdown")) Shoot("countdown");
    // The tally a little after its console has come in: counters, rows and icons shown.
    if (toTheTally && m().PicStatusConsole->left == 9920 && ++waitsInTally == 40) Shoot("tally");
  };
  Gunner gunner{t};
  int frame = 0;
  g().afterFrame = [&] {
    ++frame;
    gunner.AfterFrame(frame);
    // Late enough for trails, bursts and whatever the level sends.
    if (frame == 160) Shoot("level");
    // Then the player pauses: at once, or in the next mission after the tally.
    if ((frame >= 160 && !toTheTally) || (toTheTally && s().LevelNum > 0)) s().GamePlay = PlayState::PauseAsked;
  };
  m().MnuNew1->onClick();
  auto& n = g().dialogs->New;
  n.TxtName->caption = level >= 3 ? "GREEN HILLTOP " + name : "Pilot";
  n.ChSkip->value = 0;
  n.CmdGo->onClick();

  std::set<std::string> expected{"typing", "briefing", "countdown", "level"};
  if (toTheTally) expected.insert("tally");
  EXPECT_EQ(shots, expected);
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelScreenshots, ::testing::Values(1, 3, 4, 11, 12, 13, 16, 19, 21));

}  // namespace
}  // namespace bastiron::testing
