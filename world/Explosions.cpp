// First stand-in: explosions are being written.
#include "world/Explosions.h"

namespace bastiron {
void Explode(Game&, int, int, int) {}
int InExplosion(Game&, int, int) { return 0; }
}  // namespace bastiron
