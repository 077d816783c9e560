// Supply crates hang in the sky for a short while, one at a time. A blast over a
// crate's centre collects it: points, a skull that costs points, missiles for the
// launcher that fired last (or all three), or a weapon upgrade for that launcher.
#include "threats/Crates.h"

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/PlayField.h"
#include "core/Sound.h"
#include "world/Explosions.h"
#include "world/LauncherDisplay.h"

namespace bastiron {

namespace {

// Gives launcher `ShotLauncher` a weapon upgrade and shows its picture beside the launcher.
void Upgrade(Game& g, Weapon weapon, const std::filesystem::path& picture) {
  auto& s = g.state;
  if (s.ShotLauncher < 0 || s.ShotLauncher > 2) return;
  s.WeaponOf(s.ShotLauncher) = weapon;
  platform::Control* const weaponPicture[3] = {g.main.ImLeftWeapon, g.main.ImMiddleWeapon, g.main.ImRightWeapon};
  // A missing picture leaves the place empty; the upgrade itself still counts.
  weaponPicture[s.ShotLauncher]->picture = g.ws.GetMedia().LoadPicture(g.ws.DataPath(picture));
}

void ApplyCrate(Game& g, int type) {
  auto& s = g.state;
  switch (type) {
    case 0: s.AddScore(100); break;
    case 1: s.AddScore(200); break;
    case 2: AddMissiles(g, s.ShotLauncher, 5); break;
    case 3: s.AddScore(-1000); break;
    case 4: AddMissiles(g, s.ShotLauncher, 10); break;
    case 5: Upgrade(g, Weapon::Instant, datafiles::InstantWeaponPicture()); break;
    case 6:
      AddMissiles(g, 0, 5);
      AddMissiles(g, 1, 5);
      AddMissiles(g, 2, 5);
      break;
    case 7: Upgrade(g, Weapon::Double, datafiles::DoubleWeaponPicture()); break;
    case 8: s.AddScore(500); break;
    case 9: Upgrade(g, Weapon::Triple, datafiles::TripleWeaponPicture()); break;
    default: break;
  }
}

}  // namespace

void TimerBonus_Timer(Game& g) {
  auto& s = g.state;
  if (s.Entities[EntityKind::Crate][s.CrateType].Active || s.CrateTypeMax == -1) return;
  s.CrateType = Round((s.CrateTypeMax - s.CrateTypeMin) * static_cast<double>(g.random.Next()) + s.CrateTypeMin);
  Entity& crate = s.Entities[EntityKind::Crate][s.CrateType];
  crate.LastFrame = s.CrateLife;
  crate.Ticks = 0;
  crate.Active = true;
  crate.X = Round((kFieldWidth - 100) * static_cast<double>(g.random.Next()) + 50);
  // Heard where it appears (the sound asks the window system nothing the rolls above depend on).
  PlayEffectAt(g, datafiles::CrateAppears(), crate.X + crate.W / 2);
  crate.Y = Round(320 * static_cast<double>(g.random.Next()) + 50);
  g.state.Spawns.Bonus.SetEnabled(false, g.ws.GetTickCount());
}

void UpdateCrates(Game& g) {
  auto& s = g.state;
  Entity& crate = s.Entities[EntityKind::Crate][s.CrateType];
  if (!crate.Active) return;
  if (crate.Ticks > crate.LastFrame) {
    crate.Ticks = 0;  // its life is over
  } else {
    const int cx = crate.X + crate.W / 2;
    const int cy = crate.Y + crate.H / 2;
    if (!InExplosion(g, cx, cy)) return;
    Entity& blast = s.Entities[EntityKind::CrateBlast][0];
    blast.Active = true;
    blast.X = Round(cx - blast.W / 2.0);
    blast.Y = Round(cy - blast.H / 2.0);
    crate.Active = false;
    ApplyCrate(g, s.CrateType);
  }
  crate.Active = false;
  g.state.Spawns.Bonus.SetEnabled(true, g.ws.GetTickCount());
}

void AddMissiles(Game& g, int launcher, int count) {
  if (launcher < 0 || launcher > 2) return;
  int& missiles = g.state.Missiles(launcher);
  if (missiles < 0) return;  // the site is destroyed
  missiles += count;
  ShowMissiles(g, launcher);
}

}  // namespace bastiron
