#include "shell/Game.h"

#include "shell/Dialogs.h"
#include "shell/Startup.h"

namespace bastiron {

Game::Game(platform::WindowSystem& windowSystem) : ws(windowSystem), dialogs(std::make_unique<Dialogs>()) {
  main.Build(ws);
  sprites.Load(ws.GetMedia());
  WireMainWindow(*this);
}

Game::~Game() = default;

}  // namespace bastiron
