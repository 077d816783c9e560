#include "core/Game.h"

#include <array>
#include <string>

namespace bastiron {

Game::Game(platform::WindowSystem& windowSystem) : ws(windowSystem), musicDevice(windowSystem.GetBackend()) {
  main.Build(ws);
  sprites.Load(ws.GetMedia());
  // A game controller's launcher buttons press the launcher keys in force.
  ws.launcherKeys = [this] {
    std::array<int, 3> keys{};
    const std::string* names[3] = {&state.KeyLeft, &state.KeyMiddle, &state.KeyRight};
    for (int i = 0; i < 3; ++i) keys[i] = names[i]->size() == 1 ? static_cast<unsigned char>((*names[i])[0]) : 0;
    return keys;
  };
}

Game::~Game() = default;

}  // namespace bastiron
