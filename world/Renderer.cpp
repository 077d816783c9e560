#include "world/Renderer.h"

#include "core/ColourVision.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "world/NewLook.h"
#include "world/TrailLook.h"

namespace bastiron {

namespace {

using platform::BitBlt;
using platform::Rop;
using platform::Surface;

// Draws one frame of an entity: its mask with AND, then its picture with OR.
void DrawSprite(Surface& dst, const Entity& e, const Surface& sheet, int frame) {
  if (frame < 0 || frame >= kMaxFrames) return;
  platform::SpriteBlt(dst, e.X, e.Y, e.W, e.H, sheet, e.MaskX[frame], e.MaskY[frame], e.PicX[frame], e.PicY[frame]);
}

platform::Color FromColorLong(long c) {
  return platform::Rgb(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255), static_cast<int>((c >> 16) & 255));
}

void DrawSitesAndCities(Game& g) {
  const GameState& s = g.state;
  auto& sp = g.sprites;
  const int style = s.SiteStyle == 1 ? 1 : 0;
  const Surface* banks[3] = {&sp.GifLMBank[style], &sp.GifMMBank[style], &sp.GifRMBank[style]};
  for (int i = 0; i < 3; ++i) {
    const Entity& site = s.Site(i)[style];
    if (site.Active) DrawSprite(sp.WorkScr, site, *banks[i], 0);
  }
  for (const Entity& city : s.Cities)
    if (city.Active) DrawSprite(sp.WorkScr, city, sp.Sprite[8], city.CityPicture());
}

// The work screen becomes the field's picture. The two exchange their pixels rather than copy
// them (every frame starts the work screen afresh from the clean one), and the field keeps
// where the new frame differs from the last, so only that part of the screen is redrawn.
void ShowWorkScreen(Game& g) { g.PicMain().canvas.TakeFrame(g.sprites.WorkScr); }

}  // namespace

void DrawFrame(Game& g) {
  const GameState& s = g.state;
  auto& sp = g.sprites;
  Surface& work = sp.WorkScr;

  work.RestoreFrom(sp.CleanScreen);  // only where the frame before last drew
  if (!g.look.classic) newlook::DrawRuins(work, s);

  // Enemy missiles: a line from the launch point to the head, and a red cross on the head.
  const platform::Color trail = FromColorLong(s.TrailColor);
  const platform::Color red = platform::Rgb(255, 0, 0);
  for (const Entity& e : s.Entities[EntityKind::Icbm]) {
    if (!e.Active) continue;
    if (!g.look.classic) {
      newlook::DrawTrail(work, e.X, e.Y, e.HeadX(), e.HeadY(), trail);
      continue;
    }
    work.Line(e.X, e.Y, e.HeadX(), e.HeadY(), trail);
    work.SetPixel(e.HeadX(), e.HeadY(), red);
    work.SetPixel(e.HeadX() - 1, e.HeadY(), red);
    work.SetPixel(e.HeadX() + 1, e.HeadY(), red);
    work.SetPixel(e.HeadX(), e.HeadY() - 1, red);
    work.SetPixel(e.HeadX(), e.HeadY() + 1, red);
  }

  // Sprites row by row of the table, each kind with its sheet of the same number.
  for (EntityKind kind : kEntityKinds) {
    if (kind == EntityKind::Icbm) continue;
    for (int slot = 0; slot < SlotCount(kind); ++slot) {
      const Entity& e = s.Entities[kind][slot];
      if (!e.Active) continue;
      const Surface* sheet = &sp.Sprite[Index(kind)];
      if (kind == EntityKind::Crate && !g.look.classic) sheet = &sp.CrateLook;
      int frame = e.Frame;
      if (kind == EntityKind::Aircraft) {
        const auto& pictures = g.look.classic ? sp.BomberS : sp.BomberLook;
        const int item = 2 * slot + (e.MoverFacing() == Facing::Left ? 1 : 0);
        sheet = item >= 0 && item < static_cast<int>(pictures.size()) ? &pictures[item] : nullptr;
        frame = 0;
      }
      if (sheet && g.look.classic) DrawSprite(work, e, *sheet, frame);
      if (sheet && !g.look.classic) newlook::DrawEntity(work, kind, slot, e, *sheet, frame);
      if (kind == EntityKind::Aircraft) break;  // only the first aircraft is drawn (there is never more than one)
    }
  }

  // Aim markers: where each missile in flight will burst. Colour-blind friendly, in the marker
  // colour that stands furthest from the level's trails for every player.
  const bool friendlyMarker = g.look.colourBlind && !sp.FriendlyTargets.Empty();
  const int markerCell = friendlyMarker ? 32 * FriendlyMarkerFor(FromColorLong(s.TrailColor)) : 0;
  const platform::Surface& markers = friendlyMarker ? sp.FriendlyTargets : sp.Target;
  for (int slot = 0; slot < SlotCount(EntityKind::Sam); ++slot) {
    const Entity& e = s.Entities[EntityKind::Sam][slot];
    if (!e.Active) continue;
    platform::SpriteBlt(work, e.TargetX - 15, e.TargetY - 15, 32, 32, markers, markerCell, 32, markerCell, 0);
  }

  DrawSitesAndCities(g);
  ShowWorkScreen(g);
}

void CaptureBackground(Game& g) {
  auto& sp = g.sprites;
  const Surface& field = g.PicMain().canvas;
  sp.CleanScreen.Resize(field.Width(), field.Height());
  sp.WorkScr.Resize(field.Width(), field.Height());
  BitBlt(sp.CleanScreen, 0, 0, field.Width(), field.Height(), field, 0, 0, Rop::Copy);
  BitBlt(sp.WorkScr, 0, 0, field.Width(), field.Height(), field, 0, 0, Rop::Copy);
}

void DrawBanks(Game& g) {
  if (!g.look.classic) newlook::DrawRuins(g.sprites.WorkScr, g.state);
  DrawSitesAndCities(g);
  ShowWorkScreen(g);
}

}  // namespace bastiron
