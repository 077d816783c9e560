// The player's explosions: the only thing that destroys. Each one is deadly from a small
// core in its first frames, then through a rounded body, and harmless while it fades.
#include "world/Explosions.h"

#include "core/Game.h"
#include "core/Numbers.h"
#include "core/Sound.h"

namespace bastiron {

void Explode(Game& g, int x, int y) {
  for (Entity& e : g.state.Entities[KindSamBlast]) {
    if (e.Active != 0) continue;
    // Frame and Ticks are already 0 in a free slot, so the burst starts at its first frame.
    e.Active = -1;
    e.X = x - e.W / 2;
    e.Y = y - e.H / 2;
    PlayEffect(g, "\\sound\\explode\\explode" + NumText(Int(4 * g.ws.Rnd() + 1)) + ".wav");
    return;
  }
  // Every slot busy: the burst is dropped.
}

void DestroyIcbm(Game& g, Entity& icbm) {
  icbm.Active = 0;
  g.state.Score += kIcbmPoints;
  Explode(g, icbm.W, icbm.H);
}

void ChainReaction(Game& g) {
  for (Entity& icbm : g.state.Entities[KindIcbm]) {
    if (icbm.Active != -1) continue;
    if (InExplosion(g, icbm.W, icbm.H)) DestroyIcbm(g, icbm);
  }
}

int InExplosion(Game& g, int x, int y) {
  for (const Entity& e : g.state.Entities[KindSamBlast]) {
    if (e.Active != -1) continue;
    const int dx = x - e.X, dy = y - e.Y;
    if (dx < 0 || dy < 0 || dx > e.W || dy > e.W) continue;
    if (e.Frame <= 4) {
      // A young explosion alone decides for the points of its square: only its core kills.
      const bool core = dx >= 24 && dx <= 40 && dy >= 24 && dy <= 40;
      return Flag(core);
    }
    if (e.Frame >= 19) continue;  // fading: harmless
    const bool upright = dx >= 20 && dx <= 46 && dy <= 64;
    const bool square = dx >= 10 && dx <= 55 && dy >= 10 && dy <= 55;
    const bool flat = dx <= 64 && dy >= 20 && dy <= 46;
    if (upright || square || flat) return -1;
  }
  return 0;
}

}  // namespace bastiron
