// First stand-in: the briefing and tally controls are being written.
#include "campaign/CampaignPanel.h"

namespace bastiron {
void BuildCampaignControls(Game&) {}
}  // namespace bastiron
