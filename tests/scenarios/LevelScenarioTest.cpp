// Whole levels in virtual time: a scripted gunner defends against everything a level
// sends, while the invariants of the tables and the score are checked after every frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "core/Game.h"
#include "core/Numbers.h"
#include "tests/scenarios/Gunner.h"
#include "tests/scenarios/LevelHarness.h"
#include "tests/support/TestGame.h"
#include "threats/EnemyMissiles.h"
#include "threats/LevelTable.h"
#include "world/FrameLoop.h"

namespace bastiron {
namespace {

using testing::Gunner;
using testing::TestGame;

// Whether a change of score within one frame is made of the game's own amounts: 30 per
// enemy missile, 50 per bomb, +160 or -700 for one aircraft, one crate's 100, 200, 500 or -1000.
bool ScoreChangeExplained(long delta) {
  for (long aircraft : {0L, 160L, -700L})
    for (long crate : {0L, 100L, 200L, 500L, -1000L}) {
      const long rest = delta - aircraft - crate;
      for (long bombs = 0; bombs <= 19; ++bombs) {
        const long missiles = rest - 50 * bombs;
        if (missiles >= 0 && missiles % 30 == 0 && missiles / 30 <= 60) return true;
      }
    }
  return false;
}

// Once every launcher is empty the frame cap is lifted and the rest of the level's clock
// runs at one frame per millisecond, so a level may take up to some 60000 frames.
constexpr int kFrameGuard = 90000;

struct Watch {
  int frames = 0;
  int kills = 0;         // enemy missiles that ended in the air
  int aircraftSeen = 0;  // frames with an aircraft flying
  int cratesSeen = 0;
  int bombsSeen = 0;
  int splits = 0;    // enemy missiles born in the air (splits, salvoes)
  int launched = 0;  // enemy missiles launched in all
  bool allClear = false;
  int failures = 0;  // invariant breaches (each is also reported)
};

class LevelScenario : public ::testing::Test {
 protected:
  GameState& s() { return t.state(); }

  void NewGameAt(int levelNum, int frameInterval = 100) {
    s().BaseFrameInterval = frameInterval;
    s().ControlMode = ControlMode::Option::KeysAndMouse;
    s().KeyLeft = "A";
    s().KeyMiddle = "S";
    s().KeyRight = "D";
    s().Score = 0;
    s().LevelNum = 0;
    StartGameVar(t.game);
    if (levelNum > 0) {
      s().LevelNum = levelNum;
      StartGameVar(t.game);
    }
    testing::OpenField(t);
    t.backend.quitAfterTick = 10 * 60 * 1000;
  }

  void Check(bool ok, const char* what, Watch& w) {
    if (ok) return;
    ++w.failures;
    ADD_FAILURE() << what << " after frame " << w.frames;
  }

  // Plays the level to its all clear with the gunner, checking the invariants every frame.
  Watch Play() {
    Watch w;
    Gunner gunner(t);
    float lastScore = s().Score;
    std::array<Entity, 30> before = s().Entities[EntityKind::Icbm];
    std::string clock = t.main().LblTimeLeft->caption;
    std::uint32_t clockMoved = t.ws.GetTickCount();
    bool stalled = false;
    testing::PlayUntil(t, [&](int frame) {
      w.frames = frame;
      const auto& table = s().Entities;
      for (int row = 0; row < kKinds; ++row)
        for (int slot = 0; slot < kSlots; ++slot) {
          if (table.rows[row][slot].Active && slot >= kSlotCount[row]) Check(false, "slot beyond its kind's count", w);
        }
      Check(!table[EntityKind::Bomb][0].Active, "bomb slot 0 in use", w);
      int standing = 0, aircraft = 0, crates = 0;
      for (const Entity& c : s().Cities) {
        standing += c.Active;
      }
      Check(standing == s().CityCount, "CityCount", w);
      for (const Entity& a : table[EntityKind::Aircraft]) aircraft += a.Active;
      for (const Entity& c : table[EntityKind::Crate]) crates += c.Active;
      Check(aircraft <= 1 && crates <= 1, "one aircraft and one crate at most", w);
      for (int i = 0; i < 3; ++i) Check(s().Missiles(i) >= -1, "launcher count", w);
      if (s().LevelNum < 3) Check(t.main().LblScore->caption == "0", "score held at 0", w);
      const long delta = static_cast<long>(s().Score - (s().LevelNum < 3 ? 0.0f : lastScore));
      Check(ScoreChangeExplained(delta), "score change not made of the game's amounts", w);
      lastScore = s().Score;

      w.aircraftSeen += aircraft;
      w.cratesSeen += crates;
      for (int b = 1; b < 20; ++b) w.bombsSeen += table[EntityKind::Bomb][b].Active;
      for (int i = 0; i < 30; ++i) {
        const Entity& was = before[i];
        const Entity& now = table[EntityKind::Icbm][i];
        if (was.Active && !now.Active && was.H < 440) ++w.kills;
        if (now.Active && !was.Active && now.Y > 0) ++w.splits;  // born in the air
        if (now.Active && (!was.Active || was.X != now.X || was.Y != now.Y)) ++w.launched;
      }
      before = table[EntityKind::Icbm];
      // The level clock must keep running down to 0.
      const std::uint32_t now = t.ws.GetTickCount();
      if (t.main().LblTimeLeft->caption != clock) {
        clock = t.main().LblTimeLeft->caption;
        clockMoved = now;
      } else if (Val(clock) > 0 && now - clockMoved > 5000) {
        Check(false, ("level clock stalled at " + clock).c_str(), w);
        stalled = true;
      }
      gunner.AfterFrame(frame);
      return stalled || frame > kFrameGuard;
    });
    w.allClear = s().GamePlay == PlayState::Sequence && w.frames <= kFrameGuard && !stalled;
    shots = gunner.shots;
    std::printf(
        "level %d: %d launched, %d frames, %d shots, %d kills, %d splits, aircraft %d, crates %d, bombs %d, cities %d, "
        "missiles %d/%d/%d, score %.0f\n",
        s().LevelNum + 1, w.launched, w.frames, shots, w.kills, w.splits, w.aircraftSeen, w.cratesSeen, w.bombsSeen,
        s().CityCount, s().MissilesL, s().MissilesM, s().MissilesR, s().Score);
    return w;
  }

