// The end of a level and of a game. A won level (a city standing or one in reserve)
// closes the screen and goes on through the tally into the next briefing; a lost level,
// or the completion award after the last mission, ends the game: the cheat rule, the
// difficulty bonus, the board, and the menus back to idle.
#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Music.h"
#include "core/Numbers.h"
#include "world/FrameLoop.h"

namespace bastiron {

using platform::MsgBoxStyle::Information;

namespace {

constexpr int kCampaignComplete = 100;  // LevelNum once the last mission's award is paid

// The status panel's picture; a missing file leaves the one it had.
void LoadPanelPicture(Game& g, const std::filesystem::path& relative) {
  if (platform::Picture picture = g.ws.GetMedia().LoadPicture(g.ws.DataPath(relative)))
    g.main.PicBottom->picture = picture;
}

}  // namespace

platform::Sequence<> EndSeq(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  auto& ws = g.ws;

  StopMusic(g);
  s.GamePlay = PlayState::Sequence;
  if (s.LevelNum != kCampaignComplete) {
    if (s.CityCount > 0 || s.ReserveCities > 0) {
      PlayMusic(g, datafiles::VictoryTrack());
      s.LevelNum += 1;
      LoadPanelPicture(g, datafiles::StatusPanelPicture());
      co_await CloseScreen(g);
      co_await Briefings(g, 1);
      co_return;
    }
    LoadPanelPicture(g, datafiles::DefeatPanelPicture());
    PlayMusic(g, datafiles::DefeatTrack());
    co_await CloseScreen(g);
  }

  // The game is over.
  g.LockMain(true);
  PauseGame(g);
  const bool cheated = s.Callsign == "Speed Changed" || s.Cheat;
  if (cheated) {
    co_await ws.Ask(
        "INVALID PLAYER DETECTED! Even the drones saw that one coming.\r\n"
        "Cheater's scores will NOT be on the high scores board. Your Score is " +
            NumText(s.Score),
        Information, "Cheater, Cheater, Cheater");
  } else {
    if (s.ChosenDifficulty == Difficulty::Slow) {
      co_await ws.Ask("You have been awarded with 5000 more points for playing this game in Elite mode", Information,
                      "Elite");
      s.AddScore(5000);
    } else if (s.ChosenDifficulty == Difficulty::BringItOn) {
      co_await ws.Ask("You have been awarded with 10000 more points for playing this game in Impossible mode",
                      Information, "Impossible");
      s.AddScore(10000);
    }
    co_await ScoreEntry(g);
  }
  m.MnuClose->enabled = false;
  m.MnuNew1->enabled = true;
  g.LockMain(false);
  s.GamePlay = PlayState::None;
  // No game is in progress any more: the pause marker that the game's end put on the
  // caption goes with it.
  ws.SetCaption(m.Main, kMainCaption);

  // A campaign won fairly ends with the farewell, once the award and the board are done.
  if (!cheated && s.LevelNum == kCampaignComplete) co_await ShowFarewell(g);
}

platform::Sequence<> ShowFarewell(Game& g) {
  PlayMusic(g, datafiles::ClosingTrack());
  co_await g.ws.Ask(
      "You have wasted your time by playing my game, but hey, all guys need violence and blood and big explosions "
      "so.... I guess you didn't waste your time. Give me some feedback, email me at " +
          g.campaign->FarewellContact +
          "\r\nBy the way, check out the help files, you might find something interesting",
      Information, "Congratulations");
  if (g.hooks.openAbout) co_await g.hooks.openAbout();
  co_await g.hooks.showCredits();
}

}  // namespace bastiron
