#pragma once
// Aircraft that cross the sky, firing missile salvoes or dropping erratic bombs.
namespace bastiron {

class Game;

void TimerBomber_Timer(Game& g);
void MoveAircraft(Game& g);
void MoveBombs(Game& g);

}  // namespace bastiron
