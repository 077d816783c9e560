#pragma once
// The player's explosions, the only thing in the game that destroys.
namespace bastiron {

class Game;

// Starts an explosion centred at (x, y); type 0 a missile that arrived, 1 an enemy
// missile that was hit, 2 an instant blast.
void Explode(Game& g, int type, int x, int y);
// -1 when (x, y) lies in the deadly part of an explosion, else 0.
int InExplosion(Game& g, int x, int y);

}  // namespace bastiron
