// What reaches the ground: a point in the ground band destroys the first launcher site
// or city it lies on. And the blinking message line under the play field.
#include "threats/GroundImpacts.h"

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Sound.h"
#include "world/FrameLoop.h"
#include "world/LauncherDisplay.h"

namespace bastiron {

namespace {

// Launchers that take over the selection when one is destroyed, in order of preference.
constexpr int kNextChoice[3][2] = {{1, 2}, {0, 2}, {0, 1}};

// With no city and no site left, the level clock is cut so the level can end.
void AllGoneCheck(Game& g) {
  auto& s = g.state;
  if (s.CityCount == 0 && s.SiteLost(0) && s.SiteLost(1) && s.SiteLost(2)) {
    CutLevelClock(g);
    s.FrameInterval = 1;
  }
}

void DestroyCity(Game& g, int i) {
  auto& s = g.state;
  Entity& city = s.Cities[i];
  s.CityCount -= 1;
  city.Ruin();
  city.Active = false;
  Entity& fire = s.Entities[EntityKind::CityFire][i];
  fire.Active = true;
  fire.X = city.X + 4;
  fire.Y = city.Y - 12;
  PlayEffectAt(g, datafiles::StructureExplosion(), city.X + city.W / 2);
}

void DestroySite(Game& g, int site) {
  auto& s = g.state;
  s.Missiles(site) = -1;
  s.Site(site)[s.SiteStyle].Active = false;
  s.Entities[EntityKind::SiteBlast][site].Active = true;
  LauncherControls c = Launcher(g, site);
  for (auto* icon : c.icons) icon->visible = false;
  c.x->visible = false;
  c.count->visible = false;
  c.weapon->picture = nullptr;
  s.WeaponOf(site) = Weapon::Single;
  s.ShotLauncher = -1;
  for (int choice : kNextChoice[site])
    if (s.Missiles(choice) != -1) {
      s.ShotLauncher = choice;
      break;
    }
  const Entity& ruin = s.Site(site)[s.SiteStyle];
  PlayEffectAt(g, datafiles::StructureExplosion(), ruin.X + ruin.W / 2);
}

}  // namespace

int HitGround(Game& g, int x, int y) {
  auto& s = g.state;
  for (int site = 0; site < 3; ++site) {
    const Entity& rec = s.Site(site)[s.SiteStyle];
    if (s.Missiles(site) != -1 && x >= rec.X && x <= rec.X + rec.W) {
      DestroySite(g, site);
      AllGoneCheck(g);
      return -1;
    }
  }
  for (int i = 0; i < kCities; ++i) {
    const Entity& city = s.Cities[i];
    if (!city.Ruined() && x >= city.X && x <= city.X + city.W && y >= city.Y) {
      // The all-gone check waits for the next ground test that destroys nothing.
      DestroyCity(g, i);
      return -1;
    }
  }
  AllGoneCheck(g);
  return 0;
}

void TimerError_Timer(Game& g) {
  auto& s = g.state;
  auto& timer = *g.main.TimerError;
  auto& line = *g.main.LblError;
  // Lit for 300 ms, dark for 100 (the first turn after the timer is made goes dark).
  s.MessageLineDark = !s.MessageLineDark;
  timer.SetInterval(s.MessageLineDark ? 100 : 300);
  line.visible = !s.MessageLineDark;
  s.BlinkCount += 1;
  if (s.GamePlay == PlayState::PauseAsked || s.GamePlay == PlayState::AllClear) {
    s.BlinkCount = 0;  // blinks for as long as the pause or the all-clear lasts
  } else if (s.BlinkCount > 6) {
    timer.SetEnabled(false);
    line.visible = false;
    s.BlinkCount = 0;
  }
}

}  // namespace bastiron
