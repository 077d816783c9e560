#pragma once
// The missile display of each launcher under the play field: ten icons while it holds
// ten or fewer missiles, one icon with "X" and the count above ten; and its weapon picture.
#include <array>

#include "platform/Controls.h"

namespace bastiron {

class Game;

struct LauncherControls {
  std::array<platform::Control*, 10>& icons;  // ImLeftMissiles, ImMiddleMissiles or ImRightMissiles
  platform::Control* x;                       // LblTimes[launcher]
  platform::Control* count;                   // LblLeftCount, LblMiddleCount or LblRightCount
  platform::Control* weapon;                  // ImLeftWeapon, ImMiddleWeapon or ImRightWeapon
};

// The controls of launcher 0 (left), 1 (middle) or 2 (right).
LauncherControls Launcher(Game& g, int launcher);

// Shows the launcher's missile count (ten icons, or one icon, "X" and the count).
void ShowMissiles(Game& g, int launcher);
// The display step after the launcher's count has dropped by one to `count`.
void ShowMissileTaken(Game& g, int launcher, int count);

}  // namespace bastiron
