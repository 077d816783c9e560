// Block transfers: a sprite drawn as mask-AND then picture-OR shows the picture where
// the mask is black and keeps the background where it is white.
#include <gtest/gtest.h>

#include "shell/platform/Surface.h"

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

TEST(Surface, TransfersAreClippedAtEveryEdge) {
  Surface dst(10, 10, 0);
  Surface src(4, 4, Rgb(255, 255, 255));
  struct Case {
    int dx, dy, sx, sy;
    int expectLit;
  };
  for (const Case c : {Case{-2, -2, 0, 0, 4}, Case{8, 8, 0, 0, 4}, Case{0, 0, 2, 2, 4}, Case{0, 0, -1, 0, 12},
                       Case{20, 0, 0, 0, 0}}) {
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

}  // namespace
}  // namespace bastiron::platform
