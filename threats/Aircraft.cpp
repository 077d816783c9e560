// First stand-in: aircraft and bombs are being written.
#include "threats/Aircraft.h"

namespace bastiron {
void TimerBomber_Timer(Game&) {}
void MoveAircraft(Game&) {}
void MoveBombs(Game&) {}
}  // namespace bastiron
