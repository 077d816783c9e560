// Aircraft: sending one in, its crossing, nose hits, salvoes, the civil types, and the
// timer after it has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/Game.h"
#include "core/Numbers.h"
#include "tests/support/TestGame.h"
#include "threats/Aircraft.h"
#include "world/Renderer.h"

namespace bastiron {
namespace {

using testing::TestGame;

class Aircraft : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSprites(t.game);
    t.game.random.Seed(4711);
    s().LevelClock = 30;
    t.main().LblTimeLeft->caption = 30.0;
    s().GamePlay = PlayState::Running;
    s().LevelNum = 18;
    s().AircraftTypeMin = 0;
    s().AircraftTypeMax = 12;
    s().SalvoGapMin = 50;
    s().SalvoGapMax = 70;
    s().BombSpeed = 3;
    s().Score = 1000;
  }
  GameState& s() { return t.state(); }
  Entity& Plane(int type) { return s().Entities[EntityKind::Aircraft][type]; }

  // Puts an aircraft of `type` in the air at (x, y), flying right or left,
  // with its next salvo `salvoIn` counter steps away.
  Entity& Fly(int type, int x, int y, Facing facing, int salvoIn = 100) {
    s().AircraftType = type;
    Entity& a = Plane(type);
    a.Active = true;
    a.X = x;
    a.Y = y;
    a.SetFacing(facing);
    a.Ticks = 0;
    a.LastFrame = salvoIn;
    return a;
  }
  // An explosion in its deadly body, centred on (x, y).
  void BlastAt(int x, int y) {
    Entity& e = s().Entities[EntityKind::SamBlast][0];
    e.Active = true;
    e.Frame = 10;
    e.X = x - 32;
    e.Y = y - 32;
  }
  int ActiveCount(EntityKind kind) {
    int n = 0;
    for (const Entity& e : s().Entities[kind]) n += e.Active;
    return n;
  }
  bool Played(const std::string& file) {
    for (const auto& ev : t.backend.SoundLog())
      if (ev.path.size() >= file.size() && ev.path.compare(ev.path.size() - file.size(), file.size(), file) == 0)
        return true;
    return false;
  }
  TestGame t;
};

