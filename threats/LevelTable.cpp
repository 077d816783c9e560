// The level table and StartGameVar, which sets up a level: its parameters, the
// new-game rules on level 1, fresh entities, full launchers, cities rebuilt from the
// reserve and the opening wave.
#include "threats/LevelTable.h"

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "threats/EnemyMissiles.h"
#include "world/FireControl.h"
#include "world/FrameLoop.h"
#include "world/LauncherDisplay.h"
#include "world/Renderer.h"

namespace bastiron {

namespace {

// clang-format off
constexpr LevelRow kLevelTable[kLevels] = {
  // secs  trail colour   speeds      open split   aircraft  first   bomb gap       crates  every
  {15, 255, 255, 255, 1.0f, 1.5f, 10, 0, 0,  -1, -1,  0, 0,  0,   0,   0,  -1, -1,  0, 0},
  {20, 255, 255, 255, 1.0f, 2.0f, 10, 0, 0,  -1, -1,  0, 0,  0,   0,   0,  -1, -1,  0, 0},
  {25, 255, 255, 255, 1.5f, 2.5f, 10, 0, 0,  -1, -1,  0, 0,  0,   0,   0,  -1, -1,  0, 0},
  {60, 255,   0,   0, 1.5f, 2.5f, 12, 0, 0,  -1, -1,  0, 0,  0,   0,   0,   0,  1,  3, 2},
  {60, 255, 255,   0, 1.5f, 2.0f, 13, 3, 3,   0,  0,  3, 7,  2, 150, 200,   0,  1,  3, 2},
  {60,   0, 255,   0, 2.0f, 2.0f, 13, 3, 3,   0,  1,  3, 7,  2, 150, 200,   0,  3,  2, 2},
  {60,   0, 255, 100, 2.0f, 2.5f, 14, 3, 3,   0,  2,  3, 7,  2, 150, 200,   0,  3,  2, 2},
  {60,   0, 255, 200, 2.5f, 2.5f, 14, 3, 3,   0,  3,  5, 5,  2, 150, 200,   0,  3,  2, 2},
  {60,   0, 255, 255, 2.5f, 2.5f, 15, 3, 3,   1,  4,  5, 5,  2, 150, 150,   1,  4,  3, 1},
  {60,   0, 200, 255, 2.0f, 3.0f, 15, 3, 2,   1,  5,  5, 5,  2, 150, 150,   1,  4,  3, 1},
  {60,   0, 100, 255, 2.5f, 3.5f, 16, 3, 3,   1,  6,  5, 2,  3, 100, 150,   1,  5,  1, 2},
  {60,   0,   0, 255, 2.5f, 3.5f, 16, 1, 3,   3,  7,  5, 4,  3, 100, 150,   1,  5,  1, 2},
  {60, 100,   0, 255, 3.0f, 3.5f, 16, 2, 3,   2,  7,  2, 9,  3,  70, 150,   1,  6,  1, 2},
  {60, 200,   0, 255, 3.5f, 3.5f, 16, 3, 3,   4,  7,  5, 4,  3,  70, 130,   1,  6,  1, 2},
  {60, 255,   0, 255, 3.5f, 3.5f, 17, 3, 3,   3,  7,  5, 2,  3,  70, 120,   2,  7,  1, 2},
  {60, 255,   0, 200, 3.5f, 4.0f, 17, 3, 3,   6,  9,  5, 2,  3,  70, 100,   2,  7,  1, 2},
  {60, 255,   0, 100, 3.5f, 4.0f, 17, 3, 3,   3,  9,  2, 2,  3,  50, 100,   3,  9,  1, 2},
  {60, 255,   0,   0, 4.0f, 4.0f, 18, 3, 3,   6, 10,  2, 2,  3,  50, 100,   3,  9,  1, 2},
  {60, 200,   0,   0, 4.0f, 4.5f, 18, 3, 3,  10, 12,  5, 2,  4,  50,  70,   0,  9,  2, 2},
  {60, 150, 150, 150, 4.5f, 5.0f, 19, 3, 3,   6, 12,  2, 2,  4,  50,  50,   4,  9,  1, 2},
  {60,   0,   0,   0, 5.0f, 5.0f, 20, 3, 3,   6, 12,  5, 2,  4,  25,  25,   4,  9,  1, 2},
};
// clang-format on

int Seconds(Game& g, int spread, int base) {
  // The result is in milliseconds, and the fraction of a second survives: spread 3, base 7 and a
  // draw of 0.5 give 8500.
  return Round((spread * static_cast<double>(g.random.Next()) + base) * 1000);
}

// Holds the part of a row that every level uses, so both paths through LevelStep call it.
// OpeningIcbms is read later, by the launch loop at the end of StartGameVar.
void EnemyMissileRow(Game& g, const LevelRow& row) {
  auto& s = g.state;
  s.TrailColor = ColorLong(row.red, row.green, row.blue);
  s.IcbmSpeedMin = row.speedMin;
  s.IcbmSpeedMax = row.speedMax;
  s.OpeningIcbms = row.opening;
}

// Step 4 of the set-up: the level's parameters. Level 1 also starts a new game and may
// hand over to another level (the level-select code, or the skip of the training missions).
void LevelStep(Game& g, bool newGameJumps) {
  auto& s = g.state;
  // The guard keeps the index within the 21 rows. LevelSeconds then stays at the 60 that
  // StartGameVar has just set.
  if (s.LevelNum < 0 || s.LevelNum >= kLevels) return;  // parameters stay as they were
  const LevelRow& row = kLevelTable[s.LevelNum];
  if (s.LevelNum == 0) {
    // Applied before a possible jump, so the row of the level jumped to overwrites these values.
    EnemyMissileRow(g, row);
    s.CityCount = 8;
    s.ReserveCities = 0;
    s.AircraftTypeMax = -1;
    s.CrateTypeMax = -1;
    // A jump to index 3 or higher switches Bonus back on in the nested call, and from index 4
    // Bomber as well.
    g.state.Spawns.Bonus.SetEnabled(false, g.ws.GetTickCount());
    g.state.Spawns.Bonus.SetInterval(0, g.ws.GetTickCount());
    g.state.Spawns.Bomber.SetEnabled(false, g.ws.GetTickCount());
    g.state.Spawns.Split.SetInterval(0, g.ws.GetTickCount());
    for (int i = 0; i < 3; ++i) {
      s.WeaponOf(i) = Weapon::Single;
      Launcher(g, i).weapon->picture = nullptr;
    }
    for (Entity& city : s.Cities) {
      city.Active = true;
      city.SetCityPicture(Int(24 * g.random.Next()));
    }
    // CheatLevel -1 means no level was chosen; with Cheat on, StartGameVar then loads 99 missiles
    // instead. A chosen level takes precedence over SkipTraining.
    if (newGameJumps && s.Cheat && s.CheatLevel != -1) {
      s.LevelNum = s.CheatLevel;
      // Passing false stops a second jump: a CheatLevel of 0 comes back into this branch and ends
      // at the 15-second clock instead of recursing forever.
      LevelStep(g, false);
    } else if (newGameJumps && s.SkipTraining) {
      s.LevelNum = 3;
      LevelStep(g, false);
    } else {
      s.LevelSeconds = 15;
    }
    // The row reference still points at the first level's row even after a jump, so going on from
    // here would put that row's values over those of the level jumped to.
    return;
  }
  EnemyMissileRow(g, row);
  // Only indexes 1 and 2 take their clock from the table here; later levels keep the 60 seconds
  // set by StartGameVar.
  if (s.LevelNum <= 2) {
    s.LevelSeconds = row.seconds;
    s.AircraftTypeMax = -1;
    s.CrateTypeMax = -1;
    return;
  }
  // Index 3 brings crates but no aircraft, so the bomber columns of its row are not read.
  if (s.LevelNum == 3) {
    g.state.Spawns.Bomber.SetEnabled(false, g.ws.GetTickCount());
    s.AircraftTypeMax = -1;
  } else {
    g.state.Spawns.Bomber.SetInterval(Seconds(g, row.bomberSpread, row.bomberBase), g.ws.GetTickCount());
    g.state.Spawns.Bomber.SetEnabled(true, g.ws.GetTickCount());
    s.BombSpeed = row.bombSpeed;
    s.SalvoGapMin = row.salvoGapMin;
    s.SalvoGapMax = row.salvoGapMax;
    s.AircraftTypeMin = row.bTypeMin;
    s.AircraftTypeMax = row.bTypeMax;
  }
  s.CrateTypeMin = row.bonusTypeMin;
  s.CrateTypeMax = row.bonusTypeMax;
  s.CrateLife = 30;
  g.state.Spawns.Bonus.SetInterval(Seconds(g, row.bonusSpread, row.bonusBase), g.ws.GetTickCount());
  g.state.Spawns.Bonus.SetEnabled(true, g.ws.GetTickCount());
  if (s.LevelNum >= 4) {
    g.state.Spawns.Split.SetEnabled(true, g.ws.GetTickCount());
    // Int is applied before the multiplication, so the delay is in whole seconds, unlike in
    // Seconds: spread 3, base 3 and a draw of 0.5 give 4000 ms, not 4500.
    g.state.Spawns.Split.SetInterval(Int(row.splitSpread * static_cast<double>(g.random.Next()) + row.splitBase) * 1000,
                                     g.ws.GetTickCount());
  }
}

// Moves one city from the reserve to the field, so the sum of the two counts stays the same. The
// caller checks that the city is down and the reserve is not empty.
void RebuildCity(Game& g, Entity& city) {
  auto& s = g.state;
  city.Active = true;
  city.SetCityPicture(Int(24 * g.random.Next()));
  s.CityCount += 1;
  s.ReserveCities -= 1;
}

// Destroyed cities stand again while reserve cities last.
void RebuildFromReserve(Game& g) {
  auto& s = g.state;
  if (s.ReserveCities < 1 || s.CityCount >= 8) return;
  if (s.ReserveCities < 8 - s.CityCount) {
    // Not enough for all: random cities among 1 to 7 (the leftmost is never drawn).
    const int times = s.ReserveCities;
    // The bound is a copy because RebuildCity lowers ReserveCities; tested directly, a reserve of
    // 4 would rebuild only 2 cities.
    for (int n = 0; n < times; ++n) {
      int i;
      do {
        i = Int(7 * g.random.Next() + 1);
      } while (s.Cities[i].Active);
      RebuildCity(g, s.Cities[i]);
    }
  } else {
    // The reserve covers every gap here, city 0 included: with 6 standing and 3 in reserve, both
    // gaps fill and 1 stays in reserve.
    for (Entity& city : s.Cities)
      if (!city.Active && s.ReserveCities >= 1) RebuildCity(g, city);
  }
}

}  // namespace

// levelNum must be 0 to 20, as it indexes the table directly. The row is constant static data, so
// the reference stays valid.
const LevelRow& LevelTableRow(int levelNum) { return kLevelTable[levelNum]; }

void StartGameVar(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  PinCursor(g);
  ShowScore(g);
  m.LblCallsign->caption = "Commander: " + s.Callsign;
  s.GamePlay = PlayState::SetUp;
  s.LevelSeconds = 60;

  // May change LevelNum, so whatever depends on the level comes after it: a jump to index 12 must
  // show "Level: 13" and get that level's site style and missile load.
  LevelStep(g, true);

  WindLevelClock(g);
  m.LblLevel->caption = "Level: " + NumText(s.LevelNum + 1);
  for (int i = 0; i < 3; ++i) {
    Launcher(g, i).x->visible = false;
    Launcher(g, i).count->visible = false;
  }
  s.SiteStyle = s.LevelNum > 8 ? 1 : 0;

  ResetSprites(g);

  const int load = (s.Cheat && s.CheatLevel == -1) ? 99 : (s.LevelNum > 8 ? 27 : 23);
  for (int i = 0; i < 3; ++i) {
    // Any value but -1 also brings a destroyed site back, since HitGround takes -1 to mean the
    // site is gone.
    s.Missiles(i) = load;
    LauncherControls c = Launcher(g, i);
    for (int k = 0; k < 10; ++k) c.icons[k]->visible = k == 0;
    c.x->visible = true;
    c.count->caption = NumText(load);
    c.count->visible = true;
    s.Site(i)[s.SiteStyle].Active = true;
  }

  const int picture = Int(24 * g.random.Next()) + 1;
  m.ImExtraCity->picture = g.ws.GetMedia().LoadPicture(g.ws.DataPath(datafiles::CityPicture(picture)));

  RebuildFromReserve(g);
  // Read after the rebuilding, so the label shows what is left in reserve.
  m.LblReserveCount->caption = NumText(s.ReserveCities);

  s.IcbmCount = 0;
  s.AircraftType = 0;
  for (int slot = 0; slot < s.OpeningIcbms; ++slot) SpawnEnemyMissile(g, slot, 0, 0, 0);

  // Undoes the interval of 1 that AllGoneCheck sets once every city and site is lost.
  s.FrameInterval = static_cast<float>(s.BaseFrameInterval);
}

}  // namespace bastiron
