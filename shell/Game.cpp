#include "shell/Game.h"

#include "campaign/CampaignPanel.h"
#include "shell/Dialogs.h"
#include "shell/Startup.h"

namespace bastiron {

Game::Game(platform::WindowSystem& windowSystem)
    : ws(windowSystem), dialogs(std::make_unique<Dialogs>()), campaign(std::make_unique<CampaignPanel>()) {
  main.Build(ws);
  sprites.Load(ws.GetMedia());
  BuildCampaignControls(*this);
  BuildDialogs(*this);
  WireMainWindow(*this);
}

Game::~Game() = default;

}  // namespace bastiron
