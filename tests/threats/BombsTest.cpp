// Bombs: the erratic fall, bouncing at the edges, shot down, striking the ground, and
// the harmless burst at the bottom edge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/Game.h"
#include "tests/support/TestGame.h"
#include "threats/Aircraft.h"
#include "world/Renderer.h"

namespace bastiron {
namespace {

using testing::TestGame;

class Bombs : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSprites(t.game);
    t.game.random.Seed(99);
    s().Score = 1000;
    s().SiteStyle = 0;
    for (int i = 0; i < 3; ++i) {
      s().Missiles(i) = 10;
      s().Site(i)[0].Active = true;
    }
    for (Entity& city : s().Cities) {
      city.Active = true;
      city.Frame = 3;
    }
    s().CityCount = 8;
    s().LevelClock = 30;
    t.main().LblTimeLeft->caption = "30.0";
  }
  GameState& s() { return t.state(); }
  Entity& Drop(int slot, int x, int y, float speed) {
    Entity& b = s().Entities[EntityKind::Bomb][slot];
    b.Active = true;
    b.X = x;
    b.Y = y;
    b.Speed = speed;
    return b;
  }
  Entity& Blast(int slot) { return s().Entities[EntityKind::BombBlast][slot]; }
  TestGame t;
};

// The fall is rounded half to even; near an edge the sideways jitter bounces back, so the
// result does not depend on which way the bomb jittered.
TEST_F(Bombs, FallAndBounceAtTheEdges) {
  struct Case {
    int x, y;
    float speed;
    int newX, newY;
  };
  const Case cases[] = {
      {2, 100, 2.0f, 10, 102},                             // left: 2 - 8 < 0, so 2 - 8 + 16; or 2 + 8
      {0, 100, 1.0f, 4, 101},     {3, 100, 1.5f, 9, 102},  // 101.5 rounds to 102
      {3, 101, 1.5f, 9, 102},                              // 102.5 rounds to 102
      {968, 100, 2.0f, 960, 102},                          // right: 968 + 8 > 969, so 968 + 8 - 16; or 968 - 8
      {969, 100, 1.0f, 965, 101},
  };
  for (const Case& c : cases)
    for (int repeat = 0; repeat < 8; ++repeat) {
      SCOPED_TRACE("x " + std::to_string(c.x) + " speed " + std::to_string(c.speed));
      Entity& b = Drop(5, c.x, c.y, c.speed);
      MoveBombs(t.game);
      EXPECT_EQ(b.X, c.newX);
      EXPECT_EQ(b.Y, c.newY);
      EXPECT_TRUE(b.Active);
    }
}

// In the open sky the bomb jitters four times its fall speed to either side, both ways seen.
TEST_F(Bombs, JittersSideways) {
  bool left = false, right = false;
  for (int i = 0; i < 40; ++i) {
    Entity& b = Drop(3, 500, 100, 2.0f);
    MoveBombs(t.game);
    ASSERT_EQ(std::abs(b.X - 500), 8);
    EXPECT_EQ(b.BombJitter(), b.X < 500 ? Jitter::Left : Jitter::Right);
    (b.X < 500 ? left : right) = true;
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

TEST_F(Bombs, ShotDownByItsCentre) {
  Entity& b = Drop(7, 300, 200, 1.0f);
  // A blast in its body centred where the bomb's centre will be after any jitter of 4.
  Entity& e = s().Entities[EntityKind::SamBlast][0];
  e.Active = true;
  e.Frame = 8;
  e.X = 310 - 32;
  e.Y = 211 - 32;
  MoveBombs(t.game);
  EXPECT_FALSE(b.Active);
  EXPECT_EQ(s().Score, 1050);
  EXPECT_TRUE(Blast(7).Active);
  EXPECT_EQ(Blast(7).X, b.X + 10 - 32);
  EXPECT_EQ(Blast(7).Y, b.Y + 10 - 32);
  for (int slot = 0; slot < 20; ++slot)
    if (slot != 7) {
      EXPECT_FALSE(Blast(slot).Active) << "slot " << slot;
    }
}

// On the ground: what it strikes is destroyed without a bomb blast; a bomb that misses
// everything bursts harmlessly 12 pixels above its centre once past the bottom edge.
TEST_F(Bombs, ReachingTheGround) {
  // Over the left site (16 to 57) with its top edge below the ground line.
  Entity& onSite = Drop(1, 20, 470, 1.0f);
  MoveBombs(t.game);
  EXPECT_FALSE(onSite.Active);
  EXPECT_EQ(s().MissilesL, -1);
  EXPECT_FALSE(Blast(1).Active);

  // Above the ground line the same bomb over the middle site strikes nothing.
  Entity& high = Drop(2, 470, 440, 1.0f);
  MoveBombs(t.game);
  EXPECT_TRUE(high.Active);
  EXPECT_EQ(s().MissilesM, 10);

  // Between city 0 (112 to 145) and city 1 (200 to 233): falls through to the bottom.
  high.Active = false;
  Entity& b = Drop(3, 160, 490, 6.0f);
  for (int frame = 0; frame < 10 && b.Active; ++frame) {
    b.X = 160;  // keep it over the gap
    MoveBombs(t.game);
  }
  EXPECT_FALSE(b.Active);
  EXPECT_GT(b.Y, 505);
  EXPECT_EQ(s().CityCount, 8);
  EXPECT_TRUE(Blast(3).Active);
  EXPECT_EQ(Blast(3).X, b.X + 10 - 32);
  EXPECT_EQ(Blast(3).Y, b.Y + 10 - 12 - 32);
  EXPECT_EQ(s().Score, 1000);
}

TEST_F(Bombs, SlotZeroIsNeverMoved) {
  Entity& b = Drop(0, 300, 100, 2.0f);
  MoveBombs(t.game);
  EXPECT_EQ(b.X, 300);
  EXPECT_EQ(b.Y, 100);
}

}  // namespace
}  // namespace bastiron
