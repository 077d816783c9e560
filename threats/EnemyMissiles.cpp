// Enemy missiles: straight lines that fall from the top of the play field (or from a
// point in the sky) toward a random point on its bottom edge, some splitting in flight.
#include "threats/EnemyMissiles.h"

#include <cmath>

#include "core/Game.h"
#include "core/Numbers.h"
#include "core/PlayField.h"
#include "threats/GroundImpacts.h"

namespace bastiron {

namespace {

// Splits leave room for this many missiles in the table.
constexpr int kSplitCap = 28;

int FirstFreeSlot(const GameState& s) {
  for (int i = 0; i < SlotCount(EntityKind::Icbm); ++i)
    if (!s.Entities[EntityKind::Icbm][i].Active) return i;
  return -1;
}

}  // namespace

void TimerNewIcbm_Timer(Game& g) {
  auto& s = g.state;
  if (s.IcbmCount >= 30) return;
  int launched = 0;
  for (int slot = 0; slot < SlotCount(EntityKind::Icbm); ++slot) {
    if (s.Entities[EntityKind::Icbm][slot].Active) continue;
    SpawnEnemyMissile(g, slot, 0, 0, 0);
    launched += 1;
    // One at a time while many are in the air, else a wave of up to 11.
    if (s.IcbmCount > 10 || launched > 10) break;
  }
  g.state.Spawns.NewIcbm.SetInterval(Round((g.random.Next() * 1.5 + 0.3) * 1000), g.ws.GetTickCount());
}

void SpawnEnemyMissile(Game& g, int slot, int startGiven, int startX, int startY) {
  auto& s = g.state;
  Entity& e = s.Entities[EntityKind::Icbm][slot];
  e.X = startGiven != 0 ? startX : Round((kFieldWidth - 20) * static_cast<double>(g.random.Next()) + 10);
  e.Y = startY;
  e.HeadX() = e.X;
  e.HeadY() = e.Y;
  e.Active = true;
  e.Speed = static_cast<float>(s.IcbmSpeedMin + static_cast<double>(s.IcbmSpeedMax - s.IcbmSpeedMin) * g.random.Next());
  e.TargetX = Round((kFieldWidth - 10) * static_cast<double>(g.random.Next()) + 5);
  e.Distance = 0;
  const double fall = kFieldHeight - e.Y;
  if (e.TargetX == e.X) {
    e.SetCourse(Course::Straight);
    e.Angle = 0;
  } else if (e.TargetX > e.X) {
    e.SetCourse(Course::Right);
    e.Angle = static_cast<float>(std::atan((e.TargetX - e.X) / fall));
  } else {
    e.SetCourse(Course::Left);
    e.Angle = static_cast<float>(std::atan((e.X - e.TargetX) / fall));
  }
}

void MoveEnemyMissiles(Game& g) {
  auto& s = g.state;
  for (int slot = 0; slot < SlotCount(EntityKind::Icbm); ++slot) {
    Entity& e = s.Entities[EntityKind::Icbm][slot];
    if (!e.Active) continue;
    if (e.HeadY() >= kGroundY) {
      const int hit = HitGround(g, e.HeadX(), e.HeadY());
      if (e.HeadY() >= kFieldHeight || hit == -1) {
        e.Active = false;
        continue;
      }
    }
    e.Distance += e.Speed;
    const double along = e.Distance;
    if (e.MissileCourse() == Course::Right) e.HeadX() = Round(e.X + std::sin(static_cast<double>(e.Angle)) * along);
    if (e.MissileCourse() == Course::Left) e.HeadX() = Round(e.X - std::sin(static_cast<double>(e.Angle)) * along);
    e.HeadY() = Round(e.Y + std::cos(static_cast<double>(e.Angle)) * along);
  }
}

void TimerMissileSplit_Timer(Game& g) {
  SplitEnemyMissile(g);
  g.state.Spawns.Split.SetInterval(Int(g.random.Next() * 3 + 3) * 1000, g.ws.GetTickCount());
}

void SplitEnemyMissile(Game& g) {
  auto& s = g.state;
  const int room = kSplitCap - s.IcbmCount;
  if (room < 3) return;
  int parent = -1;
  // 29 tries at a random slot of 0 to 29 (the last two only half as likely); none found: no split.
  for (int attempt = 0; attempt < 29; ++attempt) {
    const int p = Round(g.random.Next() * 29.0);
    const Entity& e = s.Entities[EntityKind::Icbm][p];
    if (e.Active && e.HeadY() < 400) {
      parent = p;
      break;
    }
  }
  if (parent < 0) return;
  int children;
  do {
    children = Round(g.random.Next() * 3.0 + 3);
  } while (children > room);
  Entity& from = s.Entities[EntityKind::Icbm][parent];
  for (int i = 0; i < children; ++i) {
    const int slot = FirstFreeSlot(s);
    if (slot >= 0) SpawnEnemyMissile(g, slot, -1, from.HeadX(), from.HeadY());
  }
  from.Active = false;  // the parent vanishes without a burst and without points
}

}  // namespace bastiron
