#include "threats/Spawns.h"

#include "core/Game.h"
#include "threats/Aircraft.h"
#include "threats/Crates.h"
#include "threats/EnemyMissiles.h"

namespace bastiron {

void FireDueSpawns(Game& g) {
  struct Served {
    SpawnTimer SpawnTimers::*timer;
    void (*spawn)(Game&);
    const char* name;
  };
  static constexpr Served kServed[] = {
      {&SpawnTimers::NewIcbm, TimerNewIcbm_Timer, "NewIcbm"},
      {&SpawnTimers::Split, TimerMissileSplit_Timer, "Split"},
      {&SpawnTimers::Bomber, TimerBomber_Timer, "Bomber"},
      {&SpawnTimers::Bonus, TimerBonus_Timer, "Bonus"},
  };
  for (const Served& s : kServed) {
    // Each is looked at after the one before has run: a spawn may start or stop the next.
    if (!(g.state.Spawns.*s.timer).TakeIfDue(g.ws.GetTickCount())) continue;
    s.spawn(g);
    if (g.afterSpawn) g.afterSpawn(s.name);
  }
}

}  // namespace bastiron
