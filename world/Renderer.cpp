#include "world/Renderer.h"

#include "core/Game.h"
#include "core/Numbers.h"
#include "world/NewLook.h"
#include "world/TrailLook.h"

namespace bastiron {

namespace {

using platform::BitBlt;
using platform::Rop;
using platform::Surface;

// Last slot the renderer scans in each row of the entity table (rows 8 to 10 are never started).
constexpr int kLastSlot[kKinds] = {19, 12, 19, 29, 0, 0, 9, -1, 7, 2, 2, 7, 2, 0, 19, 0};

// Draws one frame of an entity: its mask with AND, then its picture with OR.
void DrawSprite(Surface& dst, const Entity& e, const Surface& sheet, int frame) {
  if (frame < 0 || frame >= kMaxFrames) return;
  platform::SpriteBlt(dst, e.X, e.Y, e.W, e.H, sheet, e.MaskX[frame], e.MaskY[frame], e.PicX[frame], e.PicY[frame]);
}

platform::Color FromColorLong(long c) {
  return platform::Rgb(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255), static_cast<int>((c >> 16) & 255));
}

void DrawSitesAndCities(Game& g) {
  auto& s = g.state;
  auto& sp = g.sprites;
  if (!g.look.classic) newlook::DrawRuins(sp.WorkScr, s);
  const int style = s.SiteStyle == 1 ? 1 : 0;
  const Surface* banks[3] = {&sp.GifLMBank[style], &sp.GifMMBank[style], &sp.GifRMBank[style]};
  for (int i = 0; i < 3; ++i) {
    const Entity& site = s.Site(i)[style];
    if (site.Active) DrawSprite(sp.WorkScr, site, *banks[i], 0);
  }
  for (const Entity& city : s.Cities)
    if (city.Active) DrawSprite(sp.WorkScr, city, sp.Sprite[8], city.Frame);
}

// The work screen becomes the field's picture. The two exchange their pixels rather than copy
// them (every frame starts the work screen afresh from the clean one), and the field keeps
// where the new frame differs from the last, so only that part of the screen is redrawn.
void ShowWorkScreen(Game& g) { g.PicMain().canvas.TakeFrame(g.sprites.WorkScr); }

}  // namespace

void DrawFrame(Game& g) {
  auto& s = g.state;
  auto& sp = g.sprites;
  Surface& work = sp.WorkScr;

  work.RestoreFrom(sp.CleanScreen);  // only where the frame before last drew
  s.IcbmCount = 0;
  s.AnyActive = false;

  // Enemy missiles: a line from the launch point to the head, and a red cross on the head.
  const platform::Color trail = FromColorLong(s.TrailColor);
  const platform::Color red = platform::Rgb(255, 0, 0);
  for (const Entity& e : s.Entities[EntityKind::Icbm]) {
    if (!e.Active) continue;
    s.IcbmCount += 1;
    s.AnyActive = true;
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
  for (int row = 0; row < kKinds; ++row) {
    const auto kind = static_cast<EntityKind>(row);
    if (kind == EntityKind::Icbm) continue;
    for (int slot = 0; slot <= kLastSlot[row]; ++slot) {
      Entity& e = s.Entities.rows[row][slot];
      if (!e.Active) continue;
      s.AnyActive = true;
      const Surface* sheet = &sp.Sprite[row];
      int frame = e.Frame;
      if (kind == EntityKind::Aircraft) {
        const int item = 2 * slot + (e.MoverFacing() == Facing::Left ? 1 : 0);
        sheet = item >= 0 && item < static_cast<int>(sp.BomberS.size()) ? &sp.BomberS[item] : nullptr;
        frame = 0;
      }
      if (sheet && g.look.classic) DrawSprite(work, e, *sheet, frame);
      if (sheet && !g.look.classic) newlook::DrawEntity(work, kind, e, *sheet, frame);
      if (e.Animated) {
        e.Ticks += 1;
        if (e.Ticks > e.FrameDelay) {
          e.Frame += 1;
          e.Ticks = 0;
          if (e.Frame > e.LastFrame) {
            if (kind != EntityKind::Bomb) e.Active = false;
            e.Frame = 0;
          }
        }
      }
      if (kind == EntityKind::Aircraft) {
        e.Ticks += 1;
        break;  // only one aircraft is drawn and ages per frame
      }
      if (kind == EntityKind::Crate) {
        e.Ticks += 1;
        s.CrateType = slot;
      }
      if (kind == EntityKind::WreckA || kind == EntityKind::WreckB || kind == EntityKind::WreckC) {
        if (e.MoverFacing() == Facing::Right) e.X = Round(e.X + static_cast<double>(e.Speed));
        if (e.MoverFacing() == Facing::Left) e.X = Round(e.X - static_cast<double>(e.Speed));
        e.Y = Round(e.Y + static_cast<double>(e.Speed));
      }
    }
  }

  // Aim markers: where each missile in flight will burst.
  for (int slot = 0; slot <= 19; ++slot) {
    const Entity& e = s.Entities[EntityKind::Sam][slot];
    if (!e.Active) continue;
    platform::SpriteBlt(work, e.TargetX - 15, e.TargetY - 15, 32, 32, sp.Target, 0, 32, 0, 0);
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
  DrawSitesAndCities(g);
  ShowWorkScreen(g);
  g.ws.DoEvents();
}

}  // namespace bastiron
