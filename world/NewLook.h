#pragma once
// What the new look draws in place of the sprite sheets alone; DrawFrame calls these unless
// the player chose the classic look. They read the state and draw; they change nothing.
#include "core/Entity.h"
#include "core/GameState.h"
#include "platform/Surface.h"

namespace bastiron::newlook {

// One entity of the sprite pass (the one in `slot` of its kind's row), from `sheet` at frame
// `frame` where it keeps its sheet.
void DrawEntity(platform::Surface& dst, EntityKind kind, int slot, const Entity& e, const platform::Surface& sheet,
                int frame);

// Rubble where a city or a launcher site was lost, drawn under everything else (the fire of a
// city or site just hit burns over it).
void DrawRuins(platform::Surface& dst, const GameState& s);

}  // namespace bastiron::newlook
