// Ground impacts: what a point on the ground destroys, the losses, and the message line.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"
#include "threats/GroundImpacts.h"

namespace bastiron {
namespace {

using testing::ArmField;
using testing::TestGame;

class GroundImpacts : public ::testing::Test {
 protected:
  void SetUp() override { ArmField(t); }
  GameState& s() { return t.state(); }
  int Hit(int x, int y) { return HitGround(t.game, x, y); }
  TestGame t;
};

struct GroundCase {
  int x, y;
  int site;  // site destroyed, -1 none
  int city;  // city destroyed, -1 none
};

TEST_F(GroundImpacts, PointsAtTheEdgesOfSitesAndCities) {
  const GroundCase cases[] = {
      {16, 464, 0, -1},   {57, 464, 0, -1},   {58, 464, -1, -1},  {15, 500, -1, -1}, {464, 464, 1, -1},
      {505, 470, 1, -1},  {506, 480, -1, -1}, {463, 480, -1, -1}, {912, 464, 2, -1}, {953, 464, 2, -1},
      {954, 464, -1, -1}, {120, 472, -1, 0},  {120, 471, -1, -1}, {112, 490, -1, 0}, {145, 472, -1, 0},
      {146, 472, -1, -1}, {150, 480, -1, -1}, {200, 472, -1, 1},  {376, 500, -1, 3}, {560, 472, -1, 4},
      {857, 505, -1, 7},  {858, 505, -1, -1},
  };
  for (const GroundCase& c : cases) {
    ArmField(t);
    SCOPED_TRACE(::testing::Message() << "point " << c.x << "," << c.y);
    EXPECT_EQ(Hit(c.x, c.y), (c.site >= 0 || c.city >= 0) ? -1 : 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s().Missiles(i), i == c.site ? -1 : 10);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s().Cities[i].Active, i != c.city);
    EXPECT_EQ(s().CityCount, c.city >= 0 ? 7 : 8);
  }
}

TEST_F(GroundImpacts, DestroyedCityBurnsAndIsNoTargetAnyMore) {
  t.backend.ClearSoundLog();
  EXPECT_EQ(Hit(650, 480), -1);
  EXPECT_NE(testing::EffectsAsked(t).find("/sound/explode/explodestructure.wav"), std::string::npos);
  const Entity& city = s().Cities[5];
  const Entity& fire = s().Entities[EntityKind::CityFire][5];
  EXPECT_EQ(city.Frame, -1);
  EXPECT_TRUE(fire.Active);
  EXPECT_EQ(fire.X, 652);
  EXPECT_EQ(fire.Y, 460);
  EXPECT_EQ(Hit(650, 480), 0);
  EXPECT_EQ(s().CityCount, 7);
}

TEST_F(GroundImpacts, DestroyedSiteLosesMissilesUpgradeAndDisplay) {
  auto& m = t.main();
  s().SiteStyle = 1;
  s().SiteR[1].Active = true;
  s().MissilesR = 14;
  s().WeaponR = Weapon::Triple;
  m.LblTimes[2]->visible = m.LblRightCount->visible = true;
  m.ImRightWeapon->picture = std::make_shared<platform::Surface>(25, 25);
  t.backend.ClearSoundLog();
  EXPECT_EQ(Hit(930, 470), -1);
  EXPECT_NE(testing::EffectsAsked(t).find("/sound/explode/explodestructure.wav"), std::string::npos);
  EXPECT_EQ(s().MissilesR, -1);
  EXPECT_FALSE(s().SiteR[1].Active);
  EXPECT_EQ(s().WeaponR, Weapon::Single);
  EXPECT_TRUE(s().Entities[EntityKind::SiteBlast][2].Active);
  EXPECT_FALSE(m.LblTimes[2]->visible);
  EXPECT_FALSE(m.LblRightCount->visible);
  for (auto* icon : m.ImRightMissiles) EXPECT_FALSE(icon->visible);
  EXPECT_EQ(m.ImRightWeapon->picture, nullptr);
  EXPECT_EQ(Hit(930, 470), 0);  // a second missile falls through
}

struct SelectionCase {
  int destroyed;
  int left, middle, right;  // counts before the hit (-1: already destroyed)
  int siteSel;
};

TEST_F(GroundImpacts, SelectionMovesToAStandingLauncher) {
  const SelectionCase cases[] = {
      {0, 5, 5, 5, 1},    {0, 5, -1, 5, 2}, {0, 5, -1, -1, -1}, {1, 5, 5, 5, 0},    {1, -1, 5, 5, 2},
      {1, -1, 5, -1, -1}, {2, 5, 5, 5, 0},  {2, -1, 0, 5, 1},   {2, -1, -1, 5, -1},
  };
  const int x[3] = {30, 480, 930};
  for (const SelectionCase& c : cases) {
    ArmField(t);
    s().MissilesL = c.left;
    s().MissilesM = c.middle;
    s().MissilesR = c.right;
    s().ShotLauncher = 2;
    Hit(x[c.destroyed], 470);
    EXPECT_EQ(s().ShotLauncher, c.siteSel) << "site " << c.destroyed << " destroyed";
  }
}

TEST_F(GroundImpacts, ClockIsCutOnceNothingStands) {
  auto& m = t.main();
  s().LevelClock = 31.4;
  m.LblTimeLeft->caption = "31.4";
  // Only a city left: destroying it does not cut the clock yet...
  s().MissilesL = s().MissilesM = s().MissilesR = -1;
  for (int i = 1; i < 8; ++i) s().Cities[i].Frame = -1, s().Cities[i].Active = false;
  s().CityCount = 1;
  EXPECT_EQ(Hit(120, 480), -1);
  EXPECT_EQ(s().LevelClock, 31.4);
  EXPECT_EQ(m.LblTimeLeft->caption, "31.4");
  EXPECT_EQ(s().FrameInterval, 50);
  // ...the next ground test that destroys nothing does.
  EXPECT_EQ(Hit(300, 500), 0);
  EXPECT_EQ(s().LevelClock, 0);
  EXPECT_EQ(m.LblTimeLeft->caption, "0");
  EXPECT_EQ(s().FrameInterval, 1);

  // The last site going with no city left cuts it at once.
  ArmField(t);
  s().LevelClock = 20;
  m.LblTimeLeft->caption = "20.0";
  for (auto& city : s().Cities) city.Frame = -1, city.Active = false;
  s().CityCount = 0;
  s().MissilesL = s().MissilesR = -1;
  EXPECT_EQ(Hit(470, 464), -1);
  EXPECT_EQ(s().LevelClock, 0);
  EXPECT_EQ(m.LblTimeLeft->caption, "0");

  // Sites gone but a city standing: the level goes on.
  ArmField(t);
  s().LevelClock = 20;
  m.LblTimeLeft->caption = "20.0";
  s().MissilesL = s().MissilesM = -1;
  Hit(930, 464);
  Hit(300, 500);
  EXPECT_EQ(s().LevelClock, 20);
  EXPECT_EQ(m.LblTimeLeft->caption, "20.0");
}

class MessageLine : public GroundImpacts {
 protected:
  // Runs one tick of the message line; returns whether the line shows afterwards.
  bool Tick() {
    TimerError_Timer(t.game);
    return t.main().LblError->visible;
  }
};

TEST_F(MessageLine, BlinksSevenTicksThenGoesOut) {
  auto& timer = *t.main().TimerError;
  // Started with the interval at 200 (as at start-up): hidden first, shown from the second tick.
  timer.SetEnabled(true);
  const bool expected[7] = {false, true, false, true, false, true, false};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Tick(), expected[i]) << "tick " << i + 1;
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(s().BlinkCount, 0);
  EXPECT_EQ(timer.Interval(), 100);

