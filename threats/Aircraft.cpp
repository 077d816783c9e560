// Aircraft cross the sky one at a time, launching salvoes of enemy missiles or
// dropping bombs that tumble from side to side as they fall. The aircraft's slot is
// its type; only its nose, the middle of its front edge, can be caught by a blast.
#include "threats/Aircraft.h"

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/PlayField.h"
#include "core/Sound.h"
#include "threats/EnemyMissiles.h"
#include "threats/GroundImpacts.h"
#include "world/Explosions.h"
#include "world/FrameLoop.h"

namespace bastiron {

namespace {

bool IsCivil(int type) { return type == 3 || type == 10; }

bool LaunchesMissiles(int type) { return type == 0 || type == 2 || type == 6 || type == 7 || type == 8; }

// Types 11 and 12 come in without siren or warning.
bool ComesUnannounced(int type) { return type == 11 || type == 12; }

// The blast left by a shot-down aircraft of each type.
EntityKind WreckKind(int type) {
  switch (type) {
    case 2:
    case 4:
    case 11:
    case 12: return EntityKind::WreckA;
    case 0:
    case 6:
    case 8:
    case 9: return EntityKind::WreckB;
    default: return EntityKind::WreckC;
  }
}

double Rnd(Game& g) { return g.random.Next(); }

// The aircraft has left the field or was shot down: the next one follows 2 to 7 s
// later, but only while the level clock still runs.
void AircraftGone(Game& g, Entity& plane) {
  plane.Active = false;
  if (g.state.LevelClock > 0) {
    g.state.Spawns.Bomber.SetInterval(Round((5 * Rnd(g) + 2) * 1000), g.ws.GetTickCount());
    g.state.Spawns.Bomber.SetEnabled(true, g.ws.GetTickCount());
  }
}

void ShootDown(Game& g, Entity& plane) {
  auto& s = g.state;
  if (IsCivil(s.AircraftType))
    s.AddScore(-700);
  else
    s.AddScore(160);
  PlayEffectAt(g, datafiles::AircraftDownExplosion(), plane.X + plane.W / 2);
  // The wreck drifts on in the aircraft's direction, centred where the aircraft was.
  Entity& wreck = s.Entities[WreckKind(s.AircraftType)][0];
  wreck.Active = true;
  wreck.Ticks = 0;
  wreck.Speed = static_cast<float>(plane.Speed * 1.2);
  wreck.SetFacing(plane.MoverFacing());
  wreck.X = plane.X + plane.W / 2 - wreck.W / 2;
  wreck.Y = plane.Y + plane.H / 2 - wreck.H / 2;
  AircraftGone(g, plane);
}

// A salvo: missiles from the middle of the underside, or bombs from the same point.
void ReleaseSalvo(Game& g, const Entity& plane) {
  auto& s = g.state;
  const int salvo = plane.SalvoSize();
  const int dropX = plane.X + plane.W / 2;
  const int dropY = plane.Y + plane.H;
  if (LaunchesMissiles(s.AircraftType)) {
    if (28 - s.IcbmCount < salvo) return;  // too many enemy missiles in the air: no salvo this time
    for (int n = 0; n < salvo; ++n) {
      for (int slot = 0; slot < kSlots; ++slot) {
        if (s.Entities[EntityKind::Icbm][slot].Active) continue;
        SpawnEnemyMissile(g, slot, -1, dropX, dropY);
        PlayEffectAt(g, datafiles::BomberFires(), dropX);
        break;
      }
    }
    return;
  }
  for (int n = 0; n < salvo; ++n) {
    // Bombs take the slots from 1: the first of the row is never used, as the game always had it.
    for (int slot = 1; slot < SlotCount(EntityKind::Bomb); ++slot) {
      Entity& bomb = s.Entities[EntityKind::Bomb][slot];
      if (bomb.Active) continue;
      bomb.X = dropX;
      bomb.Y = dropY;
      const double speed = s.BombSpeed - 2 * Rnd(g);
      bomb.Speed = static_cast<float>(speed < 1 ? 1 : speed);
      bomb.Active = true;
      PlayEffectAt(g, datafiles::BomberBombs(), dropX);
      break;
    }
  }
}

// A bomb's blast, in the bomb's own slot, centred on (x, y).
void StartBombBlast(Game& g, int slot, int x, int y) {
  Entity& blast = g.state.Entities[EntityKind::BombBlast][slot];
  blast.Active = true;
  blast.X = x - blast.W / 2;
  blast.Y = y - blast.H / 2;
}

}  // namespace

void TimerBomber_Timer(Game& g) {
  auto& s = g.state;
  auto& m = g.main;
  if (s.Entities[EntityKind::Aircraft][s.AircraftType].Active || s.AircraftTypeMin == -1 || s.AircraftTypeMax == -1)
    return;

  s.AircraftType = Round((s.AircraftTypeMax - s.AircraftTypeMin) * Rnd(g) + s.AircraftTypeMin);
  if (!ComesUnannounced(s.AircraftType)) {
    m.LblError->caption = "Warning! AirCraft Detected!";
    PlayEffect(g, datafiles::BomberSiren());
    s.BlinkCount = 0;
    m.TimerError->SetEnabled(true);
  }

  Entity& plane = s.Entities[EntityKind::Aircraft][s.AircraftType];
  plane.LastFrame = Round(64 * Rnd(g) + 36);
  plane.SetFacing(Round(Rnd(g)) == 0 ? Facing::Right : Facing::Left);
  plane.X = plane.MoverFacing() == Facing::Right ? -plane.W : kFieldWidth;
  plane.Y = Round(250 - 199 * Rnd(g));
  plane.Ticks = 0;
  plane.Active = true;

  g.state.Spawns.Bomber.SetEnabled(false, g.ws.GetTickCount());
}

void MoveAircraft(Game& g) {
  auto& s = g.state;
  Entity& plane = s.Entities[EntityKind::Aircraft][s.AircraftType];
  if (!plane.Active) return;

  const int noseY = plane.Y + plane.H / 2;
  if (plane.MoverFacing() == Facing::Right) {
    plane.X = Round(plane.X + static_cast<double>(plane.Speed));
    if (InExplosion(g, plane.X + plane.W, noseY)) return ShootDown(g, plane);
    if (plane.X > kFieldWidth) return AircraftGone(g, plane);
  } else {
    plane.X = Round(plane.X - static_cast<double>(plane.Speed));
    if (InExplosion(g, plane.X, noseY)) return ShootDown(g, plane);
    if (plane.X + plane.W < 0) return AircraftGone(g, plane);
  }

  if (IsCivil(s.AircraftType)) return;

  // The salvo counter also steps after the aircraft is shown (AgeEntities), so it runs at two
  // per frame: kept so, the salvos' gaps in the level table were set with it.
  plane.Ticks += 1;
  if (plane.Ticks < plane.LastFrame) return;
  plane.Ticks = 0;
  plane.LastFrame = Round((s.SalvoGapMax - s.SalvoGapMin) * Rnd(g) + s.SalvoGapMin);
  ReleaseSalvo(g, plane);
}

void MoveBombs(Game& g) {
  auto& s = g.state;
  for (int slot = 1; slot < SlotCount(EntityKind::Bomb); ++slot) {
    Entity& bomb = s.Entities[EntityKind::Bomb][slot];
    if (!bomb.Active) continue;
    const double speed = bomb.Speed;

    bomb.Y = Round(bomb.Y + speed);
    // Each frame the bomb jitters sideways by four times its fall speed, bouncing off the edges.
    bomb.SetJitter(Round(Rnd(g)) == 0 ? Jitter::Left : Jitter::Right);
    if (bomb.BombJitter() == Jitter::Left) {
      bomb.X = Round(bomb.X - 4 * speed);
      if (bomb.X < 0) bomb.X = Round(bomb.X + 8 * speed);
    } else {
      bomb.X = Round(bomb.X + 4 * speed);
      if (bomb.X > kFieldWidth) bomb.X = Round(bomb.X - 8 * speed);
    }

    const int cx = bomb.X + bomb.W / 2;
    const int cy = bomb.Y + bomb.H / 2;
    if (InExplosion(g, cx, cy)) {
      bomb.Active = false;
      s.AddScore(50);
      StartBombBlast(g, slot, cx, cy);
      continue;
    }
    // What a bomb destroys on the ground shows its own animation; the bomb leaves no blast.
    if (bomb.Y > kGroundY && HitGround(g, cx, cy) == -1) {
      bomb.Active = false;
      continue;
    }
    if (bomb.Y > kFieldHeight) {
      bomb.Active = false;
      StartBombBlast(g, slot, cx, cy - 12);
    }
  }
}

}  // namespace bastiron
