#include "world/FrameLoop.h"

#include <cstdio>
#include <string>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "world/Animations.h"
#include "world/Explosions.h"
#include "world/FireControl.h"
#include "world/Renderer.h"

namespace bastiron {

namespace {

constexpr const char* kPausedMarker = " --GAME PAUSED";
// The level clock's bar at its full width.
constexpr int kFullBarTwips = 14535;

// The level clock's text: one decimal.
std::string ClockText(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", seconds);
  return buf;
}

void StepLevelClock(Game& g, double now) {
  auto& s = g.state;
  auto& m = g.main;
  // The clock stops once its bar is empty; but where the bar's steps add up to more than
  // its full width (15 and 20 second levels) the bar empties while the clock still reads
  // a fraction of a second, so the clock also runs on until it reads 0.
  if (!TimeElapsed(static_cast<float>(now - s.ClockStart), s.ClockSteps * 100, 0)) return;
  if (s.BarWidth == 0 && s.LevelClock <= 0) return;
  s.ClockSteps += 1;
  const ClockReading next = ClockAfterTenth(s.LevelClock);
  s.LevelClock = next.seconds;
  m.LblTimeLeft->caption = next.text;
  const int bar = Round(kFullBarTwips - (s.LevelSeconds - Int(s.LevelClock)) * static_cast<double>(s.BarStep));
  s.BarWidth = s.LevelClock <= 0 || bar < 0 ? 0 : bar;
  m.ProTimeLeft->width = s.BarWidth;
  if (s.LevelClock <= 0) {
    g.state.Spawns.NewIcbm.SetEnabled(false, g.ws.GetTickCount());
    g.state.Spawns.Split.SetEnabled(false, g.ws.GetTickCount());
    g.state.Spawns.Bomber.SetEnabled(false, g.ws.GetTickCount());
  }
}

void StepFrameRate(Game& g, double now) {
  auto& s = g.state;
  s.FpsFrames += 1;
  if (TimeElapsed(static_cast<float>(now - s.FpsStart), 1000, 0)) {
    g.main.LblFPS->caption = "FPS: " + std::to_string(s.FpsFrames) + (s.FpsCapped ? " (Max)" : "");
    s.FpsFrames = 0;
    s.FpsStart = now;
    s.FpsCapped = false;
  }
}

void SetMenusForPlay(Game& g, bool enabled) {
  auto& m = g.main;
  for (auto* item : {m.MnuGame, m.MnuSetting1, m.MnuAbout1, m.MnuHelp1, m.MnuHelpTopics, m.MnuScore1})
    item->enabled = enabled;
  if (enabled)
    m.MnuConfig1->enabled = true;
  else
    m.MnuNew1->enabled = false;
}

}  // namespace

bool TimeElapsed(float now, float interval, float since) { return (now - since) >= interval; }

ClockReading ClockAfterTenth(double seconds) {
  const double left = seconds - 0.1;
  if (left < 0) return {0, "0"};
  const std::string text = ClockText(left);
  return {Val(text), text};
}

void WindLevelClock(Game& g) {
  auto& s = g.state;
  s.LevelClock = s.LevelSeconds;
  g.main.LblTimeLeft->caption = ClockText(s.LevelSeconds);
  s.BarWidth = kFullBarTwips;
  g.main.ProTimeLeft->width = kFullBarTwips;
  s.BarStep = Round(static_cast<double>(kFullBarTwips) / s.LevelSeconds);
}

void CutLevelClock(Game& g) {
  g.state.LevelClock = 0;
  g.main.LblTimeLeft->caption = "0";
}

double ScoreAsShown(double score) { return Val(NumText(score)); }

double ShowScore(Game& g) {
  g.main.LblScore->caption = NumText(g.state.Score);
  return ScoreAsShown(g.state.Score);
}

void ShowFrame(Game& g) {
  CountTheField(g.state);
  DrawFrame(g);
  AgeEntities(g.state);
}

platform::Sequence<bool> GameLoop(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  auto& ws = g.ws;
  s.LastFrameTick = ws.GetTickCount();
  while (s.GamePlay != PlayState::Sequence) {
    if (s.GamePlay == PlayState::PauseAsked) {
      PauseGame(g);
      // The game stands paused, the play set aside where it is, until Space takes it up again
      // (UnPauseGame, then Play).
      co_await g.play.SetAside();
      s.LastFrameTick = ws.GetTickCount();
      continue;
    }
    if (s.LevelNum < 3) s.Score = 0;  // the training missions score nothing
    const double shownScore = ShowScore(g);

    co_await ws.HandleEvents();

    const bool allClear = s.GamePlay == PlayState::AllClear;
    if (!s.AnyActive && allClear && shownScore == s.Score) co_return true;

    const double now = ws.GetTickCount();
    if (!TimeElapsed(static_cast<float>(now - s.LastFrameTick), s.FrameInterval, 0) || allClear) {
      s.FpsCapped = true;
      // Wait for the next frame (or input, or a timer) instead of spinning.
      const double next = allClear ? now + 50 : s.LastFrameTick + s.FrameInterval;
      co_await ws.WaitForEventsUntil(static_cast<std::uint32_t>(next));
      continue;
    }
    s.LastFrameTick = now;

    StepLevelClock(g, now);
    StepFrameRate(g, now);

    MoveSams(g);
    g.hooks.moveThreats();

    ChainReaction(g);

    ShowFrame(g);

    if (s.LevelClock == 0 && s.GamePlay == PlayState::Running && !s.AnyActive) {
      s.GamePlay = PlayState::AllClear;
      m.LblError->caption = "All Clear! SAMs Locked, UnArmed";
      m.TimerError->SetEnabled(true);
      g.LockMain(true);
    }
    if (g.afterFrame) g.afterFrame();
  }
  co_return false;
}

platform::Sequence<> PlayLevels(Game& g) {
  // (GCC 12 mistranslates a co_await in a loop's condition: the result goes into a variable.)
  for (;;) {
    const bool levelEnded = co_await GameLoop(g);
    if (!levelEnded) co_return;
    co_await g.hooks.endLevel();  // the tally and the next level's briefing and countdown, or the game's end
    if (g.state.GamePlay != PlayState::Running) co_return;
  }
}

platform::Sequence<> Play(Game& g) {
  if (g.play.Holds() && !g.play.IsSetAside()) co_return;  // the level counted in plays on in the running loop
  if (!g.play.Holds()) g.play.Hold(PlayLevels(g));
  co_await g.play.Run();
}

void PauseGame(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  g.state.Spawns.NewIcbm.SetEnabled(false, g.ws.GetTickCount());
  g.state.Spawns.Split.SetEnabled(false, g.ws.GetTickCount());
  g.state.Spawns.Bonus.SetEnabled(false, g.ws.GetTickCount());
  g.state.Spawns.Bomber.SetEnabled(false, g.ws.GetTickCount());
  SetMenusForPlay(g, true);
  UnclipCursor(g);
  if (s.GamePlay != PlayState::Sequence) {
    m.LblError->caption = "Game Paused";
    m.TimerError->SetEnabled(true);
    m.LblPauseHint->caption = "Press Space to Resume Game";
    g.ws.SetFocus(*m.PicMain);
  }
  // The marker shows once, however often the game is paused in a row.
  const std::string& caption = m.Main.caption;
  const std::string marker = kPausedMarker;
  if (caption.size() < marker.size() || caption.compare(caption.size() - marker.size(), marker.size(), marker) != 0)
    g.ws.SetCaption(m.Main, caption + marker);
  SetGameCursor(g, datafiles::DefaultCursor());
}

void UnPauseGame(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  g.ws.SetCaption(m.Main, kMainCaption);
  s.GamePlay = PlayState::Running;
  if (s.LevelClock > 0) {
    g.state.Spawns.NewIcbm.SetEnabled(true, g.ws.GetTickCount());
    if (g.state.Spawns.Split.Interval() != 0) g.state.Spawns.Split.SetEnabled(true, g.ws.GetTickCount());
    if (s.AircraftTypeMax != -1) g.state.Spawns.Bomber.SetEnabled(true, g.ws.GetTickCount());
  }
  if (s.CrateTypeMax != -1) g.state.Spawns.Bonus.SetEnabled(true, g.ws.GetTickCount());
  m.TimerError->SetEnabled(false);
  m.LblError->visible = false;
  SetMenusForPlay(g, false);
  ClipToFiringRange(g);
  if (s.LevelNum >= 0 && s.LevelNum <= 2)
    SetGameCursor(g, datafiles::NormalCursor());
  else if (s.LevelNum >= 3 && s.LevelNum <= 8)
    SetGameCursor(g, datafiles::AttackCursor());
  else if (s.LevelNum >= 9)
    SetGameCursor(g, datafiles::Attack2Cursor());
  m.LblPauseHint->caption = "Press Space to Pause Game";
  g.ws.SetFocus(*m.PicMain);
  // The frame-rate count starts afresh with play: frames of whatever ran before (the last
  // level's fast run to its end, a pause) never enter the first reading.
  s.FpsStart = g.ws.GetTickCount();
  s.FpsFrames = 0;
  s.FpsCapped = false;
}

void EndPlay(Game& g) { g.play.Drop(); }

void PlayFieldLostFocus(Game& g) {
  auto& s = g.state;
  if (s.GamePlay == PlayState::Running)
    s.GamePlay = PlayState::PauseAsked;
  else if (s.GamePlay == PlayState::PauseAsked)
    PauseGame(g);
}

void MainWindowLostFocus(Game& g) {
  // Pausing only makes sense around a level being played: while idle or during a
  // sequence there is no game to pause, and menus must stay as the sequence left them.
  PlayFieldLostFocus(g);
}

}  // namespace bastiron
