#pragma once
// Crates that pay points, missiles and launcher upgrades.
namespace bastiron {

class Game;

void TimerBonus_Timer(Game& g);
void UpdateCrates(Game& g);
void AddMissiles(Game& g, int launcher, int count);

}  // namespace bastiron