// Every type, shot down by a blast on its nose: the score, the wreck and where it starts.
TEST_F(Aircraft, ShotDownByTheNoseLeavesItsWreck) {
  struct Case {
    int type, scoreChange;
    EntityKind wreckKind;
  };
  const Case cases[] = {
      {0, 160, EntityKind::WreckB},  {1, 160, EntityKind::WreckC},   {2, 160, EntityKind::WreckA},
      {3, -700, EntityKind::WreckC}, {4, 160, EntityKind::WreckA},   {5, 160, EntityKind::WreckC},
      {6, 160, EntityKind::WreckB},  {7, 160, EntityKind::WreckC},   {8, 160, EntityKind::WreckB},
      {9, 160, EntityKind::WreckB},  {10, -700, EntityKind::WreckC}, {11, 160, EntityKind::WreckA},
      {12, 160, EntityKind::WreckA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    ResetSprites(t.game);
    s().Score = 1000;
    const Facing facing = c.type % 2 ? Facing::Left : Facing::Right;
    Entity& a = Fly(c.type, 400, 120, facing);
    const int movedX =
        facing == Facing::Right ? Round(400 + static_cast<double>(a.Speed)) : Round(400 - static_cast<double>(a.Speed));
    const int noseX = facing == Facing::Right ? movedX + a.W : movedX;
    BlastAt(noseX, 120 + a.H / 2);
    t.state().Spawns.Bomber.SetEnabled(false, t.ws.GetTickCount());

    MoveAircraft(t.game);

    EXPECT_FALSE(a.Active);
    EXPECT_EQ(s().Score, 1000 + c.scoreChange);
    for (EntityKind kind : {EntityKind::WreckA, EntityKind::WreckB, EntityKind::WreckC}) {
      const Entity& w = s().Entities[kind][0];
      EXPECT_EQ(w.Active, kind == c.wreckKind) << "wreck kind " << Index(kind);
    }
    const Entity& w = s().Entities[c.wreckKind][0];
    EXPECT_EQ(w.X, movedX + a.W / 2 - w.W / 2);
    EXPECT_EQ(w.Y, 120 + a.H / 2 - w.H / 2);
    EXPECT_FLOAT_EQ(w.Speed, static_cast<float>(a.Speed * 1.2));
    EXPECT_EQ(w.MoverFacing(), facing);
    EXPECT_TRUE(t.state().Spawns.Bomber.Enabled());
    EXPECT_GE(t.state().Spawns.Bomber.Interval(), 2000);
    EXPECT_LE(t.state().Spawns.Bomber.Interval(), 7000);
  }
  EXPECT_TRUE(Played("explodespecial.wav"));
}

// A blast over the tail alone leaves the aircraft flying, whichever way it flies.
TEST_F(Aircraft, TailHitsDoNotCount) {
  for (int type : {0, 5, 10, 12})
    for (Facing facing : {Facing::Right, Facing::Left}) {
      SCOPED_TRACE("type " + std::to_string(type) + (facing == Facing::Right ? " flying right" : " flying left"));
      ResetSprites(t.game);
      s().Score = 1000;
      Entity& a = Fly(type, 400, 120, facing);
      const int movedX = facing == Facing::Right ? Round(400 + static_cast<double>(a.Speed))
                                                 : Round(400 - static_cast<double>(a.Speed));
      const int tailX = facing == Facing::Right ? movedX : movedX + a.W;
      BlastAt(tailX, 120 + a.H / 2);
      MoveAircraft(t.game);
      EXPECT_TRUE(a.Active);
      EXPECT_EQ(a.X, movedX);
      EXPECT_EQ(s().Score, 1000);
    }
}

// Moves are rounded half to even: from an even X, 5.5 pixels a frame become 6 every time.
TEST_F(Aircraft, MovesByItsSpeedRoundedHalfToEven) {
  Entity& a = Fly(6, 0, 100, Facing::Right);
  const int expected[] = {6, 12, 18, 24, 30};  // 5.5 -> 6, 11.5 -> 12, 17.5 -> 18, ...
  for (int x : expected) {
    MoveAircraft(t.game);
    EXPECT_EQ(a.X, x);
  }
  Entity& b = Fly(8, 500, 100, Facing::Left);
  MoveAircraft(t.game);
  EXPECT_EQ(b.X, 493);
}

// Leaving the field: gone once wholly past the edge; the next one follows 2 to 7 s later,
// but only while the level clock still runs.
TEST_F(Aircraft, LeavesTheFieldAtTheEdges) {
  struct Case {
    int type, x;
    Facing facing;
    double clock;
    bool gone, timerStarted;
  };
  const Case cases[] = {
      {0, 964, Facing::Right, 30.0, false, false},  // X 969: still on the field
      {0, 965, Facing::Right, 30.0, true, true},    // X 970
      {0, -45, Facing::Left, 30.0, false, false},   // right edge at 0
      {0, -46, Facing::Left, 30.0, true, true},     // right edge at -1
      {0, 965, Facing::Right, 0.0, true, false},    // clock run out: no further aircraft
      {0, 965, Facing::Right, 0.1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + (c.facing == Facing::Right ? " flying right" : " flying left") +
                 " clock " + NumText(c.clock));
    s().LevelClock = c.clock;
    t.state().Spawns.Bomber.SetEnabled(false, t.ws.GetTickCount());
    t.state().Spawns.Bomber.SetInterval(0, t.ws.GetTickCount());
    Entity& a = Fly(c.type, c.x, 100, c.facing);
    MoveAircraft(t.game);
    EXPECT_EQ(a.Active, !c.gone);
    EXPECT_EQ(t.state().Spawns.Bomber.Enabled(), c.timerStarted);
    if (c.timerStarted) {
      EXPECT_GE(t.state().Spawns.Bomber.Interval(), 2000);
      EXPECT_LE(t.state().Spawns.Bomber.Interval(), 7000);
    }
  }
}

// Sending one in: the type drawn from the level's range with the end types half as likely,
// the entry point just outside an edge, the warning except for types 11 and 12.
TEST_F(Aircraft, SendingOneIn) {
  struct Range {
    int min, max;
  };
  for (Range r : {Range{0, 0}, Range{10, 12}, Range{6, 9}}) {
    SCOPED_TRACE("types " + std::to_string(r.min) + " to " + std::to_string(r.max));
    s().AircraftTypeMin = r.min;
    s().AircraftTypeMax = r.max;
    std::array<int, 13> seen{};
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
      t.state().Spawns.Bomber.SetEnabled(true, t.ws.GetTickCount());
      t.main().TimerError->SetEnabled(false);
      t.main().LblError->caption = "";
      s().BlinkCount = 5;
      t.backend.ClearSoundLog();
      TimerBomber_Timer(t.game);
      const int type = s().AircraftType;
      ASSERT_GE(type, r.min);
      ASSERT_LE(type, r.max);
      ++seen[type];
      Entity& a = Plane(type);
      ASSERT_TRUE(a.Active);
      ASSERT_TRUE(a.MoverFacing() == Facing::Right || a.MoverFacing() == Facing::Left);
      ASSERT_EQ(a.X, a.MoverFacing() == Facing::Right ? -a.W : 969);
      ASSERT_GE(a.Y, 51);
      ASSERT_LE(a.Y, 250);
      ASSERT_GE(a.LastFrame, 36);
      ASSERT_LE(a.LastFrame, 100);
      ASSERT_EQ(a.Ticks, 0);
      ASSERT_FALSE(t.state().Spawns.Bomber.Enabled());
      const bool warned = type != 11 && type != 12;
      ASSERT_EQ(t.main().LblError->caption, warned ? "Warning! AirCraft Detected!" : "");
      ASSERT_EQ(t.main().TimerError->Enabled(), warned);
      ASSERT_EQ(s().BlinkCount, warned ? 0 : 5);
      ASSERT_EQ(Played("siren.wav"), warned);
      a.Active = false;
    }
    if (r.min == r.max) {
      EXPECT_EQ(seen[r.min], draws);
    } else {
      const double inner = 1.0 / (r.max - r.min);  // share of each inner type
      for (int type = r.min; type <= r.max; ++type) {
        const double share = (type == r.min || type == r.max) ? inner / 2 : inner;
        EXPECT_NEAR(seen[type] / double(draws), share, 0.035) << "type " << type;
      }
    }
  }
}

