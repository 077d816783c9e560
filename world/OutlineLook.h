#pragma once
// The new look's sprites that must stand out from every sky: a one-pixel outline around the
// shape, dark over a light sky and light over a dark one, with the sky right beyond it kept 3:1
// from it (a star or a cloud's rim there is dimmed or lifted just enough), so that its edge
// reads everywhere; and the soft pulsing glow that marks a crate as something to shoot for.
#include "platform/Surface.h"

namespace bastiron::newlook {

// A sprite as SpriteBlt draws it (mask at (mx, my), picture at (px, py) of `sheet`), outlined.
void DrawOutlinedSprite(platform::Surface& dst, int dx, int dy, int w, int h, const platform::Surface& sheet, int mx,
                        int my, int px, int py);

// The glow, in `glow`, behind a crate whose box is w x h at (x, y); `ticks` paces its pulse.
void DrawCrateGlow(platform::Surface& dst, int x, int y, int w, int h, int ticks, platform::Color glow);

}  // namespace bastiron::newlook
