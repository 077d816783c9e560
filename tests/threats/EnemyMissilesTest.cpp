// Enemy missiles: the launch timer, launching, flight, the ground and splitting.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Game.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"
#include "threats/EnemyMissiles.h"

namespace bastiron {
namespace {

using testing::ArmField;
using testing::TestGame;

class EnemyMissiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ArmField(t);
    s().IcbmSpeedMin = 2.0f;
    s().IcbmSpeedMax = 3.5f;
  }
  GameState& s() { return t.state(); }
  Entity& Icbm(int slot) { return s().Entities[EntityKind::Icbm][slot]; }
  int Active() {
    int n = 0;
    for (const Entity& e : s().Entities[EntityKind::Icbm]) n += e.Active;
    return n;
  }
  // A missile in flight at a given head, held still.
  void Head(int slot, int x, int y) {
    Entity& e = Icbm(slot);
    e.Active = true;
    e.X = e.HeadX() = x;
    e.Y = e.HeadY() = y;
    e.SetCourse(Course::Straight);
    e.Angle = 0;
    e.Speed = 0;
    e.Distance = 0;
  }
  TestGame t;
};

TEST_F(EnemyMissiles, LaunchedMissilesHeadForTheBottomEdge) {
  for (int n = 0; n < 300; ++n) {
    const bool given = n % 2 == 1;
    SpawnEnemyMissile(t.game, 4, given ? -1 : 0, 333, given ? 150 : 0);
    const Entity& e = Icbm(4);
    ASSERT_TRUE(e.Active);
    if (given) {
      EXPECT_EQ(e.X, 333);
    }
    EXPECT_GE(e.X, 10);
    EXPECT_LE(e.X, 959);
    EXPECT_EQ(e.Y, given ? 150 : 0);
    EXPECT_EQ(e.HeadX(), e.X);
    EXPECT_EQ(e.HeadY(), e.Y);
    EXPECT_GE(e.TargetX, 5);
    EXPECT_LE(e.TargetX, 964);
    EXPECT_GE(e.Speed, 2.0f);
    EXPECT_LE(e.Speed, 3.5f);
    EXPECT_EQ(e.Distance, 0);
    EXPECT_EQ(e.MissileCourse(),
              e.TargetX == e.X ? Course::Straight : (e.TargetX > e.X ? Course::Right : Course::Left));
    // The path runs to (TargetX, 505).
    const double reach = std::tan(e.Angle) * (505 - e.Y);
    EXPECT_NEAR(reach, std::abs(e.TargetX - e.X), 0.01);
  }
}

TEST_F(EnemyMissiles, PathFromTheTopRightCornerEndsAtItsTarget) {
  Entity& e = Icbm(0);
  e = Entity{};
  e.Active = true;
  e.X = e.HeadX() = 959;
  e.Y = e.HeadY() = 0;
  e.TargetX = 5;
  e.SetCourse(Course::Left);
  e.Angle = static_cast<float>(std::atan(954.0 / 505.0));
  e.Speed = 3;
  s().MissilesL = -1;  // the path crosses the left site's ground
  int steps = 0;
  while (e.H < 505 && steps < 1000) {
    MoveEnemyMissiles(t.game);
    ++steps;
  }
  EXPECT_NEAR(e.W, 5, 6);  // the last step may overshoot the edge by under one step
  EXPECT_TRUE(e.Active);
  MoveEnemyMissiles(t.game);  // at the bottom edge it vanishes
  EXPECT_FALSE(e.Active);
}

TEST_F(EnemyMissiles, VerticalMissileFallsAtFullSpeed) {
  Head(2, 150, 0);
  Icbm(2).Speed = 4;
  for (int i = 1; i <= 10; ++i) {
    MoveEnemyMissiles(t.game);
    EXPECT_EQ(Icbm(2).W, 150);
    EXPECT_EQ(Icbm(2).H, 4 * i);
  }
}

TEST_F(EnemyMissiles, GroundLineTestsEveryFrameBelowIt) {
  // Between cities the missile falls to the bottom edge and vanishes without cost.
  Head(0, 150, 460);
  Icbm(0).Speed = 5;
  int frames = 0;
  while (Icbm(0).Active && frames < 100) {
    MoveEnemyMissiles(t.game);
    ++frames;
  }
  EXPECT_EQ(frames, 10);  // 460 -> 505 in nine moves, freed on the tenth
  EXPECT_EQ(s().CityCount, 8);

  // Over a city it is stopped at the first frame its head is on the city.
  Head(1, 120, 460);
  Icbm(1).Speed = 5;
  MoveEnemyMissiles(t.game);  // 465: tested next frame, misses (city top is 472)
  MoveEnemyMissiles(t.game);  // 470
  EXPECT_TRUE(Icbm(1).Active);
  EXPECT_TRUE(s().Cities[0].Active);
  MoveEnemyMissiles(t.game);  // test at 470 misses, moves to 475
  MoveEnemyMissiles(t.game);  // test at 475 hits
  EXPECT_FALSE(Icbm(1).Active);
  EXPECT_FALSE(s().Cities[0].Active);
}

