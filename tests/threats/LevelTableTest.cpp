// The level set-up: parameters per level, the new-game rules, launchers, cities, the opening wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Game.h"
#include "tests/support/TestGame.h"
#include "threats/LevelTable.h"

namespace bastiron {
namespace {

using testing::TestGame;

// Runs the level set-up, StartGameVar, on a TestGame and checks what it leaves in the game state,
// the spawn timers and the window's labels. LevelNum is the main input, and a set-up at 0 is a new
// game that restores cities and clears the reserve and upgrades. SetUpTo therefore starts at 0 and
// climbs one level at a time on the same state. Tests write options such as SkipTraining or Cheat
// before that climb, but damage and reserves after it, followed by another StartGameVar. Random
// draws are checked by range over repeated set-ups.
class LevelTable : public ::testing::Test {
 protected:
  GameState& s() { return t.state(); }
  MainWindow& m() { return t.main(); }
  // A new game's first set-up (as the new-game dialog leaves things), then levels up to `levelNum`.
  void SetUpTo(int levelNum) {
    s().LevelNum = 0;
    s().BaseFrameInterval = 66;
    StartGameVar(t.game);
    for (int level = 1; level <= levelNum; ++level) {
      s().LevelNum = level;
      StartGameVar(t.game);
    }
  }
  // Counts the whole table, so a missile left over from an earlier set-up in the climb would break
  // an exact comparison with the opening wave.
  int ActiveIcbms() {
    int n = 0;
    for (const Entity& e : s().Entities[EntityKind::Icbm]) n += e.Active;
    return n;
  }
  TestGame t;
};

// One row of expected results. LevelNum counts from 0, so row 4 is shown to the player as "Level:
// 5". A bTypeMax or bonusMax of -1 means the level has no aircraft or no crates, and the zeros in
// the columns that go with it are fillers that are not compared.
struct LevelCase {
  int levelNum;
  const char* clock;
  int barStep;
  float speedMin, speedMax;
  int opening;
  long trail;
  int bTypeMin, bTypeMax, bombSpeed, gapMin, gapMax;
  int bonusMin, bonusMax;
  int missiles;
  int bankStyle;
};

TEST_F(LevelTable, ParametersByLevel) {
  const LevelCase cases[] = {
      {0, "15.0", 969, 1.0f, 1.5f, 10, ColorLong(255, 255, 255), 0, -1, 0, 0, 0, 0, -1, 23, 0},
      {1, "20.0", 727, 1.0f, 2.0f, 10, ColorLong(255, 255, 255), 0, -1, 0, 0, 0, 0, -1, 23, 0},
      {2, "25.0", 581, 1.5f, 2.5f, 10, ColorLong(255, 255, 255), 0, -1, 0, 0, 0, 0, -1, 23, 0},
      {3, "60.0", 242, 1.5f, 2.5f, 12, ColorLong(255, 0, 0), 0, -1, 0, 0, 0, 0, 1, 23, 0},
      {4, "60.0", 242, 1.5f, 2.0f, 13, ColorLong(255, 255, 0), 0, 0, 2, 150, 200, 0, 1, 23, 0},
      {8, "60.0", 242, 2.5f, 2.5f, 15, ColorLong(0, 255, 255), 1, 4, 2, 150, 150, 1, 4, 23, 0},
      {9, "60.0", 242, 2.0f, 3.0f, 15, ColorLong(0, 200, 255), 1, 5, 2, 150, 150, 1, 4, 27, 1},
      {15, "60.0", 242, 3.5f, 4.0f, 17, ColorLong(255, 0, 200), 6, 9, 3, 70, 100, 2, 7, 27, 1},
      {18, "60.0", 242, 4.0f, 4.5f, 18, ColorLong(200, 0, 0), 10, 12, 4, 50, 70, 0, 9, 27, 1},
      {20, "60.0", 242, 5.0f, 5.0f, 20, ColorLong(0, 0, 0), 6, 12, 4, 25, 25, 4, 9, 27, 1},
  };
  for (const LevelCase& c : cases) {
    SetUpTo(c.levelNum);
    SCOPED_TRACE(::testing::Message() << "LevelNum " << c.levelNum);
    EXPECT_EQ(s().LevelNum, c.levelNum);
    EXPECT_EQ(m().LblTimeLeft->caption, c.clock);
    // The bar's width of 14535 divided by the seconds on the clock, to the nearest whole number:
    // 14535 / 15 = 969, 14535 / 20 = 726.75, so 727, and 14535 / 60 = 242.25, so 242.
    EXPECT_EQ(s().BarStep, c.barStep);
    EXPECT_EQ(m().ProTimeLeft->width, 14535);
    EXPECT_EQ(s().IcbmSpeedMin, c.speedMin);
    EXPECT_EQ(s().IcbmSpeedMax, c.speedMax);
    EXPECT_EQ(s().OpeningIcbms, c.opening);
    EXPECT_EQ(s().TrailColor, c.trail);
    EXPECT_EQ(s().AircraftTypeMax, c.bTypeMax);
    if (c.bTypeMax != -1) {
      EXPECT_EQ(s().AircraftTypeMin, c.bTypeMin);
      EXPECT_EQ(s().BombSpeed, c.bombSpeed);
      EXPECT_EQ(s().SalvoGapMin, c.gapMin);
      EXPECT_EQ(s().SalvoGapMax, c.gapMax);
    }
    EXPECT_EQ(s().CrateTypeMax, c.bonusMax);
    if (c.bonusMax != -1) {
      EXPECT_EQ(s().CrateTypeMin, c.bonusMin);
      EXPECT_EQ(s().CrateLife, 30);
    }
    EXPECT_EQ(s().MissilesL, c.missiles);
    EXPECT_EQ(s().MissilesR, c.missiles);
    EXPECT_EQ(s().SiteStyle, c.bankStyle);
    // SiteStyle is also the index of the site's entity in use, so from LevelNum 9 entry 1 must be
    // active.
    EXPECT_TRUE(s().Site(1)[c.bankStyle].Active);
    EXPECT_EQ(m().LblLevel->caption, "Level: " + std::to_string(c.levelNum + 1));
    EXPECT_EQ(s().GamePlay, PlayState::SetUp);
    // SetUpTo put 66 in BaseFrameInterval, and the set-up must carry it over to the running
    // interval.
    EXPECT_EQ(s().FrameInterval, 66);
    // The opening wave stands on the top edge in the lowest slots.
    EXPECT_EQ(ActiveIcbms(), c.opening);
    for (int i = 0; i < c.opening; ++i) EXPECT_EQ(s().Entities[EntityKind::Icbm][i].Y, 0);
    // Timers: splits and aircraft from level 5, crates from level 4.
    const bool splits = c.levelNum >= 4;
    EXPECT_EQ(s().Spawns.Split.Interval() != 0, splits);
    if (splits) {
      EXPECT_TRUE(s().Spawns.Split.Enabled());
    }
    EXPECT_EQ(s().Spawns.Bomber.Enabled(), c.bTypeMax != -1);
    EXPECT_EQ(s().Spawns.Bonus.Enabled(), c.bonusMax != -1);
  }
}

// Inclusive bounds for the random first intervals. Equal bounds pin the value: at LevelNum 11 the
// split must come at exactly 3000 ms.
struct TimerRangeCase {
  int levelNum;
  int splitMin, splitMax;    // first split, ms
  int bomberMin, bomberMax;  // first aircraft, ms
  int bonusMin, bonusMax;    // crate interval, ms
};

TEST_F(LevelTable, FirstIntervalsStayInTheirRanges) {
  const TimerRangeCase cases[] = {
      {4, 3000, 5000, 7000, 10000, 2000, 5000}, {9, 2000, 4000, 5000, 10000, 1000, 4000},
      {11, 3000, 3000, 4000, 9000, 2000, 3000}, {12, 3000, 4000, 9000, 11000, 2000, 3000},
      {18, 3000, 5000, 2000, 7000, 2000, 4000},
  };
  for (const TimerRangeCase& c : cases) {
    // Stops one level short, so that the level under test is set up only in the loop below, with
    // fresh draws in each of its 20 rounds.
    SetUpTo(c.levelNum - 1);
    for (int n = 0; n < 20; ++n) {
      s().LevelNum = c.levelNum;
      StartGameVar(t.game);
      SCOPED_TRACE(::testing::Message() << "LevelNum " << c.levelNum);
      const int split = s().Spawns.Split.Interval();
      // Splits are drawn in whole seconds; the bounds alone would let 3500 through.
      EXPECT_EQ(split % 1000, 0);
      EXPECT_GE(split, c.splitMin);
      EXPECT_LE(split, c.splitMax);
      EXPECT_GE(s().Spawns.Bomber.Interval(), c.bomberMin);
      EXPECT_LE(s().Spawns.Bomber.Interval(), c.bomberMax);
      EXPECT_GE(s().Spawns.Bonus.Interval(), c.bonusMin);
      EXPECT_LE(s().Spawns.Bonus.Interval(), c.bonusMax);
    }
  }
}

TEST_F(LevelTable, NewGameStartsWithEightCitiesAndNoUpgrades) {
  SetUpTo(6);
  s().WeaponM = Weapon::Triple;
  s().ReserveCities = 2;
  s().CityCount = 3;
  // A destroyed city is both inactive and at Frame -1. Five go down here to agree with the
  // CityCount of 3 above.
  for (int i = 0; i < 5; ++i) s().Cities[i].Active = false, s().Cities[i].Frame = -1;
  s().LevelNum = 0;
  StartGameVar(t.game);
  EXPECT_EQ(s().CityCount, 8);
  EXPECT_EQ(s().ReserveCities, 0);
  EXPECT_EQ(s().WeaponM, Weapon::Single);
  for (const Entity& city : s().Cities) {
    EXPECT_TRUE(city.Active);
    EXPECT_GE(city.Frame, 0);
    EXPECT_LE(city.Frame, 23);
  }
  EXPECT_EQ(s().Spawns.Split.Interval(), 0);  // an interval of 0 never fires
  EXPECT_FALSE(s().Spawns.Bomber.Enabled());
  EXPECT_FALSE(s().Spawns.Bonus.Enabled());
  EXPECT_EQ(m().LblReserveCount->caption, "0");
}

TEST_F(LevelTable, SkipAndLevelSelectOnTheFirstSetUp) {
  s().SkipTraining = true;
  SetUpTo(0);
  EXPECT_EQ(s().LevelNum, 3);
  EXPECT_EQ(m().LblTimeLeft->caption, "60.0");
  EXPECT_EQ(s().CityCount, 8);
  EXPECT_EQ(s().OpeningIcbms, 12);

  // The level-select code wins over the skip box.
  s().Cheat = true;
  // Counts from 0 like LevelNum, so 15 reads "Level: 16". SkipTraining is still on, which would
  // give 3.
  s().CheatLevel = 15;
  SetUpTo(0);
  EXPECT_EQ(s().LevelNum, 15);
  EXPECT_EQ(s().IcbmSpeedMin, 3.5f);
  EXPECT_EQ(s().IcbmSpeedMax, 4.0f);
  EXPECT_EQ(s().MissilesM, 27);
  EXPECT_EQ(m().LblLevel->caption, "Level: 16");

  // With both options off a new game must start at 0 again, so neither may leave a trace in the
  // state.
  s().SkipTraining = false;
  s().Cheat = false;
  SetUpTo(0);
  EXPECT_EQ(s().LevelNum, 0);
  EXPECT_EQ(m().LblTimeLeft->caption, "15.0");
}

TEST_F(LevelTable, NinetyNineMissileCode) {
  s().Cheat = true;
  // With Cheat on, -1 selects no level but fills each launcher to 99; the level 15 chosen above
  // got the normal 27.
  s().CheatLevel = -1;
  SetUpTo(2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s().Missiles(i), 99);
  // A stock of 99 is shown as one icon with a times sign and a number.
  EXPECT_TRUE(m().ImMiddleMissiles[0]->visible);
  EXPECT_FALSE(m().ImMiddleMissiles[1]->visible);
  EXPECT_TRUE(m().LblTimes[1]->visible);
  EXPECT_TRUE(m().LblMiddleCount->visible);
  EXPECT_EQ(m().LblMiddleCount->caption, "99");
}

// The rows give an exact outcome although a short reserve is spent at random. City 0 is left out
// of that draw, and the other destroyed cities number just as many as the reserve: with 2 in
// reserve and 0, 4 and 6 down, 4 and 6 must return.
struct RebuildCase {
  int reserve;
  std::vector<int> destroyed;
  std::vector<int> stillDestroyed;  // after the set-up
  int reserveAfter;
};

TEST_F(LevelTable, CitiesRebuiltFromTheReserve) {
  const RebuildCase cases[] = {
      {2, {0, 4, 6}, {0}, 0},  // too few: random cities among 1 to 7, never the leftmost
      {3, {0, 5}, {}, 1},      // enough: in order from the left
      {1, {0, 1}, {0}, 0},    {0, {2, 3}, {2, 3}, 0}, {4, {}, {}, 4},
  };
  for (const RebuildCase& c : cases) {
    for (int n = 0; n < 10; ++n) {
      SetUpTo(3);
      for (int i : c.destroyed) s().Cities[i].Active = false, s().Cities[i].Frame = -1;
      s().CityCount = 8 - static_cast<int>(c.destroyed.size());
      s().ReserveCities = c.reserve;
      // Has to be a later level: a set-up at 0 would restore all eight cities and empty the
      // reserve.
      s().LevelNum = 4;
      StartGameVar(t.game);
      SCOPED_TRACE(::testing::Message() << "reserve " << c.reserve);
      for (int i = 0; i < 8; ++i) {
        const bool down = std::find(c.stillDestroyed.begin(), c.stillDestroyed.end(), i) != c.stillDestroyed.end();
        EXPECT_EQ(s().Cities[i].Active, !down) << "city " << i;
        if (!down) {
          EXPECT_NE(s().Cities[i].Frame, -1);
        }
      }
      EXPECT_EQ(s().ReserveCities, c.reserveAfter);
      EXPECT_EQ(s().CityCount, 8 - static_cast<int>(c.stillDestroyed.size()));
      EXPECT_EQ(m().LblReserveCount->caption, std::to_string(c.reserveAfter));
    }
  }
}

TEST_F(LevelTable, SetUpPinsTheCursorAndShowsThePlayer) {
  s().Callsign = "Ada";
  s().Score = 4321;
  SetUpTo(3);
  // One pixel wide and one high, which holds the cursor in place.
  EXPECT_EQ(t.backend.Clip(), (platform::Rect{512, 447, 513, 448}));
  EXPECT_EQ(m().LblCallsign->caption, "Commander: Ada");
  // The score set before the climb is still there, so even the set-up at LevelNum 0 does not clear
  // it.
  EXPECT_EQ(m().LblScore->caption, "4321");
  EXPECT_EQ(s().AircraftType, 0);
  // Still 0 although the opening wave of 12 already stands in the table.
  EXPECT_EQ(s().IcbmCount, 0);
}

}  // namespace
}  // namespace bastiron
