#pragma once
// Serves the level's spawns that have fallen due (GameState::Spawns), in their order: the
// enemy missiles' wave, the split, the aircraft, the crate.
namespace bastiron {

class Game;

void FireDueSpawns(Game& g);

}  // namespace bastiron
