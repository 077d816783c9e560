/*
 * Sweeps the entity table in two passes that meet in the Active flags. CountTheField derives the
 * totals from those flags, and AgeEntities clears a flag when an animation runs out, so the totals
 * still include that entity until the next count. Enemy missiles have a counting loop of their own
 * and are left out of the ageing.
 */
#include "world/Animations.h"

#include "core/GameState.h"
#include "core/Numbers.h"

namespace bastiron {

void CountTheField(GameState& s) {
  s.IcbmCount = 0;
  s.AnyActive = false;
  for (const Entity& e : s.Entities[EntityKind::Icbm]) {
    if (!e.Active) continue;
    s.IcbmCount += 1;
    s.AnyActive = true;
  }
  for (EntityKind kind : kEntityKinds) {
    if (kind == EntityKind::Icbm) continue;
    for (int slot = 0; slot < SlotCount(kind); ++slot) {
      if (!s.Entities[kind][slot].Active) continue;
      s.AnyActive = true;
      // With no crate active, CrateType keeps its earlier value, as it is not reset above.
      if (kind == EntityKind::Crate) s.CrateType = slot;
    }
  }
}

void AgeEntities(GameState& s) {
  for (EntityKind kind : kEntityKinds) {
    if (kind == EntityKind::Icbm) continue;
    for (int slot = 0; slot < SlotCount(kind); ++slot) {
      Entity& e = s.Entities[kind][slot];
      if (!e.Active) continue;
      if (e.Animated) {
        e.Ticks += 1;
        // Each picture lasts FrameDelay + 1 calls: with a delay of 2, the third call steps on.
        if (e.Ticks > e.FrameDelay) {
          e.Frame += 1;
          e.Ticks = 0;
          if (e.Frame > e.LastFrame) {
            if (kind != EntityKind::Bomb) e.Active = false;
            e.Frame = 0;
          }
        }
      }
      if (kind == EntityKind::Aircraft) {
        e.Ticks += 1;
        break;  // only the first aircraft ages (and is drawn); there is never more than one
      }
      if (kind == EntityKind::Crate) e.Ticks += 1;
      if (kind == EntityKind::WreckA || kind == EntityKind::WreckB || kind == EntityKind::WreckC) {
        // A wreck drifts also in the frame its animation ends.
        if (e.MoverFacing() == Facing::Right) e.X = Round(e.X + static_cast<double>(e.Speed));
        if (e.MoverFacing() == Facing::Left) e.X = Round(e.X - static_cast<double>(e.Speed));
        e.Y = Round(e.Y + static_cast<double>(e.Speed));
      }
    }
  }
}

}  // namespace bastiron
