#pragma once
// Enemy missiles: launched by their timer, split in flight, falling to the ground.
namespace bastiron {

class Game;

void TimerNewIcbm_Timer(Game& g);
void SpawnEnemyMissile(Game& g, int slot, int startGiven, int startX, int startY);
void MoveEnemyMissiles(Game& g);
void TimerMissileSplit_Timer(Game& g);
void SplitEnemyMissile(Game& g);

}  // namespace bastiron
