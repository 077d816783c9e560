#include "world/TrailLook.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/LookPaint.h"

namespace bastiron::newlook {

namespace {

using platform::Color;
using platform::Surface;

// The trail's width and opacity at its launch point and at the head.
constexpr double kWidthFrom = 1.3, kWidthTo = 2.1;
constexpr double kAlphaFrom = 0.45, kAlphaTo = 1.0;

// An anti-aliased line whose width and opacity grow from one end to the other: pixel centres
// are whole coordinates, and each pixel across the line is covered by how much of it the
// band of the line's width holds.
void Band(Surface& dst, int x0, int y0, int x1, int y1, Color colour) {
  const int dx = x1 - x0, dy = y1 - y0;
  const bool across = std::abs(dx) >= std::abs(dy);  // step along x, spread over y
  const int steps = std::max(std::abs(dx), std::abs(dy));
  if (steps == 0) return;
  const double slope = across ? static_cast<double>(dy) / dx : static_cast<double>(dx) / dy;
  const double stretch = std::sqrt(1 + slope * slope);  // the band's extent along the minor axis
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const int major = (across ? x0 : y0) + (((across ? dx : dy) > 0) ? i : -i);
    const double minor = (across ? y0 : x0) + slope * (major - (across ? x0 : y0));
    const double half = (kWidthFrom + (kWidthTo - kWidthFrom) * t) * stretch / 2;
    const double alpha = kAlphaFrom + (kAlphaTo - kAlphaFrom) * t;
    for (int p = static_cast<int>(std::floor(minor - half - 0.5)); p <= static_cast<int>(std::ceil(minor + half + 0.5));
         ++p) {
      const double cover = std::clamp(half + 0.5 - std::abs(p - minor), 0.0, 1.0);
      if (cover <= 0) continue;
      const int a = static_cast<int>(std::lround(255 * cover * alpha));
      if (across)
        dst.BlendPixel(major, p, colour, a);
      else
        dst.BlendPixel(p, major, colour, a);
    }
  }
}

// The head: a dark ring, a glow of the trail's colour made pale, a white-hot core; painted once
// for the level's trail colour.
Effect MakeHead(Color colour) {
  constexpr int kSize = 9, kMid = 4;
  Surface head(kSize, kSize, 0);
  const Rgbf glow = Mix(FromColor(colour), {255, 250, 235}, 0.7);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double d = std::hypot(x - kMid, y - kMid);
      const double dark = d >= 1.9 ? 0.7 * (1 - SmoothStep(2.8, 4.2, d)) : 0;
      const double light = 1 - SmoothStep(1.2, 2.7, d);
      // The glow over the ring: together they cover what the one would not.
      const double alpha = light + dark * (1 - light);
      head.Row(y)[x] = WithAlpha(alpha > 0 ? Mix({0, 0, 0}, glow, light / alpha) : glow, alpha);
    }
  const std::uint32_t warm = WithAlpha({255, 246, 210}, 230 / 255.0);
  head.Row(kMid)[kMid - 1] = head.Row(kMid)[kMid + 1] = head.Row(kMid - 1)[kMid] = head.Row(kMid + 1)[kMid] = warm;
  head.Row(kMid)[kMid] = WithAlpha({255, 255, 255}, 1);
  return MakeEffect(head);
}

void Head(Surface& dst, int x, int y, Color colour) {
  static Color madeFor = 0xFFFFFFFFu;
  static Effect head;
  if (colour != madeFor) {
    head = MakeHead(colour);
    madeFor = colour;
  }
  DrawEffect(dst, head, x - 4, y - 4);
}

}  // namespace

void DrawTrail(Surface& dst, int x0, int y0, int x1, int y1, Color colour) {
  Band(dst, x0, y0, x1, y1, colour);
  Head(dst, x1, y1, colour);
}

}  // namespace bastiron::newlook
