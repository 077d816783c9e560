#pragma once
// Serves the level's spawns that have fallen due (GameState::Spawns), in their order: the
// enemy missiles' wave, the split, the aircraft, the crate. Each spawn keeps the name of the
// timer handler it was (TimerNewIcbm_Timer, TimerMissileSplit_Timer, TimerBomber_Timer,
// TimerBonus_Timer).
namespace bastiron {

class Game;

void FireDueSpawns(Game& g);

}  // namespace bastiron
