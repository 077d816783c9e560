// A frame's picture: layer order, masking, and the rules that come with it (ShowFrame):
// animation steps and their ends, the aircraft and crate scan rules, wreck drift and the
// flags the rest of the game reads. The pixels checked are those of the classic look, which
// draws the sprite sheets as they are.
#include <gtest/gtest.h>

#include "support/TestGame.h"
#include "world/FrameLoop.h"
#include "world/Renderer.h"

namespace bastiron {
namespace {

using platform::Rgb;
using testing::TestGame;

class Renderer : public ::testing::Test {
 protected:
  void SetUp() override {
    t.game.look.classic = true;
    t.PicMain().canvas.Fill(Rgb(0, 0, 40));
    CaptureBackground(t.game);
    ResetSprites(t.game);
  }
  struct Fixture : TestGame {
    platform::Control& PicMain() { return game.PicMain(); }
  } t;
  GameState& s() { return t.state(); }
  std::uint32_t At(int x, int y) { return t.PicMain().canvas.Pixel(x, y) & 0xFFFFFF; }
};

TEST_F(Renderer, ResetLeavesNothingActiveAndBombsOnAFrameFrom0To8) {
  for (const auto& row : s().Entities)
    for (const Entity& e : row) EXPECT_FALSE(e.Active);
  for (int slot = 0; slot < 20; ++slot) {
    EXPECT_GE(s().Entities[EntityKind::Bomb][slot].Frame, 0);
    EXPECT_LE(s().Entities[EntityKind::Bomb][slot].Frame, 8);
  }
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][3].Frame, 0);
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][10].Frame, 0);
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][12].Frame, 8);
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][0].W, 50);
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][0].H, 20);
  ShowFrame(t.game);
  EXPECT_FALSE(s().AnyActive);
  EXPECT_EQ(s().IcbmCount, 0);
}

TEST_F(Renderer, AnimationsEndAfterTheirLastFrameButBombsLoop) {
  struct Case {
    EntityKind kind;
    int delay;
  };
  for (const Case c : {Case{EntityKind::SamBlast, 0}, Case{EntityKind::BombBlast, 1}, Case{EntityKind::Bomb, 1}}) {
    Entity& e = s().Entities[c.kind][0];
    e.Active = true;
    e.Frame = 0;
    e.Ticks = 0;
    const int framesShown = (e.LastFrame + 1) * (c.delay + 1);
    for (int i = 0; i < framesShown - 1; ++i) ShowFrame(t.game);
    EXPECT_TRUE(e.Active) << Index(c.kind);
    EXPECT_EQ(e.Frame, e.LastFrame) << Index(c.kind);
    ShowFrame(t.game);
    EXPECT_EQ(e.Frame, 0) << Index(c.kind);
    EXPECT_EQ(e.Active, c.kind == EntityKind::Bomb) << Index(c.kind);
    e.Active = false;
  }
}

TEST_F(Renderer, OnlyTheFirstAircraftIsDrawnAndAgesAndTheLastCrateWins) {
  s().Entities[EntityKind::Aircraft][2].Active = true;
  s().Entities[EntityKind::Aircraft][5].Active = true;
  s().Entities[EntityKind::Crate][1].Active = true;
  s().Entities[EntityKind::Crate][7].Active = true;
  ShowFrame(t.game);
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][2].Ticks, 1);
  EXPECT_EQ(s().Entities[EntityKind::Aircraft][5].Ticks, 0);
  EXPECT_EQ(s().CrateType, 7);
  EXPECT_EQ(s().Entities[EntityKind::Crate][1].Ticks, 1);
  EXPECT_EQ(s().Entities[EntityKind::Crate][7].Ticks, 1);
}

TEST_F(Renderer, WreckBlastsDriftEveryFrameAlsoInTheirLast) {
  Entity& e = s().Entities[EntityKind::WreckB][0];
  e.Active = true;
  e.X = 100;
  e.Y = 50;
  e.SetFacing(Facing::Left);
  e.Speed = 1.5f;
  e.Frame = e.LastFrame;  // last frame, FrameDelay 0: ends in this frame
  ShowFrame(t.game);
  EXPECT_FALSE(e.Active);
  EXPECT_EQ(e.X, 98);  // 98.5 rounds to the even neighbour
  EXPECT_EQ(e.Y, 52);  // 51.5 rounds to 52
}

TEST_F(Renderer, LayersStackFromTrailsToCities) {
  // An enemy missile whose head lies under an explosion, under a city.
  Entity& m = s().Entities[EntityKind::Icbm][0];
  m.Active = true;
  m.X = 130;
  m.Y = 0;
  m.W = 130;
  m.H = 480;
  s().TrailColor = ColorLong(255, 255, 255);
  Entity& city = s().Cities[0];  // x 112..144, y 472..504
  city.Active = true;
  city.Frame = 0;
  ShowFrame(t.game);
  EXPECT_EQ(At(130, 100), Rgb(255, 255, 255));                                     // the trail
  EXPECT_EQ(At(130, 480), t.game.sprites.Sprite[8].Pixel(33 + 18, 8) & 0xFFFFFF);  // city drawn opaque on top
  EXPECT_EQ(s().IcbmCount, 1);
  EXPECT_TRUE(s().AnyActive);

  // The head cross is pure red where nothing covers it.
  m.H = 300;
  ShowFrame(t.game);
  for (auto [x, y] : {std::pair{130, 300}, {129, 300}, {131, 300}, {130, 299}, {130, 301}})
    EXPECT_EQ(At(x, y), Rgb(255, 0, 0));

  // An explosion covers the head; the trail and head are drawn under it.
  Entity& blast = s().Entities[EntityKind::SamBlast][0];
  blast.Active = true;
  blast.X = 130 - 32;
  blast.Y = 300 - 32;
  blast.Frame = 10;
  ShowFrame(t.game);
  EXPECT_NE(At(130, 300), Rgb(255, 0, 0));
}

TEST_F(Renderer, SitesUseTheRecordOfTheSiteStyle) {
  s().SiteStyle = 1;
  s().SiteM[0].Active = false;
  s().SiteM[1].Active = true;
  t.game.sprites.GifMMBank[1].Fill(Rgb(0, 200, 0));
  for (int y = 41; y < 82; ++y)
    for (int x = 0; x < 41; ++x) t.game.sprites.GifMMBank[1].SetPixel(x, y, 0);  // opaque mask
  ShowFrame(t.game);
  EXPECT_EQ(At(464 + 20, 464 + 20), Rgb(0, 200, 0));
}

}  // namespace
}  // namespace bastiron
