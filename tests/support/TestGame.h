#pragma once
// A fresh game on the headless back end, with the data folders of the build, assembled as the
// program assembles it. Every pass of the event pump and every sleep checks that the screen
// the player would see matches the game's state (see StaleScreenSink).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/Game.h"
#include "platform/Media.h"
#include "platform/WindowSystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Assembly.h"
#include "world/FrameLoop.h"

namespace bastiron::testing {

// Where a stale screen is reported: the test suite makes it a test failure
// (tests/support/StaleScreenFailure.cpp); other programs may set their own.
inline std::function<void(const std::string&)>& StaleScreenSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// Has the window system check, after every pass of the pump and every sleep, that the
// presented screen equals a fresh compose of the current state.
// BASTIRON_SCREEN_CHECK_EVERY=N checks every N-th pass only (the sanitizer run, where a fresh
// compose costs several times more).
inline void CheckScreens(platform::WindowSystem& ws) {
  ws.onStaleScreen = [](const std::string& report) {
    if (StaleScreenSink()) StaleScreenSink()(report);
  };
  if (const char* every = std::getenv("BASTIRON_SCREEN_CHECK_EVERY"))
    ws.staleCheckEvery = std::max(1, std::atoi(every));
}

// Play resumes as at the countdown's end or at Space, and goes on until the game pauses or ends.
inline void PlayOn(Game& g) {
  UnPauseGame(g);
  g.ws.RunToEnd(Play(g));
}

struct TestGame {
  explicit TestGame(std::string programFolder = BASTIRON_DATA_DIR)
      : TestGame(std::move(programFolder), platform::CreateMedia()) {}
  // On another media layer (the null media of a build without SDL).
  TestGame(std::string programFolder, std::unique_ptr<platform::Media> media)
      : ws(backend, std::move(media), std::move(programFolder)), game(ws) {
    backend.SetMedia(&ws.GetMedia());
    AssembleGame(game);
    CheckScreens(ws);
  }
  platform::HeadlessBackend backend;
  platform::WindowSystem ws;
  Game game;

  GameState& state() { return game.state; }
  MainWindow& main() { return game.main; }
};

}  // namespace bastiron::testing
