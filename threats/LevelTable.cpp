// First stand-in: the level table is being written.
#include "threats/LevelTable.h"

namespace bastiron {
void StartGameVar(Game&) {}
}  // namespace bastiron
