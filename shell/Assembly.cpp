#include "shell/Assembly.h"

#include <memory>

#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/Game.h"
#include "core/Music.h"
#include "shell/Dialogs.h"
#include "shell/Menus.h"
#include "shell/Startup.h"
#include "threats/Aircraft.h"
#include "threats/Crates.h"
#include "threats/EnemyMissiles.h"
#include "threats/GroundImpacts.h"
#include "threats/Spawns.h"
#include "world/FireControl.h"
#include "world/FrameLoop.h"

namespace bastiron {

namespace {

// Builds every dialog's controls and connects their events.
void BuildDialogs(Game& g) {
  BuildFrmSplash(g);
  BuildFrmNew(g);
  BuildFrmConfig(g);
  BuildFrmHelp(g);
  BuildFrmAbout(g);

  // Every dialog gives the main window back when it closes, however it is closed. The
  // high-score board is built by the campaign; its own unload step runs first.
  Dialogs& d = *g.dialogs;
  for (platform::Form* form : {&d.FrmNew, &d.FrmConfig, &g.campaign->FrmScore, &d.FrmHelp, &d.FrmAbout}) {
    auto own = form->onUnload;
    form->onUnload = [&g, own, form](bool& cancel) {
      if (own) own(cancel);
      if (!cancel) ReturnToMain(g, *form);
    };
  }
}

// Connects the main window's events, menus and timers to the game's handlers.
void WireMainWindow(Game& g) {
  auto& m = g.main;
  m.PicMain->onKeyDown = [&g](int& key, int shift) { PlayFieldKeyDown(g, key, shift); };
  m.PicMain->onMouseDown = [&g](int button, int shift, int x, int y) { PlayFieldMouseDown(g, button, shift, x, y); };
  m.PicMain->onTouchDown = [&g](int finger, int x, int y) { PlayFieldTouchDown(g, finger, x, y); };
  m.PicMain->onLostFocus = [&g] { PlayFieldLostFocus(g); };
  m.Main.onLostFocus = [&g] { MainWindowLostFocus(g); };
  m.PicBriefPanel->onKeyPress = [&g](int& character) { BriefPanelKeyPress(g, character); };
  m.PicBriefPanel->onLostFocus = [&g] { BriefPanelLostFocus(g); };
  m.TimerMusic->onTimer = [&g] { TimerMusic_Timer(g); };
  m.TimerError->onTimer = [&g] { TimerError_Timer(g); };
  m.TimerSpawns->dueAt = [&g] { return g.state.Spawns.NextDue(); };
  m.TimerSpawns->onTimer = [&g] { FireDueSpawns(g); };
  AttachMenus(g);
  g.ws.attentionArea = [&g] { return AttentionArea(g); };
  // Closing the game's window (from the desktop) is the Exit command.
  g.ws.onQuit = [&g] { g.ws.Start(MnuExit1_Click(g)); };
}

// Lends the lower floors what they call upwards: the frame loop moves the threats and ends a
// level through these, the campaign's farewell shows the credits.
void SetPlayHooks(Game& g) {
  g.hooks.moveThreats = [&g] {
    MoveEnemyMissiles(g);
    MoveBombs(g);
    MoveAircraft(g);
    UpdateCrates(g);
  };
  g.hooks.endLevel = [&g] { return EndSeq(g); };
  g.hooks.showCredits = [&g] { return FrmAbout_CmdCredit_Click(g); };
  g.hooks.openAbout = [&g] { return MnuAbout1_Click(g); };
}

}  // namespace

void AssembleGame(Game& g) {
  g.campaign = std::make_shared<CampaignPanel>();
  g.dialogs = std::make_shared<Dialogs>();
  BuildCampaignControls(g);
  BuildDialogs(g);
  WireMainWindow(g);
  SetPlayHooks(g);
}

}  // namespace bastiron
