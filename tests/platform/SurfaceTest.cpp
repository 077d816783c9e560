// Block transfers: a sprite drawn as mask-AND then picture-OR shows the picture where
// the mask is black and keeps the background where it is white.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/Surface.h"

namespace bastiron::platform {
namespace {

TEST(Surface, MaskThenPictureDrawsTheSpriteOverTheBackground) {
  Surface background(4, 1, Rgb(10, 20, 30));
  // Sheet: picture row on top (black where transparent), mask row below.
  Surface sheet(4, 2);
  const Color sprite = Rgb(200, 100, 50);
  for (int x = 0; x < 4; ++x) {
    const bool opaque = x == 1 || x == 2;
    sheet.SetPixel(x, 0, opaque ? sprite : 0);
    sheet.SetPixel(x, 1, opaque ? 0 : 0xFFFFFF);
  }
  BitBlt(background, 0, 0, 4, 1, sheet, 0, 1, Rop::And);
  BitBlt(background, 0, 0, 4, 1, sheet, 0, 0, Rop::Or);
  EXPECT_EQ(background.Pixel(0, 0) & 0xFFFFFF, Rgb(10, 20, 30));
  EXPECT_EQ(background.Pixel(1, 0) & 0xFFFFFF, sprite);
  EXPECT_EQ(background.Pixel(2, 0) & 0xFFFFFF, sprite);
  EXPECT_EQ(background.Pixel(3, 0) & 0xFFFFFF, Rgb(10, 20, 30));
}

TEST(Surface, ASpriteInOnePassIsTheMaskThenThePicture) {
  // A sheet of a 6 x 6 picture (top) over its mask (bottom), of varied bits.
  Surface sheet(6, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 6; ++x)
      sheet.SetPixel(x, y, y < 6 ? Rgb(40 * x, 30 * y, 7) : ((x + y) % 3 ? 0xFFFFFF : 0x0F0F0F));
  Surface background(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) background.SetPixel(x, y, Rgb(9 * x, 11 * y, 200));
  struct Case {
    int dx, dy, w, h, mx, my, px, py;
  };
  for (const Case c : {Case{5, 5, 6, 6, 0, 6, 0, 0}, Case{-3, 16, 6, 6, 0, 6, 0, 0}, Case{17, -2, 6, 6, 0, 6, 0, 0},
                       Case{5, 5, 6, 8, 0, 6, 0, 0},      // taller than the mask: cut by the sheet's edge alone
                       Case{5, 5, 4, 4, 2, 8, -1, 1}}) {  // the picture starts off the sheet
    Surface once = background, twice = background;
    SpriteBlt(once, c.dx, c.dy, c.w, c.h, sheet, c.mx, c.my, c.px, c.py);
    BitBlt(twice, c.dx, c.dy, c.w, c.h, sheet, c.mx, c.my, Rop::And);
    BitBlt(twice, c.dx, c.dy, c.w, c.h, sheet, c.px, c.py, Rop::Or);
    EXPECT_EQ(std::as_const(once).Pixels(), std::as_const(twice).Pixels()) << c.dx << "," << c.dy;
  }
}

TEST(Surface, TransfersAreClippedAtEveryEdge) {
  Surface dst(10, 10, 0);
  Surface src(4, 4, Rgb(255, 255, 255));
  struct Case {
    int dx, dy, sx, sy;
    int expectLit;
  };
  for (const Case c :
       {Case{-2, -2, 0, 0, 4}, Case{8, 8, 0, 0, 4}, Case{0, 0, 2, 2, 4}, Case{0, 0, -1, 0, 12}, Case{20, 0, 0, 0, 0}}) {
    dst.Fill(0);
    BitBlt(dst, c.dx, c.dy, 4, 4, src, c.sx, c.sy, Rop::Copy);
    int lit = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) lit += (dst.Pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, c.expectLit) << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
  }
}

TEST(Surface, LineIncludesBothEndsAndResizeKeepsTheOverlap) {
  Surface s(8, 8, 0);
  s.Line(1, 1, 6, 4, Rgb(255, 0, 0));
  EXPECT_EQ(s.Pixel(1, 1) & 0xFFFFFF, Rgb(255, 0, 0));
  EXPECT_EQ(s.Pixel(6, 4) & 0xFFFFFF, Rgb(255, 0, 0));
  s.Line(-5, 0, 20, 0, Rgb(0, 255, 0));  // off-surface ends are clipped, not a crash
  EXPECT_EQ(s.Pixel(7, 0) & 0xFFFFFF, Rgb(0, 255, 0));
  s.Resize(3, 3);
  EXPECT_EQ(s.Pixel(1, 1) & 0xFFFFFF, Rgb(255, 0, 0));
  EXPECT_EQ(s.Width(), 3);
}

TEST(Surface, ANewFrameIsTakenWithTheTilesWhereItDiffers) {
  // Two frames over the same background: the one shown had a sprite the next one has not.
  const Surface clean(100, 40, Rgb(0, 0, 80));
  Surface shown(100, 40), next(100, 40);
  shown.RestoreFrom(clean);
  next.RestoreFrom(clean);
  shown.SetPixel(50, 30, Rgb(1, 2, 3));
  next.SetPixel(3, 2, Rgb(255, 0, 0));             // a missile head in the first tile
  next.FillRect(70, 20, 20, 5, Rgb(255, 255, 0));  // an explosion across two tiles
  next.SetPixel(99, 39, Rgb(0, 255, 0));           // the last pixel, in a narrower last tile
  const std::uint64_t before = shown.Generation();
  shown.TakeFrame(next);
  EXPECT_EQ(shown.Pixel(3, 2) & 0xFFFFFF, Rgb(255, 0, 0));
  EXPECT_EQ(next.Pixel(3, 2) & 0xFFFFFF, Rgb(0, 0, 80)) << "the old frame is left to be drawn over";
  const std::vector<Rect>* changes = shown.ChangesSince(before);
  ASSERT_NE(changes, nullptr);
  auto covered = [&](int x, int y) {
    for (const Rect& r : *changes)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
  };
  int area = 0;
  for (const Rect& r : *changes) area += r.Width() * r.Height();
  for (const auto& [x, y] : {std::pair{3, 2}, {70, 20}, {89, 24}, {99, 39}, {50, 30}})
    EXPECT_TRUE(covered(x, y)) << x << "," << y;
  EXPECT_FALSE(covered(40, 10));
  EXPECT_LE(area, 2 * 32 * 16 + 64 * 16 + 4 * 8);
  // Known only from the frame before, and only until the picture changes another way.
  EXPECT_EQ(shown.ChangesSince(before - 1), nullptr);
  shown.SetPixel(0, 0, 0);
  EXPECT_EQ(shown.ChangesSince(before), nullptr);
  // A frame of another size is copied in, clipped.
  Surface small(10, 10, Rgb(1, 2, 3));
  shown.TakeFrame(small);
  EXPECT_EQ(shown.Width(), 100);
  EXPECT_EQ(shown.Pixel(9, 9) & 0xFFFFFF, Rgb(1, 2, 3));
  EXPECT_EQ(shown.Pixel(10, 10) & 0xFFFFFF, Rgb(0, 0, 80));
}

TEST(Surface, RestoringFromTheCleanPictureUndoesEveryKindOfDrawing) {
  Surface clean(100, 40, Rgb(0, 0, 80));
  for (int x = 0; x < 100; ++x) clean.SetPixel(x, x % 40, Rgb(x, 200, 0));  // a background with detail
  Surface sheet(8, 8, Rgb(9, 9, 9));
  Surface work;
  work.RestoreFrom(clean);
  EXPECT_EQ(work.Width(), 0) << "of another size, the clean picture is copied in clipped";
  work.Resize(100, 40);
  const std::function<void(Surface&)> draws[] = {
      [](Surface& s) { s.SetPixel(99, 39, Rgb(255, 0, 0)); },
      [](Surface& s) { s.Line(0, 0, 99, 39, Rgb(255, 255, 0)); },
      [](Surface& s) { s.FillRect(30, 10, 5, 30, Rgb(0, 255, 0)); },
      [&](Surface& s) { BitBlt(s, 60, 20, 8, 8, sheet, 0, 0, Rop::Copy); },
      [&](Surface& s) { BlendBlit(s, -4, -4, sheet, 0, 0, 8, 8); },
      [](Surface& s) { s.Row(5)[50] = 0xFF123456u; },  // drawn on directly: not placed, all of it counts
  };
  for (std::size_t i = 0; i < std::size(draws); ++i) {
    work.RestoreFrom(clean);
    EXPECT_EQ(std::as_const(work).Pixels(), clean.Pixels()) << i;
    work.RestoreFrom(clean);
    draws[i](work);
    work.RestoreFrom(clean);
    EXPECT_EQ(std::as_const(work).Pixels(), clean.Pixels()) << "drawing " << i << " is undone";
  }
  // A changed clean picture is taken whole.
  work.RestoreFrom(clean);
  clean.FillRect(0, 0, 10, 10, Rgb(1, 1, 1));
  work.RestoreFrom(clean);
  EXPECT_EQ(std::as_const(work).Pixels(), clean.Pixels());
}

}  // namespace
}  // namespace bastiron::platform
