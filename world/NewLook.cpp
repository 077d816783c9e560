#include "world/NewLook.h"

#include "core/Numbers.h"
#include "world/BlastLook.h"
#include "world/OutlineLook.h"

namespace bastiron::newlook {

namespace {
// Each crate glows in its family's colour, as its picture is painted: points in bronze, silver
// and gold, missiles in green, the skull in red, the launchers' weapons in blue.
platform::Color CrateGlow(int type) {
  switch (type) {
    case 0: return platform::Rgb(255, 176, 110);
    case 1: return platform::Rgb(214, 226, 255);
    case 8: return platform::Rgb(255, 214, 90);
    case 2:
    case 4:
    case 6: return platform::Rgb(130, 255, 120);
    case 3: return platform::Rgb(255, 72, 48);
    default: return platform::Rgb(100, 178, 255);
  }
}
}  // namespace

void DrawEntity(platform::Surface& dst, EntityKind kind, int slot, const Entity& e, const platform::Surface& sheet,
                int frame) {
  if (frame < 0 || frame >= kMaxFrames) return;
  switch (kind) {
    case EntityKind::SamBlast: DrawBlast(dst, e.X + e.W / 2, e.Y + e.H / 2, frame); return;
    case EntityKind::BombBlast:  // a bomb shot down burns as the player's explosions do, in its own frames
      DrawBlast(dst, e.X + e.W / 2, e.Y + e.H / 2, frame * kBlastFrames / (e.LastFrame + 1));
      return;
    case EntityKind::CityFire: DrawCityFire(dst, e.X + e.W / 2, e.Y + e.H, frame, e.LastFrame + 1); return;
    case EntityKind::SiteBlast: DrawSiteFire(dst, e.X + e.W / 2, e.Y + e.H - 2, frame, e.LastFrame + 1); return;
    case EntityKind::Crate: DrawCrateGlow(dst, e.X, e.Y, e.W, e.H, e.Ticks, CrateGlow(slot)); [[fallthrough]];
    case EntityKind::Sam:
    case EntityKind::Aircraft:
    case EntityKind::Bomb:
      DrawOutlinedSprite(dst, e.X, e.Y, e.W, e.H, sheet, e.MaskX[frame], e.MaskY[frame], e.PicX[frame], e.PicY[frame]);
      return;
    default:
      platform::SpriteBlt(dst, e.X, e.Y, e.W, e.H, sheet, e.MaskX[frame], e.MaskY[frame], e.PicX[frame], e.PicY[frame]);
      return;
  }
}

void DrawRuins(platform::Surface& dst, const GameState& s) {
  for (int c = 0; c < kCities; ++c) {
    const Entity& city = s.Cities[c];
    if (city.Active) continue;
    DrawRubble(dst, city.X + city.W / 2, city.Y + city.H, false, c);
  }
  const int style = s.SiteStyle == 1 ? 1 : 0;
  for (int i = 0; i < 3; ++i) {
    const Entity& site = s.Site(i)[style];
    if (site.Active) continue;
    DrawRubble(dst, site.X + site.W / 2, site.Y + site.H, true, i);
  }
}

}  // namespace bastiron::newlook