struct LaunchCase {
  int counted;   // IcbmCount from the last frame
  int busy;      // slots already in use: 0 to busy - 1, but slot 2 is free
  int launched;  // missiles the tick launches
};

TEST_F(EnemyMissiles, LaunchTimerFillsTheLowestFreeSlots) {
  const LaunchCase cases[] = {{30, 0, 0}, {31, 5, 0}, {11, 5, 1}, {29, 28, 1}, {10, 5, 11}, {0, 0, 11}, {5, 25, 6}};
  for (const LaunchCase& c : cases) {
    ArmField(t);
    t.state().Spawns.NewIcbm.SetInterval(2000, t.ws.GetTickCount());
    for (int i = 0; i < c.busy; ++i)
      if (i != 2) Head(i, 100, 100);
    const int before = Active();
    s().IcbmCount = c.counted;
    TimerNewIcbm_Timer(t.game);
    SCOPED_TRACE(::testing::Message() << "counted " << c.counted << " busy " << c.busy);
    EXPECT_EQ(Active() - before, c.launched);
    // Only the lowest slots are taken.
    int highest = -1;
    for (int i = 0; i < 30; ++i)
      if (Icbm(i).Active && Icbm(i).Y == 0) highest = i;
    int freeBelow = 0;
    for (int i = 0; i < highest; ++i) freeBelow += !Icbm(i).Active;
    EXPECT_EQ(freeBelow, 0);
    const int interval = t.state().Spawns.NewIcbm.Interval();
    if (c.counted >= 30) {
      EXPECT_EQ(interval, 2000);
    } else {
      EXPECT_GE(interval, 300);
      EXPECT_LE(interval, 1800);
    }
  }
}

// Twenty high parents in slots 10 to 29, each with its own head; slots 0 to 9 free.
class Split : public EnemyMissiles {
 protected:
  void Parents() {
    ArmField(t);
    for (int i = 10; i < 30; ++i) Head(i, 30 * i, 100 + i);
  }
};

TEST_F(Split, MakesThreeToSixChildrenAtTheParentsHead) {
  int seen[7] = {};
  for (int n = 0; n < 200; ++n) {
    Parents();
    s().IcbmCount = 1;
    SplitEnemyMissile(t.game);
    int parent = -1;
    for (int i = 10; i < 30; ++i)
      if (!Icbm(i).Active) parent = i;
    ASSERT_NE(parent, -1);
    const int children = Active() - 19;
    ASSERT_GE(children, 3);
    ASSERT_LE(children, 6);
    seen[children] += 1;
    for (int i = 0; i < children; ++i) {
      EXPECT_EQ(Icbm(i).X, 30 * parent);
      EXPECT_EQ(Icbm(i).Y, 100 + parent);
    }
  }
  // 4 and 5 twice as likely as 3 and 6.
  EXPECT_GT(seen[4], seen[3]);
  EXPECT_GT(seen[5], seen[6]);
}

TEST_F(Split, NeedsRoomForThree) {
  for (int n = 0; n < 20; ++n) {
    Parents();
    s().IcbmCount = 25;
    SplitEnemyMissile(t.game);
    EXPECT_EQ(Active(), 19 + 3);
  }
  Parents();
  s().IcbmCount = 26;
  SplitEnemyMissile(t.game);
  EXPECT_EQ(Active(), 20);
}

TEST_F(Split, ParentsLowOnTheFieldAreNeverChosen) {
  ArmField(t);
  for (int i = 0; i < 30; i += 2) Head(i, 10 + 30 * i, 400);
  s().IcbmCount = 0;
  for (int n = 0; n < 50; ++n) SplitEnemyMissile(t.game);
  EXPECT_EQ(Active(), 15);
}

TEST_F(Split, FullTableStillRemovesTheParent) {
  ArmField(t);
  for (int i = 0; i < 30; ++i) Head(i, 10 + 30 * i, 100);
  s().IcbmCount = 0;
  SplitEnemyMissile(t.game);
  EXPECT_EQ(Active(), 29);
}

TEST_F(EnemyMissiles, SplitTimerDrawsThreeToFiveSeconds) {
  bool seen[3] = {};
  for (int n = 0; n < 100; ++n) {
    TimerMissileSplit_Timer(t.game);
    const int interval = t.state().Spawns.Split.Interval();
    ASSERT_TRUE(interval == 3000 || interval == 4000 || interval == 5000) << interval;
    seen[interval / 1000 - 3] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

}  // namespace
}  // namespace bastiron
