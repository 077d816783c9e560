// First stand-in: crates are being written.
#include "threats/Crates.h"

namespace bastiron {
void TimerBonus_Timer(Game&) {}
void UpdateCrates(Game&) {}
void AddMissiles(Game&, int, int) {}
}  // namespace bastiron
