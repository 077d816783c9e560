#pragma once
// The player's explosions, the only thing in the game that destroys.
namespace bastiron {

class Game;

struct Entity;

// What an enemy missile caught by an explosion scores.
inline constexpr int kIcbmPoints = 30;

// Starts an explosion centred at (x, y) in a free slot of the explosion table, with its
// sound; with every slot busy the burst is dropped.
void Explode(Game& g, int x, int y);
// An enemy missile caught by an explosion: its slot is freed, it scores kIcbmPoints and it
// bursts at its head.
void DestroyIcbm(Game& g, Entity& icbm);
// The chain reaction of a frame: every enemy missile whose head lies in an explosion bursts,
// in slot order, so a later missile can be caught by the burst of an earlier one at once.
void ChainReaction(Game& g);
// Whether (x, y) lies in the deadly part of an explosion.
bool InExplosion(Game& g, int x, int y);

}  // namespace bastiron
