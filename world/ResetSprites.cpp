/*
 * Puts the entity tables back to idle: sizes, frame coordinates within the sheets, fixed positions
 * and animation settings, with the moving kinds, blasts and fires switched off. The drawing code
 * later reads these same coordinates to find each picture and mask. Cities and launcher sites get
 * their layout here but keep their Active flags, so the reset alone restores none that were lost.
 * The aircraft sheets must be loaded first, because aircraft sizes are measured from them.
 */
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/PlayField.h"
#include "world/Renderer.h"

namespace bastiron {

namespace {

// Fills frames 0..last of an entity laid out as a row of cells with the masks in the row below.
void RowFrames(Entity& e, int last, int cellWidth, int maskY) {
  for (int f = 0; f <= last; ++f) {
    e.PicX[f] = e.MaskX[f] = cellWidth * f;
    e.PicY[f] = 0;
    e.MaskY[f] = maskY;
  }
}

// `last` is an inclusive index, so 23 means 24 frames, and it must stay below kMaxFrames. With w =
// h = 64, frame 2 has its picture at (128, 0) and its mask at (128, 64). X and Y are left
// untouched.
void Animation(Entity& e, int w, int h, int last, int delay) {
  e.W = w;
  e.H = h;
  e.Active = false;
  e.Frame = 0;
  e.LastFrame = last;
  e.FrameDelay = delay;
  e.Animated = true;
  RowFrames(e, last, w, h);
}

// Aircraft speeds and salvo sizes by type; a salvo size of -1 leaves Frame unchanged
// (the civil aircraft never release anything).
constexpr float kAircraftSpeed[13] = {5, 3, 6, 3, 4, 3, 5.5f, 5.5f, 7, 7.5f, 6, 3, 5};
constexpr int kSalvoSize[13] = {2, 1, 4, -1, 3, 4, 2, 5, 3, 2, -1, 6, 8};

}  // namespace

void ResetSprites(Game& g) {
  auto& s = g.state;
  auto& t = s.Entities;

  for (Entity& e : t[EntityKind::SamBlast]) Animation(e, 64, 64, 23, 0);

  for (int slot = 0; slot < SlotCount(EntityKind::Bomb); ++slot) {
    Entity& e = t[EntityKind::Bomb][slot];
    g.random.Randomize(g.ws.GetTickCount());
    e.W = e.H = 20;
    e.Active = false;
    e.LastFrame = 8;
    e.Frame = Round(e.LastFrame * static_cast<double>(g.random.Next()));
    e.FrameDelay = 1;
    e.Animated = true;
    // All nine pictures share the one mask in cell 0, so the pictures start a cell later: frame 0
    // at x = 20, frame 8 at x = 180.
    for (int f = 0; f <= 8; ++f) {
      e.PicX[f] = 20 * (f + 1);
      e.PicY[f] = 0;
      e.MaskX[f] = e.MaskY[f] = 0;
    }
  }

  for (int slot = 0; slot < SlotCount(EntityKind::BombBlast); ++slot)
    Animation(t[EntityKind::BombBlast][slot], 64, 64, 8, 1);
  Animation(t[EntityKind::WreckA][0], 108, 134, 8, 1);
  Animation(t[EntityKind::WreckB][0], 71, 100, 16, 0);
  Animation(t[EntityKind::WreckC][0], 128, 128, 14, 1);

  for (int j = 0; j < SlotCount(EntityKind::Aircraft); ++j) {
    Entity& e = t[EntityKind::Aircraft][j];
    e.Speed = kAircraftSpeed[j];
    if (kSalvoSize[j] >= 0) e.SetSalvoSize(kSalvoSize[j]);
    e.Animated = false;
    // Each aircraft has two sheets, the even one measured here and the odd one for facing left.
    // The mask lies under the picture, hence half the height. Only frame 0 is filled, as DrawFrame
    // draws aircraft with that frame whatever Frame holds.
    const auto& pic = g.sprites.BomberS[2 * j];
    e.W = pic.Width();
    e.H = pic.Height() / 2;
    e.PicX[0] = e.PicY[0] = e.MaskX[0] = 0;
    e.MaskY[0] = e.H;
    e.Active = false;
  }

  constexpr int kCityX[kCities] = {112, 200, 288, 376, 560, 648, 736, 824};
  for (int c = 0; c < kCities; ++c) {
    Entity& e = s.Cities[c];
    e.LastFrame = 23;
    e.W = e.H = 33;
    for (int f = 0; f <= 23; ++f) {
      e.PicX[f] = 33 * (f + 1);
      e.PicY[f] = 0;
      e.MaskX[f] = e.MaskY[f] = 0;
    }
    e.Y = 472;
    e.X = kCityX[c];
  }

  constexpr int kSiteX[3] = {16, 464, 912};
  for (int i = 0; i < 3; ++i)
    for (Entity& e : s.Site(i)) {
      e.W = e.H = 41;
      e.X = kSiteX[i];
      e.Y = kGroundY;
      e.PicX[0] = e.PicY[0] = e.MaskX[0] = 0;
      e.MaskY[0] = 41;
    }

  for (int slot = 0; slot <= 7; ++slot) {
    // Only the height is fixed here; X keeps its old value, unlike the site blasts below.
    Entity& e = t[EntityKind::CityFire][slot];
    Animation(e, 26, 47, 35, 0);
    e.Y = 484;
  }
  constexpr int kSiteBlastX[3] = {7, 460, 900};
  for (int slot = 0; slot <= 2; ++slot) {
    Entity& e = t[EntityKind::SiteBlast][slot];
    Animation(e, 63, 75, 25, 0);
    e.Y = 432;
    e.X = kSiteBlastX[slot];
  }

  for (int j = 0; j < SlotCount(EntityKind::Crate); ++j) {
    Entity& e = t[EntityKind::Crate][j];
    e.Animated = false;
    e.Active = false;
    e.Ticks = 0;
    e.W = e.H = 30;
    // The slot doubles as the crate's type and picks its column: slot 3 starts at x = 90.
    e.PicX[0] = e.MaskX[0] = 30 * j;
    e.PicY[0] = 0;
    e.MaskY[0] = 30;
  }

  Animation(t[EntityKind::CrateBlast][0], 128, 128, 11, 1);
  for (Entity& e : t[EntityKind::Icbm]) e.Active = false;
  for (int slot = 0; slot < SlotCount(EntityKind::Sam); ++slot) {
    t[EntityKind::Sam][slot].Active = false;
    t[EntityKind::Sam][slot].Animated = false;
  }
}

}  // namespace bastiron