// A tick while the aircraft still flies, or on a level without aircraft, changes nothing.
TEST_F(Aircraft, TimerTickWithNothingToDo) {
  Entity& a = Fly(4, 300, 100, Facing::Right);
  t.state().Spawns.Bomber.SetEnabled(true, t.ws.GetTickCount());
  TimerBomber_Timer(t.game);
  EXPECT_EQ(s().AircraftType, 4);
  EXPECT_EQ(a.X, 300);
  EXPECT_TRUE(t.state().Spawns.Bomber.Enabled());

  a.Active = false;
  s().AircraftTypeMax = -1;
  TimerBomber_Timer(t.game);
  EXPECT_EQ(ActiveCount(EntityKind::Aircraft), 0);
  EXPECT_TRUE(t.state().Spawns.Bomber.Enabled());
}

// The salvo counter: a salvo when the counter reaches the countdown, then a new countdown
// from the level's salvo gap. Civil aircraft never count and never release anything.
TEST_F(Aircraft, SalvoCountdown) {
  Entity& a = Fly(4, 300, 100, Facing::Right, 5);
  for (int i = 0; i < 4; ++i) MoveAircraft(t.game);
  EXPECT_EQ(a.Ticks, 4);
  EXPECT_EQ(ActiveCount(EntityKind::Bomb), 0);
  MoveAircraft(t.game);
  EXPECT_EQ(a.Ticks, 0);
  EXPECT_EQ(ActiveCount(EntityKind::Bomb), 3);
  EXPECT_GE(a.LastFrame, 50);
  EXPECT_LE(a.LastFrame, 70);

  for (int type : {3, 10}) {
    ResetSprites(t.game);
    Entity& civil = Fly(type, 0, 100, Facing::Right, 1);
    for (int i = 0; i < 60; ++i) MoveAircraft(t.game);
    EXPECT_TRUE(civil.Active);
    EXPECT_EQ(civil.Ticks, 0);
    EXPECT_EQ(ActiveCount(EntityKind::Bomb), 0);
    EXPECT_EQ(ActiveCount(EntityKind::Icbm), 0);
  }
}

