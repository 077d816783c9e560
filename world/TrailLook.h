#pragma once
// The new look's enemy missiles: a smooth trail that thickens and brightens towards the head,
// and a white-hot head ringed in dark, so it shows on its own trail, beside the aim markers
// and on the brightest sky.
#include "platform/Surface.h"

namespace bastiron::newlook {

// The trail from the launch point (x0, y0) to the head (x1, y1) in `colour`, then the head.
void DrawTrail(platform::Surface& dst, int x0, int y0, int x1, int y1, platform::Color colour);

}  // namespace bastiron::newlook
