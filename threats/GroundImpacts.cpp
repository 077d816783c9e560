// First stand-in: ground impacts are being written.
#include "threats/GroundImpacts.h"

namespace bastiron {
int HitGround(Game&, int, int) { return 0; }
void TimerError_Timer(Game&) {}
}  // namespace bastiron