  TestGame t;
  int shots = 0;
};

TEST_F(LevelScenario, TrainingLevelOne) {
  NewGameAt(0);
  const Watch w = Play();
  EXPECT_TRUE(w.allClear);
  EXPECT_EQ(w.failures, 0);
  EXPECT_GE(w.frames, 150);  // 15 seconds at 10 frames per second, then what is left falls
  EXPECT_GE(w.kills, 10);
  EXPECT_EQ(w.aircraftSeen, 0);
  EXPECT_EQ(w.cratesSeen, 0);
  EXPECT_EQ(w.splits, 0);
  EXPECT_EQ(s().Score, 0.0f);
  EXPECT_LE(Val(t.main().LblTimeLeft->caption), 0);
}

TEST_F(LevelScenario, LevelFiveBringsAircraftAndSplits) {
  NewGameAt(4);
  const Watch w = Play();
  EXPECT_TRUE(w.allClear);
  EXPECT_EQ(w.failures, 0);
  EXPECT_GE(w.frames, 600);
  EXPECT_GE(w.kills, 40);
  EXPECT_GT(w.splits, 0);
  EXPECT_GT(w.aircraftSeen, 0);
  EXPECT_GT(w.cratesSeen, 0);
  EXPECT_GT(s().Score, 0.0f);
  EXPECT_GE(s().CityCount, 1);
}

TEST_F(LevelScenario, LevelNineteenSendsEverything) {
  NewGameAt(18, 50);
  const Watch w = Play();
  EXPECT_TRUE(w.allClear);
  EXPECT_EQ(w.failures, 0);
  EXPECT_GE(w.kills, 60);
  EXPECT_GT(w.splits, 0);
  EXPECT_GT(w.aircraftSeen, 0);
  EXPECT_GT(w.cratesSeen, 0);
  EXPECT_GT(w.bombsSeen, 0);
}

// One shot into a salvo fired from one point: the bursts carry from missile to missile.
TEST_F(LevelScenario, ChainReactionThroughASalvo) {
  NewGameAt(4);
  for (Entity& e : s().Entities[EntityKind::Icbm]) e.Active = false;
  t.state().Spawns.NewIcbm.SetEnabled(false, t.ws.GetTickCount());
  t.state().Spawns.Split.SetInterval(0, t.ws.GetTickCount());
  t.state().Spawns.Bomber.SetInterval(0, t.ws.GetTickCount());
  t.state().Spawns.Bonus.SetInterval(0, t.ws.GetTickCount());
  s().AircraftTypeMax = -1;
  s().CrateTypeMax = -1;
  for (int slot = 0; slot < 6; ++slot) SpawnEnemyMissile(t.game, slot, -1, 480, 120);
  CutLevelClock(t.game);  // nothing more comes; the level ends once all is quiet
  const int missilesBefore = s().MissilesM;
  // A shot from the middle launcher straight up, bursting where the salvo will be.
  t.backend.ScheduleClick(t.ws.GetTickCount(), 24 + 480, 125 + 140);
  int alive = 6;
  testing::PlayUntil(t, [&](int) {
    alive = 0;
    for (const Entity& e : s().Entities[EntityKind::Icbm]) alive += e.Active;
    return false;
  });
  EXPECT_EQ(s().MissilesM, missilesBefore - 1);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(s().Score, 180.0f);
}

}  // namespace
}  // namespace bastiron
