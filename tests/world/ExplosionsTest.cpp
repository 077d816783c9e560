// Explosions: the deadly zone frame by frame, bursts and their effects, chain reactions.
#include <gtest/gtest.h>

#include <regex>

#include "core/Game.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"
#include "world/Explosions.h"

namespace bastiron {
namespace {

using testing::ArmField;
using testing::TestGame;

class Explosions : public ::testing::Test {
 protected:
  void SetUp() override { ArmField(t); }
  GameState& s() { return t.state(); }
  Entity& Blast(int slot) { return s().Entities[EntityKind::SamBlast][slot]; }
  void Place(int slot, int x, int y, int frame) {
    Entity& e = Blast(slot);
    e.Active = true;
    e.X = x;
    e.Y = y;
    e.Frame = frame;
  }
  TestGame t;
};

struct ZoneCase {
  int dx, dy;       // point relative to the explosion's top-left corner
  bool core, body;  // hit in frames 0 to 4, in frames 5 to 18
};

TEST_F(Explosions, DeadlyZoneFrameByFrame) {
  const ZoneCase cases[] = {
      {32, 32, true, true},   // centre
      {42, 32, false, true},  // 10 right of the centre
      {24, 24, true, true},   {40, 40, true, true},   {23, 32, false, true},  {41, 32, false, true},
      {0, 0, false, false},  // corner
      {32, 0, false, true},   {20, 64, false, true},  {46, 0, false, true},   {19, 0, false, false},
      {47, 64, false, false}, {0, 20, false, true},   {64, 46, false, true},  {64, 19, false, false},
      {0, 47, false, false},  {10, 10, false, true},  {55, 55, false, true},  {9, 10, false, false},
      {56, 55, false, false}, {65, 32, false, false}, {32, 65, false, false}, {-1, 32, false, false},
  };
  for (const ZoneCase& c : cases)
    for (int frame = 0; frame <= 23; ++frame) {
      Place(0, 300, 200, frame);
      const bool expected = frame <= 4 ? c.core : (frame <= 18 ? c.body : false);
      EXPECT_EQ(InExplosion(t.game, 300 + c.dx, 200 + c.dy), expected)
          << "point +" << c.dx << ",+" << c.dy << " frame " << frame;
    }
  Blast(0).Active = false;
  EXPECT_FALSE(InExplosion(t.game, 332, 232));
}

TEST_F(Explosions, YoungExplosionDecidesAloneForItsSquare) {
  // An old explosion covers the point; a young one in an earlier slot covers it with its
  // square but not its core, and shields it.
  Place(0, 100, 100, 2);
  Place(1, 110, 100, 10);
  EXPECT_FALSE(InExplosion(t.game, 142, 132));
  // In the other slot order the old one is asked first and catches it.
  Place(0, 110, 100, 10);
  Place(1, 100, 100, 2);
  EXPECT_TRUE(InExplosion(t.game, 142, 132));
  // Fading explosions are passed over.
  Place(0, 100, 100, 20);
  Place(1, 110, 100, 10);
  EXPECT_TRUE(InExplosion(t.game, 142, 132));
}

TEST_F(Explosions, BurstsAreCentredAndAHitEnemyMissileScores) {
  s().Score = 100;
  t.backend.ClearSoundLog();
  Explode(t.game, 200, 150);
  EXPECT_TRUE(Blast(0).Active);
  EXPECT_EQ(Blast(0).X, 168);
  EXPECT_EQ(Blast(0).Y, 118);
  EXPECT_EQ(Blast(0).Frame, 0);
  EXPECT_TRUE(std::regex_search(testing::EffectsAsked(t), std::regex("^\\S*/sound/explode/explode[1-4]\\.wav $")))
      << testing::EffectsAsked(t);
  EXPECT_EQ(s().Score, 100) << "a burst alone scores nothing";

  Entity& icbm = s().Entities[EntityKind::Icbm][7];
  icbm.Active = true;
  icbm.HeadX() = 50;
  icbm.HeadY() = 60;
  DestroyIcbm(t.game, icbm);
  EXPECT_FALSE(icbm.Active);
  EXPECT_EQ(s().Score, 130);
  EXPECT_EQ(Blast(1).X, 18);
  EXPECT_EQ(Blast(1).Y, 28);
}

TEST_F(Explosions, AllSlotsBusyDropsTheBurstButNotItsEffects) {
  for (int i = 0; i < 30; ++i) Place(i, 10 * i, 10, 3);
  Entity& icbm = s().Entities[EntityKind::Icbm][2];
  icbm.Active = true;
  icbm.HeadX() = 700;
  icbm.HeadY() = 300;
  t.backend.ClearSoundLog();
  DestroyIcbm(t.game, icbm);
  EXPECT_FALSE(icbm.Active);
  EXPECT_EQ(s().Score, 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Blast(i).X, 10 * i);
  EXPECT_TRUE(t.backend.SoundLog().empty());
}

// Enemy missile heads around an explosion, then one frame of the real loop.
class ChainReaction : public Explosions {
 protected:
  void Head(int slot, int x, int y) {
    Entity& e = s().Entities[EntityKind::Icbm][slot];
    e.Active = true;
    e.X = e.HeadX() = x;
    e.Y = e.HeadY() = y;
    e.SetCourse(Course::Straight);
    e.Speed = 0;  // holds still
  }
  void OneFrame() {
    testing::OpenField(t);
    t.state().LevelClock = 30;
    t.main().LblTimeLeft->caption = "30.0";
    testing::RunFrames(t, 1);
  }
};

TEST_F(ChainReaction, CaughtMissileSetsOffNeighboursInTheSamePassOnlyIfTheyComeLater) {
  s().LevelNum = 5;
  Place(0, 268, 168, 10);  // an old explosion; its body reaches x 332 at y 200
  Head(3, 330, 200);       // caught by it
  Head(10, 335, 200);      // out of the old one, 5 px from missile 3: a later slot goes up at once
  Head(1, 336, 196);       // as close, but an earlier slot: tested again next frame
  Head(20, 420, 200);      // far away
  OneFrame();
  const auto& icbm = s().Entities[EntityKind::Icbm];
  EXPECT_FALSE(icbm[3].Active);
  EXPECT_FALSE(icbm[10].Active);
  EXPECT_TRUE(icbm[1].Active);
  EXPECT_TRUE(icbm[20].Active);
  EXPECT_EQ(s().Score, 60);
  EXPECT_EQ(Blast(1).X, 298);  // the bursts stand at the heads
  EXPECT_EQ(Blast(2).X, 303);
  testing::RunFrames(t, 1);
  EXPECT_FALSE(icbm[1].Active);
  EXPECT_TRUE(icbm[20].Active);
  EXPECT_EQ(s().Score, 90);
}

}  // namespace
}  // namespace bastiron