// Missile salvoes: the whole salvo from the middle of the underside, or none at all when
// the enemy-missile table (as last counted) has too little room.
TEST_F(Aircraft, MissileSalvoes) {
  struct Case {
    int type, icbmCount, busySlots, launched;
  };
  const Case cases[] = {
      {2, 0, 0, 4},                                 // salvo of 4
      {2, 24, 0, 4},                                // 28 - 24 = 4: room
      {2, 25, 0, 0},                                // 3 < 4: dropped whole
      {7, 23, 0, 5}, {7, 24, 0, 0}, {0, 0, 29, 1},  // the count lags: only free slots limit the salvo
      {8, 0, 28, 2},                                // salvo of 3, two free slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " counted " + std::to_string(c.icbmCount) + " busy " +
                 std::to_string(c.busySlots));
    ResetSprites(t.game);
    for (int slot = 0; slot < c.busySlots; ++slot) {
      Entity& m = s().Entities[EntityKind::Icbm][slot];
      m.Active = true;
      m.X = m.W = 1;
      m.Y = m.H = 1;
    }
    s().IcbmCount = c.icbmCount;
    t.backend.ClearSoundLog();
    Entity& a = Fly(c.type, 300, 100, Facing::Right, 1);
    MoveAircraft(t.game);
    EXPECT_EQ(a.Ticks, 0);
    EXPECT_EQ(ActiveCount(EntityKind::Icbm), c.busySlots + c.launched);
    EXPECT_EQ(ActiveCount(EntityKind::Bomb), 0);
    for (int slot = c.busySlots; slot < c.busySlots + c.launched; ++slot) {
      const Entity& m = s().Entities[EntityKind::Icbm][slot];
      EXPECT_EQ(m.X, a.X + a.W / 2) << "slot " << slot;
      EXPECT_EQ(m.Y, 100 + a.H) << "slot " << slot;
    }
    EXPECT_EQ(Played("jetdrop.wav"), c.launched > 0);
  }
}

// Bomb salvoes: one bomb per free slot from 1 to 19, falling at BombSpeed - 2r but at least 1.
TEST_F(Aircraft, BombSalvoes) {
  struct Case {
    int type, bombSpeed, busySlots, dropped;
  };
  const Case cases[] = {
      {12, 4, 0, 8}, {11, 3, 0, 6}, {1, 2, 0, 1}, {9, 1, 0, 2}, {5, 4, 17, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " busy " + std::to_string(c.busySlots));
    ResetSprites(t.game);
    s().BombSpeed = c.bombSpeed;
    for (int slot = 1; slot <= c.busySlots; ++slot) {
      Entity& b = s().Entities[EntityKind::Bomb][slot];
      b.Active = true;
      b.Y = 10;
      b.Speed = 1;
    }
    t.backend.ClearSoundLog();
    Entity& a = Fly(c.type, 300, 100, Facing::Left, 1);
    MoveAircraft(t.game);
    EXPECT_FALSE(s().Entities[EntityKind::Bomb][0].Active);  // slot 0 is never used
    EXPECT_EQ(ActiveCount(EntityKind::Bomb), c.busySlots + c.dropped);
    EXPECT_EQ(ActiveCount(EntityKind::Icbm), 0);
    for (int slot = c.busySlots + 1; slot <= c.busySlots + c.dropped; ++slot) {
      const Entity& b = s().Entities[EntityKind::Bomb][slot];
      EXPECT_EQ(b.X, a.X + a.W / 2);
      EXPECT_EQ(b.Y, 100 + a.H);
      EXPECT_GE(b.Speed, std::max(1.0, c.bombSpeed - 2.0));
      EXPECT_LE(b.Speed, c.bombSpeed);
      EXPECT_GE(b.Speed, 1.0f);
    }
    EXPECT_TRUE(Played("bombdrop.wav"));
  }
}

}  // namespace
}  // namespace bastiron
