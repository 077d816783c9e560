// The window's geometry: where the screen is drawn in its window, where the window goes on
// the desktop, and which presses move or resize a window without the desktop's frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlWindowFit.h"

namespace bastiron::platform::sdl {
namespace {

TEST(PlaceScreenTest, WholeMultiplesFromTwiceTheScreenUpSmoothedBelow) {
  const struct {
    int outW, outH;
    Area picture;
    bool nearest;
  } cases[] = {
      {1024, 768, {0, 0, 1024, 768}, true},                                                 // the screen's own size
      {2048, 1536, {0, 0, 2048, 1536}, true},      {4096, 3072, {0, 0, 4096, 3072}, true},  // exactly four times
      {3840, 2160, {896, 312, 2048, 1536}, true},   // 2.8125 would fit: twice, with bars, crisp
      {7680, 4320, {1280, 240, 5120, 3840}, true},  // 5.625 would fit: five times
      {1280, 1024, {0, 32, 1280, 960}, false},      // 1.25: as large as fits, smoothed
      {1920, 1080, {240, 0, 1440, 1080}, false},   {800, 600, {0, 0, 800, 600}, false},  // smaller than the screen
  };
  for (const auto& c : cases) {
    const ScreenPlacement p = PlaceScreen(c.outW, c.outH, 1024, 768);
    EXPECT_EQ(p.picture, c.picture) << c.outW << "x" << c.outH;
    EXPECT_EQ(p.nearest, c.nearest) << c.outW << "x" << c.outH;
    EXPECT_DOUBLE_EQ(p.scale, static_cast<double>(p.picture.w) / 1024) << c.outW << "x" << c.outH;
  }
}

// Below the screen's size a one-pixel stroke stays visible wherever it stands, at its share of
// the brightness; a part of the screen scaled alone gives the pixels a whole scaling gives.
TEST(ScaleIntoTest, BelowTheScreensSizeEveryPixelAveragesThePixelsUnderIt) {
  constexpr int kW = 100, kH = 10, kOutW = 82, kOutH = 8;
  for (int stroke = 0; stroke < 12; ++stroke) {
    Surface src(kW, kH, Rgb(0, 0, 0));
    for (int y = 0; y < kH; ++y) src.Row(y)[stroke] = 0xffffffu;
    std::vector<std::uint32_t> whole(kOutW * kOutH), part(kOutW * kOutH, 0xff0000ffu);
    const SDL_Rect picture{0, 0, kOutW, kOutH};
    ScaleInto(src, {0, 0, kW, kH}, whole.data(), kOutW, kOutW, kOutH, picture);
    int brightness = 0;
    for (int x = 0; x < kOutW; ++x) brightness += static_cast<int>(whole[kOutW * 4 + x] & 0xff);
    EXPECT_NEAR(brightness, 255 * kOutW / kW, 3) << "a stroke at x " << stroke;
    const SDL_Rect sent = ScaleInto(src, {stroke, 2, stroke + 1, 5}, part.data(), kOutW, kOutW, kOutH, picture);
    for (int y = sent.y; y < sent.y + sent.h; ++y)
      for (int x = sent.x; x < sent.x + sent.w; ++x)
        EXPECT_EQ(part[kOutW * y + x], whole[kOutW * y + x]) << x << "," << y;
  }
}

TEST(FitWindowTest, LargestWholeMultipleOrScaledDownCentredInTheUsableDesktop) {
  const struct {
    Area usable, window;
  } cases[] = {
      {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
      {{0, 0, 1920, 1050}, {448, 141, 1024, 768}},    // a panel along the bottom
      {{0, 30, 3840, 2130}, {896, 327, 2048, 1536}},  // a panel along the top
      {{0, 0, 800, 570}, {20, 0, 760, 570}},          // 800 x 600 with a panel: scaled down
      {{0, 0, 800, 600}, {0, 0, 800, 600}},
      {{100, 0, 640, 480}, {100, 0, 640, 480}},  // a second display to the right
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitWindow(c.usable, 1024, 768), c.window)
        << c.usable.x << "," << c.usable.y << " " << c.usable.w << "x" << c.usable.h;
}

TEST(HitAtTest, CaptionMovesTheWindowEdgesResizeItTheRestIsTheGames) {
  const ScreenPlacement one = PlaceScreen(1024, 768, 1024, 768);
  const ScreenPlacement two = PlaceScreen(2048, 1536, 1024, 768);
  const ScreenPlacement barred = PlaceScreen(1280, 1024, 1024, 768);  // picture from y 32 to 992
  const struct {
    const ScreenPlacement& p;
    int w, h, x, y;
    WindowHit hit;
  } cases[] = {
      {one, 1024, 768, 500, 10, WindowHit::Drag},
      {one, 1024, 768, 500, 17, WindowHit::Drag},
      {one, 1024, 768, 500, 18, WindowHit::Normal},
      {one, 1024, 768, 500, 400, WindowHit::Normal},
      {two, 2048, 1536, 900, 35, WindowHit::Drag},
      {two, 2048, 1536, 900, 36, WindowHit::Normal},
      {barred, 1280, 1024, 640, 20, WindowHit::Drag},
      {barred, 1280, 1024, 640, 55, WindowHit::Normal},
      {one, 1024, 768, 0, 0, WindowHit::ResizeTopLeft},
      {one, 1024, 768, 1023, 2, WindowHit::ResizeTopRight},
      {one, 1024, 768, 2, 767, WindowHit::ResizeBottomLeft},
      {one, 1024, 768, 1020, 766, WindowHit::ResizeBottomRight},
      {one, 1024, 768, 500, 1, WindowHit::ResizeTop},
      {one, 1024, 768, 500, 765, WindowHit::ResizeBottom},
      {one, 1024, 768, 3, 300, WindowHit::ResizeLeft},
      {one, 1024, 768, 1020, 300, WindowHit::ResizeRight},
      {one, 1024, 768, 4, 300, WindowHit::Normal},
  };
  for (const auto& c : cases) EXPECT_EQ(HitAt(c.p, c.w, c.h, c.x, c.y, 18), c.hit) << c.x << "," << c.y;
}

TEST(HoldInsideTest, PointsOutsideGoToTheNearestPointInside) {
  const Area field{24, 126, 969, 419};
  const struct {
    int x, y, heldX, heldY;
  } cases[] = {{500, 300, 500, 300},  {0, 0, 24, 126},      {5000, 5000, 992, 544},
               {-3000, 300, 24, 300}, {992, 544, 992, 544}, {993, 545, 992, 544}};
  for (const auto& c : cases) {
    int x = c.x, y = c.y;
    HoldInside(field, x, y);
    EXPECT_EQ(x, c.heldX);
    EXPECT_EQ(y, c.heldY);
  }
}

}  // namespace
}  // namespace bastiron::platform::sdl
