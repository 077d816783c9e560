// Whole games in virtual time: started from the new-game dialog, briefed, counted down,
// played by a scripted gunner (or lost on purpose), tallied, and ended on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/DataFiles.h"
#include "core/Numbers.h"
#include "platform/Input.h"
#include "tests/campaign/CampaignFixture.h"
#include "tests/scenarios/Gunner.h"
#include "threats/GroundImpacts.h"

namespace bastiron::testing {
namespace {

namespace Key = platform::Key;

class CampaignScenario : public CampaignTest {
 protected:
  CampaignScenario() {
    // A player who reads a little of every briefing, then presses a key.
    t.backend.onWait = [this](platform::HeadlessBackend& b) {
      const bool waiting =
          c().LblAnyKey->visible && m().PicBriefPanel->left == 0 && c().LblBriefText->caption.size() >= 40;
      if (waiting && briefed.insert(s().LevelNum).second) {
        missions.push_back(c().LblMissionNum->caption);
        b.ScheduleKey(b.TickCount() + 5, 'K');
      }
      if (m().PicStatusConsole->left == 9920) tallied.insert(s().LevelNum);
    };
    t.backend.quitAfterTick = 4 * 3600 * 1000;  // a guard: no game runs four virtual hours
    g().afterFrame = [this] {
      ++frame;
      if (onFrame) onFrame();
    };
  }

  // The new-game dialog as the player fills it in: callsign, difficulty 0 to 2, the skip choice.
  void NewGame(const std::string& callsign, int difficulty, bool skip) {
    m().MnuNew1->onClick();
    auto& n = g().dialogs->New;
    n.TxtName->caption = callsign;
    platform::Control* options[3] = {n.OptEasy, n.OptMed, n.OptHard};
    for (int i = 0; i < 3; ++i) options[i]->value = i == difficulty ? -1 : 0;
    n.ChSkip->value = skip ? 1 : 0;
    boxes.clear();
    t.backend.ClearSoundLog();
    n.CmdGo->onClick();
  }

  bool Shows(const platform::Picture& picture, const std::filesystem::path& relative) {
    auto expected = g().ws.GetMedia().LoadPicture(g().ws.DataPath(relative));
    return picture && expected && picture->Pixels() == expected->Pixels();
  }

