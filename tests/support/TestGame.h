#pragma once
// A fresh game on the headless back end, with the data folders of the build, assembled as the
// program assembles it.
#include <memory>
#include <string>

#include "shell/Assembly.h"
#include "shell/Game.h"
#include "shell/platform/Media.h"
#include "shell/platform/WindowSystem.h"
#include "shell/platform/headless/HeadlessBackend.h"

namespace bastiron::testing {

struct TestGame {
  explicit TestGame(std::string programFolder = BASTIRON_DATA_DIR) : TestGame(std::move(programFolder), platform::CreateMedia()) {}
  // On another media layer (the null media of a build without SDL).
  TestGame(std::string programFolder, std::unique_ptr<platform::Media> media)
      : ws(backend, std::move(media), std::move(programFolder)), game(ws) {
    backend.SetMedia(&ws.GetMedia());
    AssembleGame(game);
  }
  platform::HeadlessBackend backend;
  platform::WindowSystem ws;
  Game game;

  GameState& state() { return game.state; }
  MainWindow& main() { return game.main; }
};

}  // namespace bastiron::testing
