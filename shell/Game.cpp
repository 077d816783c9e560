#include "shell/Game.h"

// The dialogs and the campaign's panel are owned here; they are built by the assembly.
#include "campaign/CampaignPanel.h"
#include "shell/Dialogs.h"

namespace bastiron {

Game::Game(platform::WindowSystem& windowSystem)
    : ws(windowSystem), dialogs(std::make_unique<Dialogs>()), campaign(std::make_unique<CampaignPanel>()) {
  main.Build(ws);
  sprites.Load(ws.GetMedia());
}

Game::~Game() = default;

}  // namespace bastiron
