#pragma once
// The level table and the set-up of a level.
namespace bastiron {

class Game;

void StartGameVar(Game& g);

}  // namespace bastiron
