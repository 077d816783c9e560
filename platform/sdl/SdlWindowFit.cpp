// Where the game's screen stands in its window and where the window stands on the desktop.
#include "platform/sdl/SdlWindowFit.h"

#include <algorithm>
#include <cmath>

namespace bastiron::platform::sdl {

ScreenPlacement PlaceScreen(int outW, int outH, int screenW, int screenH) {
  ScreenPlacement p;
  if (outW <= 0 || outH <= 0 || screenW <= 0 || screenH <= 0) {
    p.picture = {0, 0, screenW, screenH};
    return p;
  }
  const double fit = std::min(static_cast<double>(outW) / screenW, static_cast<double>(outH) / screenH);
  const double whole = std::floor(fit + 1e-9);
  // From twice the screen up, a whole multiple with bars beats a soft picture a little larger;
  // a whole multiple that fits exactly is crisp whatever its size.
  if (whole >= 2 || std::abs(fit - std::round(fit)) < 1e-9) {
    const int factor = static_cast<int>(std::max(1.0, std::round(whole)));
    p.scale = factor;
    p.nearest = true;
    p.picture.w = screenW * factor;
    p.picture.h = screenH * factor;
  } else {
    p.scale = fit;
    p.nearest = false;
    p.picture.w = std::clamp(static_cast<int>(std::lround(screenW * fit)), 1, outW);
    p.picture.h = std::clamp(static_cast<int>(std::lround(screenH * fit)), 1, outH);
  }
  p.picture.x = (outW - p.picture.w) / 2;
  p.picture.y = (outH - p.picture.h) / 2;
  return p;
}

Area FitWindow(const Area& usable, int screenW, int screenH) {
  Area out{0, 0, screenW, screenH};
  if (usable.w <= 0 || usable.h <= 0) return out;
  const int factor = std::min(usable.w / screenW, usable.h / screenH);
  if (factor >= 1) {
    out.w = screenW * factor;
    out.h = screenH * factor;
  } else {
    const double fit = std::min(static_cast<double>(usable.w) / screenW, static_cast<double>(usable.h) / screenH);
    out.w = std::clamp(static_cast<int>(std::floor(screenW * fit)), 1, usable.w);
    out.h = std::clamp(static_cast<int>(std::floor(screenH * fit)), 1, usable.h);
  }
  out.x = usable.x + (usable.w - out.w) / 2;
  out.y = usable.y + (usable.h - out.h) / 2;
  return out;
}

WindowHit HitAt(const ScreenPlacement& placement, int windowW, int windowH, int wx, int wy, int captionRows) {
  constexpr int kBorder = 4;  // window pixels along each edge that resize the window
  const bool left = wx < kBorder, right = wx >= windowW - kBorder;
  const bool top = wy < kBorder, bottom = wy >= windowH - kBorder;
  if (top && left) return WindowHit::ResizeTopLeft;
  if (top && right) return WindowHit::ResizeTopRight;
  if (bottom && left) return WindowHit::ResizeBottomLeft;
  if (bottom && right) return WindowHit::ResizeBottomRight;
  if (top) return WindowHit::ResizeTop;
  if (bottom) return WindowHit::ResizeBottom;
  if (left) return WindowHit::ResizeLeft;
  if (right) return WindowHit::ResizeRight;
  // The caption and any bar above it move the window.
  const double captionEnd = placement.picture.y + captionRows * placement.scale;
  if (wy < captionEnd) return WindowHit::Drag;
  return WindowHit::Normal;
}

void HoldInside(const Area& area, int& x, int& y) {
  x = std::clamp(x, area.x, area.x + std::max(1, area.w) - 1);
  y = std::clamp(y, area.y, area.y + std::max(1, area.h) - 1);
}

}  // namespace bastiron::platform::sdl
