// First stand-in: the campaign flow is being written.
#include "campaign/Campaign.h"

namespace bastiron {
void Briefings(Game&, int&) {}
void OpenScreen(Game&) {}
void CloseScreen(Game&) {}
void CountDown(Game&) {}
void EndSeq(Game&) {}
void ShowFarewell(Game&) {}
void BriefPanelKeyPress(Game&, int&) {}
void BriefPanelLostFocus(Game&) {}
}  // namespace bastiron
