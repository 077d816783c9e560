#pragma once
// The new look's fire: the player's explosion (a flash, a fireball with a soft glowing edge,
// smoke that rises as it fades), the flames of a city that was hit, and the rubble that stays
// where a city or a launcher site stood. Only pictures: where an explosion harms is the hit
// test's business, and every picture follows the frame the rules give it.
#include "platform/Surface.h"

namespace bastiron::newlook {

inline constexpr int kBlastFrames = 24;
inline constexpr int kBlastPicture = 96;  // each frame's picture, the 64-pixel square and its glow

// Frame `frame` (0 to kBlastFrames - 1) of the player's explosion, centred on (cx, cy).
void DrawBlast(platform::Surface& dst, int cx, int cy, int frame);

// Frame `frame` of `frames` of a burning city's fire, standing on (cx, bottom).
void DrawCityFire(platform::Surface& dst, int cx, int bottom, int frame, int frames);

// Frame `frame` of `frames` of a launcher site blown up: its magazine goes off in a fireball,
// then the wreck burns; (cx, bottom) is the foot of the site.
void DrawSiteFire(platform::Surface& dst, int cx, int bottom, int frame, int frames);

// The ruin of a city (`site` false) or a launcher site, its foot centred on (cx, bottom).
void DrawRubble(platform::Surface& dst, int cx, int bottom, bool site, int seed);

}  // namespace bastiron::newlook
