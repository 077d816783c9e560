// The status panel's slides between levels, the countdown before play, and the
// briefing panel's key and focus events.
#include "campaign/Campaign.h"
#include "campaign/CampaignPanel.h"
#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Sound.h"
#include "world/FireControl.h"
#include "world/FrameLoop.h"
#include "world/Renderer.h"

namespace bastiron {

using platform::PixelsToTwips;
using platform::Rgb;

namespace {

constexpr int kPanelStep = 60;

// Shows the countdown label at once.
void ShowNow(Game& g) { g.ws.Refresh(); }

}  // namespace

// One pass of a panel slide, awaited by both loops below after they move the panel. The sleep asks
// for 0 ms, so the step size sets the distance per pass but no fixed delay sets the pace.
platform::Sequence<> SlideStep(Game& g) {
  co_await g.ws.SleepFor(0);
  co_await g.ws.HandleEvents();
}

// Ends only when the play it leads to has ended, because it awaits CountDown and that awaits Play.
// The lock taken here is released in CountDown, just before play starts.
platform::Sequence<> OpenScreen(Game& g) {
  auto& m = g.main;
  g.LockMain(true);
  CaptureBackground(g);
  DrawBanks(g);
  co_await g.ws.HandleEvents();
  PinCursor(g);
  PlayEffect(g, datafiles::PanelDown());
  while (m.PicBottom->top < kPanelOpen) {
    m.PicBottom->top += kPanelStep;
    co_await SlideStep(g);
  }
  co_await CountDown(g);
}

platform::Sequence<> CloseScreen(Game& g) {
  auto& m = g.main;
  g.LockMain(true);
  PinCursor(g);
  PlayEffect(g, datafiles::PanelUp());
  // Stops at the first position at or above kPanelClosed, so the panel may end up to 59 twips past
  // it when the distance is no multiple of kPanelStep.
  while (m.PicBottom->top > kPanelClosed) {
    m.PicBottom->top -= kPanelStep;
    co_await SlideStep(g);
  }
  g.LockMain(false);
  UnclipCursor(g);
}

platform::Sequence<> CountDown(Game& g) {
  auto& s = g.state;
  auto& ws = g.ws;
  platform::Control& label = *g.main.LblStart;
  const platform::Color red = Rgb(255, 0, 0);

  PinCursor(g);
  label.top = PixelsToTwips(204);
  label.font.size = 24;
  label.foreColor = red;
  if (s.LevelNum < 3) {
    label.caption = "Incoming Drones In...";
    label.visible = true;
    ShowNow(g);
    co_await ws.SleepFor(1000);
  } else {
    PlayEffect(g, datafiles::RedAlert());
    label.caption = "RED ALERT! RED ALERT!";
    label.visible = true;
    ShowNow(g);
    co_await ws.SleepFor(1000);
    PlayEffect(g, datafiles::RedAlert());
    label.caption = "Incoming Enemy ICBM's In...";
    ShowNow(g);
    co_await ws.SleepFor(1000);
    PlayEffect(g, datafiles::RedAlert());
  }
  label.visible = false;
  label.font.size = 30;

  // 3, 2, 1: each a step higher on the field and 12 points larger, blinking to black.
  const int tops[3] = {200, 186, 172};
  for (int n = 3; n >= 1; --n) {
    // The index runs against n: 3 reads tops[0] = 200, 2 reads 186 and 1 reads 172.
    label.top = PixelsToTwips(tops[3 - n]);
    label.caption = std::to_string(n);
    label.foreColor = red;
    label.visible = true;
    ShowNow(g);
    co_await ws.SleepFor(300);
    label.foreColor = Rgb(0, 0, 0);
    ShowNow(g);
    co_await ws.SleepFor(150);
    // Growth starts from 30, so the digits show at 30, 42 and 54 points, and "GO!" inherits 66.
    label.font.size += 12;
  }

  label.top = PixelsToTwips(158);
  label.foreColor = red;
  label.caption = "GO!";
  co_await ws.HandleEvents();
  co_await ws.SleepFor(300);
  label.visible = false;

  s.GamePlay = PlayState::Running;
  // The clocks start after the last wait, so the countdown does not count as playing time. Both
  // take the same tick.
  s.ClockSteps = 1;
  s.ClockStart = ws.GetTickCount();
  s.FpsStart = s.ClockStart;
  g.LockMain(false);
  UnPauseGame(g);
  co_await Play(g);
}

void BriefPanelKeyPress(Game& g, int&) { g.state.BriefKeyHit = true; }

// Takes the focus back only while the main window is locked and a sequence runs; in other states
// the focus may leave the panel.
void BriefPanelLostFocus(Game& g) {
  if (g.state.MainLocked && g.state.GamePlay == PlayState::Sequence) g.ws.SetFocus(*g.main.PicBriefPanel);
}

}  // namespace bastiron
