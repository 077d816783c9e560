// The player's explosions: the only thing that destroys. Each one is deadly from a small
// core in its first frames, then through a rounded body, and harmless while it fades.
#include "world/Explosions.h"

#include "core/DataFiles.h"
#include "core/Game.h"
#include "core/Numbers.h"
#include "core/Sound.h"

namespace bastiron {

void Explode(Game& g, int x, int y) {
  for (Entity& e : g.state.Entities[EntityKind::SamBlast]) {
    if (e.Active) continue;
    // Frame and Ticks are already 0 in a free slot, so the burst starts at its first frame.
    e.Active = true;
    e.X = x - e.W / 2;
    e.Y = y - e.H / 2;
    PlayEffectAt(g, datafiles::Explosion(Int(4 * g.random.Next() + 1)), x);
    return;
  }
  // Every slot busy: the burst is dropped.
}

void DestroyIcbm(Game& g, Entity& icbm) {
  icbm.Active = false;
  g.state.AddScore(kIcbmPoints);
  Explode(g, icbm.HeadX(), icbm.HeadY());
}

void ChainReaction(Game& g) {
  for (Entity& icbm : g.state.Entities[EntityKind::Icbm]) {
    if (!icbm.Active) continue;
    if (InExplosion(g, icbm.HeadX(), icbm.HeadY())) DestroyIcbm(g, icbm);
  }
}

bool InExplosion(Game& g, int x, int y) {
  for (const Entity& e : g.state.Entities[EntityKind::SamBlast]) {
    if (!e.Active) continue;
    const int dx = x - e.X, dy = y - e.Y;
    if (dx < 0 || dy < 0 || dx > e.W || dy > e.W) continue;
    if (e.Frame <= 4) {
      // A young explosion alone decides for the points of its square: only its core kills.
      const bool core = dx >= 24 && dx <= 40 && dy >= 24 && dy <= 40;
      return core;
    }
    if (e.Frame >= 19) continue;  // fading: harmless
    const bool upright = dx >= 20 && dx <= 46 && dy <= 64;
    const bool square = dx >= 10 && dx <= 55 && dy >= 10 && dy <= 55;
    const bool flat = dx <= 64 && dy >= 20 && dy <= 46;
    if (upright || square || flat) return true;
  }
  return false;
}

}  // namespace bastiron
