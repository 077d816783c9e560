#include "shell/Startup.h"

#include "campaign/Campaign.h"
#include "shell/Game.h"
#include "shell/Music.h"
#include "threats/Aircraft.h"
#include "threats/Crates.h"
#include "threats/EnemyMissiles.h"
#include "threats/GroundImpacts.h"
#include "world/FireControl.h"
#include "world/FrameLoop.h"

namespace bastiron {

void WireMainWindow(Game& g) {
  auto& m = g.main;
  m.PicMain->onKeyDown = [&g](int& key, int shift) { PlayFieldKeyDown(g, key, shift); };
  m.PicMain->onMouseDown = [&g](int button, int shift, int x, int y) { PlayFieldMouseDown(g, button, shift, x, y); };
  m.PicMain->onLostFocus = [&g] { PlayFieldLostFocus(g); };
  m.Main.onLostFocus = [&g] { MainWindowLostFocus(g); };
  m.PicRemainCM->onKeyPress = [&g](int& character) { BriefPanelKeyPress(g, character); };
  m.PicRemainCM->onLostFocus = [&g] { BriefPanelLostFocus(g); };
  m.TimerMusic->onTimer = [&g] { TimerMusic_Timer(g); };
  m.TimerError->onTimer = [&g] { TimerError_Timer(g); };
  m.TimerNewEM->onTimer = [&g] { TimerNewEM_Timer(g); };
  m.TimerSplit->onTimer = [&g] { TimerSplit_Timer(g); };
  m.TimerBomber->onTimer = [&g] { TimerBomber_Timer(g); };
  m.TimerBonus->onTimer = [&g] { TimerBonus_Timer(g); };
}

void MainLoad(Game& g) {
  g.state.LevelSeconds = 60;
  g.ws.Show(g.main.Main);
}

void MainUnload(Game& g) { StopMusic(g); }

}  // namespace bastiron
