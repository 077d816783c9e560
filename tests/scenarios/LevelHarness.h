#pragma once
// Helpers for tests that play: a field set up as at the start of a level (sites
// standing, launchers loaded, cities standing) and a runner for frames of the real loop.
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "core/DataFiles.h"
#include "core/Game.h"
#include "tests/scenarios/Gunner.h"
#include "tests/support/TestGame.h"
#include "threats/LevelTable.h"
#include "world/FrameLoop.h"
#include "world/Renderer.h"

namespace bastiron::testing {

// A play field ready for shooting without a level set-up: entities reset, every site
// and city standing, each launcher holding `missiles`, keys A, S, D, mouse and keys.
inline void ArmField(TestGame& t, int missiles = 10) {
  GameState& s = t.state();
  ResetSprites(t.game);
  s.SiteStyle = 0;
  for (int i = 0; i < 3; ++i) {
    s.Missiles(i) = missiles;
    s.WeaponOf(i) = Weapon::Single;
    s.Site(i)[0].Active = true;
  }
  for (int i = 0; i < kCities; ++i) {
    s.Cities[i].Active = true;
    s.Cities[i].Frame = i;
  }
  s.CityCount = 8;
  s.KeyLeft = "A";
  s.KeyMiddle = "S";
  s.KeyRight = "D";
  s.ControlMode = ControlMode::Option::KeysAndMouse;
  s.GamePlay = PlayState::Running;
  s.FrameInterval = 50;
  s.ShotLauncher = 0;
}

// The screen as a level opens it: the play field shows a plain backdrop, captured as
// the clean background, and the main window is shown and enabled.
inline void OpenField(TestGame& t) {
  auto& field = t.game.PicMain().canvas;
  field.Resize(969, 505, platform::Rgb(0, 0, 40));
  field.Fill(platform::Rgb(0, 0, 40));
  CaptureBackground(t.game);
  t.ws.Show(t.main().Main);
  t.main().Main.enabled = true;
}

// Plays through the real frame loop until `stop` answers true after a frame (checked
// after every frame, with the frame's number from 1) or the level reaches all clear.
// Returns the number of frames run.
inline int PlayUntil(TestGame& t, const std::function<bool(int frame)>& stop) {
  GameState& s = t.state();
  int frames = 0;
  auto previous = t.game.afterFrame;
  t.game.afterFrame = [&] {
    ++frames;
    if (stop(frames) || s.GamePlay == PlayState::AllClear) s.GamePlay = PlayState::Sequence;
  };
  s.ClockSteps = 1;
  s.ClockStart = s.FpsStart = t.ws.GetTickCount();
  PlayOn(t.game);
  t.game.afterFrame = previous;
  return frames;
}

// The effects asked for since the log was last cleared (played or dropped), as paths
// relative to the program folder, lower case.
inline std::string EffectsAsked(TestGame& t) {
  std::string all;
  for (const auto& e : t.backend.SoundLog()) {
    std::string p = e.path.substr(std::min(e.path.size(), t.ws.ProgramFolder().size()));
    for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    all += p + " ";
  }
  return all;
}

// Plays a mission (from 1) to its all clear on "Bring it on!" with the scripted gunner on the
// launcher keys, the sound log cleared as the level starts.
inline void PlayMissionWithGunner(TestGame& t, int mission) {
  GameState& s = t.state();
  s.BaseFrameInterval = 50;  // "Bring it on!": 20 frames a second
  s.ControlMode = ControlMode::Option::KeysAndMouse;
  s.KeyLeft = "A";
  s.KeyMiddle = "S";
  s.KeyRight = "D";
  s.Score = 0;
  s.LevelNum = 0;
  StartGameVar(t.game);
  s.LevelNum = mission - 1;
  StartGameVar(t.game);
  OpenField(t);
  t.backend.quitAfterTick = 10 * 60 * 1000;
  t.backend.ClearSoundLog();
  Gunner gunner(t);
  PlayUntil(t, [&](int frame) {
    gunner.AfterFrame(frame);
    return frame > 90000;
  });
}

// A fresh game set up for mission `mission` (1 to 21) as a campaign reaches it (the first
// mission's set-up, then the mission's own), the main window shown and the mission's sky in
// the play field, ready for the level's opening (OpenScreen) or CaptureBackground.
inline void SetUpMission(TestGame& t, int mission, int frameInterval = 50) {
  GameState& s = t.state();
  s.BaseFrameInterval = frameInterval;
  s.LevelNum = 0;
  StartGameVar(t.game);
  if (mission > 1) {
    s.LevelNum = mission - 1;
    StartGameVar(t.game);
  }
  t.ws.Show(t.main().Main);
  auto& field = t.game.PicMain();
  if (auto sky = t.ws.GetMedia().LoadPicture(t.ws.DataPath(datafiles::Backdrop(mission)))) {
    field.canvas.Fill(field.backColor);
    platform::BlendBlit(field.canvas, 0, 0, *sky, 0, 0, sky->Width(), sky->Height());
  }
  t.backend.quitAfterTick = t.ws.GetTickCount() + 30 * 60 * 1000;
}

inline int RunFrames(TestGame& t, int n) {
  return PlayUntil(t, [n](int frame) { return frame >= n; });
}

}  // namespace bastiron::testing
