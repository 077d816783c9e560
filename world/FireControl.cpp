// First stand-in: the fire control is being written.
#include "world/FireControl.h"

namespace bastiron {
void PlayFieldKeyDown(Game&, int&, int) {}
void PlayFieldMouseDown(Game&, int, int, int, int) {}
void FireAt(Game&) {}
void LaunchSam(Game&) {}
void PlaceSamAtSite(Game&) {}
void AimSam(Game&, int&, int&, int&, int&, float&) {}
void SetSamFrame(Game&, int, int, int) {}
void MoveSams(Game&) {}
void ShowMissiles(Game&, int) {}
void SetGameCursor(Game&, const std::string&) {}
void UnclipCursor(Game&) {}
void ClipToFiringRange(Game&) {}
void PinCursor(Game&) {}
}  // namespace bastiron
