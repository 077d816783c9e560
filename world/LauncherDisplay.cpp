/*
 * Turns a launcher's missile count into control visibility and captions, rebuilt in full from the
 * game state by ShowMissiles or moved on one step by ShowMissileTaken.
 */
#include "world/LauncherDisplay.h"

#include "core/Game.h"
#include "core/Numbers.h"

namespace bastiron {

LauncherControls Launcher(Game& g, int launcher) {
  auto& m = g.main;
  switch (launcher) {
    case 0: return {m.ImLeftMissiles, m.LblTimes[0], m.LblLeftCount, m.ImLeftWeapon};
    case 1: return {m.ImMiddleMissiles, m.LblTimes[1], m.LblMiddleCount, m.ImMiddleWeapon};
    default: return {m.ImRightMissiles, m.LblTimes[2], m.LblRightCount, m.ImRightWeapon};
  }
}

// Relies on the display already matching count + 1. At 10 the X and count give way to all ten
// icons; below that one icon goes dark, so a drop from 7 to 6 hides icons[6].
void ShowMissileTaken(Game& g, int launcher, int count) {
  LauncherControls c = Launcher(g, launcher);
  if (count == 10) {
    c.x->visible = false;
    c.count->visible = false;
    for (auto* icon : c.icons) icon->visible = true;
  }
  if (count >= 11) c.count->caption = NumText(count);
  if (count >= 0 && count <= 9) c.icons[count]->visible = false;
}

void ShowMissiles(Game& g, int launcher) {
  const int count = g.state.Missiles(launcher);
  LauncherControls c = Launcher(g, launcher);
  const bool many = count > 10;
  for (int i = 0; i < 10; ++i) c.icons[i]->visible = many ? i == 0 : i < count;
  c.x->visible = many;
  c.count->visible = many;
  if (many) c.count->caption = NumText(count);
}

}  // namespace bastiron
