#pragma once
// The controls of the briefing panel and the tally console, and the campaign's own state.
#include "shell/platform/Controls.h"

namespace bastiron {

class Game;

struct CampaignPanel {
  platform::Control* LblAnyKey = nullptr;
  platform::Control* LblMissionNum = nullptr;
  platform::Control* LblDescrip = nullptr;
};

// Creates the briefing panel's and the tally console's controls inside the status panel.
void BuildCampaignControls(Game& g);

}  // namespace bastiron