  // Started with the interval at 100 it shows at the first tick, for 300 ms.
  timer.SetEnabled(true);
  EXPECT_TRUE(Tick());
  EXPECT_EQ(timer.Interval(), 300);
  EXPECT_FALSE(Tick());
  EXPECT_EQ(timer.Interval(), 100);
}

TEST_F(MessageLine, BlinksForAsLongAsThePauseOrAllClearLasts) {
  auto& timer = *t.main().TimerError;
  for (PlayState state : {PlayState::PauseAsked, PlayState::AllClear}) {
    s().GamePlay = state;
    timer.SetEnabled(true);
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_TRUE(timer.Enabled());
    s().GamePlay = PlayState::Running;
    for (int i = 0; i < 7; ++i) Tick();
    EXPECT_FALSE(timer.Enabled());
  }
}

TEST_F(MessageLine, RunsOnItsTimerInVirtualTime) {
  auto& m = t.main();
  m.LblError->caption = "TOO LOW!!";
  m.TimerError->SetEnabled(true);
  // 200 ms to the first tick, then 100, 300, 100, 300, 100, 300: out after 1.4 s.
  const std::uint32_t start = t.ws.GetTickCount();
  auto waitUntil = [&](std::uint32_t tick) {
    while (t.ws.GetTickCount() < tick) t.ws.WaitForEvents(tick);
  };
  waitUntil(start + 500);
  EXPECT_TRUE(m.LblError->visible);
  waitUntil(start + 1300);
  EXPECT_TRUE(m.TimerError->Enabled());
  waitUntil(start + 1500);
  EXPECT_FALSE(m.LblError->visible);
  EXPECT_FALSE(m.TimerError->Enabled());
}

}  // namespace
}  // namespace bastiron
