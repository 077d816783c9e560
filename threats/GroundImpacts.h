#pragma once
// Points that reach the ground destroy launcher sites and cities; the message line.
namespace bastiron {

class Game;

// -1 when the point destroyed a site or a city, else 0.
int HitGround(Game& g, int x, int y);
void TimerError_Timer(Game& g);

}  // namespace bastiron
