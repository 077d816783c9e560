// First stand-in: enemy missiles are being written.
#include "threats/EnemyMissiles.h"

namespace bastiron {
void TimerNewEM_Timer(Game&) {}
void SpawnEnemyMissile(Game&, int, int, int, int) {}
void MoveEnemyMissiles(Game&) {}
void TimerSplit_Timer(Game&) {}
void SplitEnemyMissile(Game&) {}
}  // namespace bastiron