  Gunner gunner{t};
  int frame = 0;
  std::function<void()> onFrame;
  std::set<int> briefed;
  std::set<int> tallied;
  std::vector<std::string> missions;
};

TEST_F(CampaignScenario, TrainingMissionsLeadThroughTalliesIntoMissionFourAndSurviveAPause) {
  int levelFrames = 0, lastLevel = -1;
  bool pausedOnce = false;
  onFrame = [&] {
    if (s().LevelNum != lastLevel) lastLevel = s().LevelNum, levelFrames = 0;
    ++levelFrames;
    gunner.AfterFrame(frame);
    // The player pauses in the middle of mission 2 with the space bar.
    if (s().LevelNum == 1 && levelFrames == 200 && !pausedOnce) {
      pausedOnce = true;
      t.backend.ScheduleKey(t.ws.GetTickCount(), Key::Space);
    }
    if (s().LevelNum == 3 && s().GamePlay == PlayState::Running) s().GamePlay = PlayState::PauseAsked;
  };
  NewGame("Ace", 1, false);

  // The pause unwound every level's call: the game waits, paused, in mission 2.
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(s().LevelNum, 1);
  EXPECT_TRUE(m().Main.caption.ends_with(" --GAME PAUSED"));
  EXPECT_TRUE(m().MnuClose->enabled);

  // Space resumes from the key handler; the campaign goes on from there.
  t.backend.ScheduleKey(t.ws.GetTickCount(), Key::Space);
  t.ws.DoEvents();

  EXPECT_EQ(s().LevelNum, 3);
  EXPECT_EQ(s().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(missions, (std::vector<std::string>{"Mission 1", "Mission 2", "Mission 3", "Mission 4"}));
  EXPECT_EQ(tallied, (std::set<int>{1, 2, 3})) << "a tally after each training mission";
  EXPECT_EQ(s().Score, 0) << "training missions pay nothing";
  for (const char* track : {"m1.wav", "m2.wav", "m3.wav", "m4.wav"}) EXPECT_GE(Requests(track, true), 1) << track;
  EXPECT_EQ(Requests("victory.wav", true), 3);
  EXPECT_EQ(Requests("rslidero.wav"), 3);
  EXPECT_GT(s().CityCount, 0);
  EXPECT_EQ(m().PicBottom->top, 10440) << "mission 4 is on the open field";
  EXPECT_GT(gunner.shots, 20);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CampaignScenario, LevelSelectToTheLastMissionEndsWithTheCheaterMessage) {
  const std::string board = ConfigBytes();
  onFrame = [&] {
    gunner.AfterFrame(frame);
    if (frame == 300) t.backend.ScheduleKey(t.ws.GetTickCount(), Key::Space);
  };
  NewGame("GREEN HILLTOP 21", 2, false);
  // Paused in the last mission; Space resumes it and the game runs to its end.
  ASSERT_EQ(s().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(s().LevelNum, 20);
  t.backend.ScheduleKey(t.ws.GetTickCount(), Key::Space);
  t.ws.DoEvents();

  EXPECT_EQ(missions, (std::vector<std::string>{"Mission 21"}));
  const auto titles = Titles();
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), "Cheater, Cheater, Cheater");
  EXPECT_NE(boxes.back().text.find("Your Score is " + NumText(s().Score)), std::string::npos);
  if (s().LevelNum == 100) {
    // Won: the award was paid first, and no farewell follows a cheat.
    EXPECT_EQ(titles.front(), "Award of EXCELLENCE!... and freakyness");
    EXPECT_EQ(Requests("closing.wav", true), 0);
  } else {
    EXPECT_EQ(s().LevelNum, 20);
    EXPECT_EQ(Requests("defeat.wav", true), 1);
  }
  EXPECT_EQ(ConfigBytes(), board) << "no cheat reaches the board";
  EXPECT_EQ(s().GamePlay, PlayState::None);
  EXPECT_TRUE(m().MnuNew1->enabled);
  EXPECT_FALSE(m().MnuClose->enabled);
  EXPECT_FALSE(g().ws.IsLoaded(g().campaign->FrmScore));
}

TEST_F(CampaignScenario, EverythingLostOnMissionFourEndsOnTheBoard) {
  // The enemy strikes whatever still stands, one target every ten frames.
  onFrame = [&] {
    // The game's window loses the focus once: the level pauses.
    if (frame == 25) t.backend.PushInput({platform::InputEvent::Type::FocusLost});
    if (s().GamePlay != PlayState::Running || frame % 10) return;
    for (int i = 0; i < 3; ++i) {
      const Entity& site = s().Site(i)[s().SiteStyle];
      if (s().Missiles(i) != -1) {
        HitGround(g(), site.X + 5, site.Y + 5);
        return;
      }
    }
    for (const Entity& city : s().Cities)
      if (city.Frame != -1) {
        HitGround(g(), city.X + 5, city.Y + 5);
        return;
      }
  };
  NewGame("Ace", 2, true);
  ASSERT_EQ(s().GamePlay, PlayState::PauseAsked);
  EXPECT_EQ(s().LevelNum, 3);
  EXPECT_EQ(m().LblPauseHint->caption, "Press Space to Resume Game");
  t.backend.ScheduleKey(t.ws.GetTickCount(), Key::Space);
  t.ws.DoEvents();

  EXPECT_EQ(missions, (std::vector<std::string>{"Mission 4"})) << "the skip starts at mission 4";
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Impossible", "Rank"}));
  EXPECT_NE(boxes.back().text.find("you reached level 3. "), std::string::npos);
  EXPECT_EQ(Requests("defeat.wav", true), 1);
  EXPECT_TRUE(Shows(m().PicBottom->picture, datafiles::DefeatPanelPicture()));
  EXPECT_EQ(m().PicBottom->top, 1200);
  ASSERT_TRUE(g().ws.IsLoaded(g().campaign->FrmScore));
  EXPECT_EQ(c().TxtCallsign[0]->caption, "Ace");
  EXPECT_EQ(c().TxtScore[0]->caption, NumText(s().Score));
  EXPECT_GE(s().Score, 10000);
  EXPECT_EQ(s().GamePlay, PlayState::None);
  EXPECT_TRUE(tallied.empty());
}

}  // namespace
}  // namespace bastiron::testing
