#include "world/OutlineLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "world/LookPaint.h"

namespace bastiron::newlook {

using platform::Color;
using platform::Surface;

namespace {

constexpr Color kDark = platform::Rgb(8, 8, 12), kLight = platform::Rgb(206, 216, 236);

// The contrast the edge keeps with the sky beyond it: a little over 3:1, so that rounding to
// whole levels never leaves a pixel under.
constexpr double kEdgeContrast = 3.15;

// The outline of one cell of a sheet, found once: the pixels next to the shape (`edge`) and the
// sky right beyond them (`rim`: every pixel beside the outline that is neither shape nor outline).
struct Outline {
  std::vector<std::array<std::int16_t, 2>> edge, rim;
};

const Outline& OutlineOf(const Surface& sheet, int mx, int my, int w, int h) {
  using Key = std::tuple<std::uint64_t, int, int, int, int>;
  static std::map<Key, Outline> known;
  const Key key{sheet.Generation(), mx, my, w, h};
  if (auto it = known.find(key); it != known.end()) return it->second;
  if (known.size() > 1024) known.clear();  // sheets loaded again by many games, one after another
  auto solid = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && mx + x < sheet.Width() && my + y < sheet.Height() &&
           (sheet.Pixel(mx + x, my + y) & 0xFFFFFFu) == 0;
  };
  auto edge = [&](int x, int y) {
    return !solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1));
  };
  Outline o;
  for (int y = -2; y <= h + 1; ++y)
    for (int x = -2; x <= w + 1; ++x) {
      const auto at = std::array<std::int16_t, 2>{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      if (edge(x, y)) {
        o.edge.push_back(at);
        continue;
      }
      if (solid(x, y)) continue;
      bool beside = false;
      for (int oy = -1; oy <= 1 && !beside; ++oy)
        for (int ox = -1; ox <= 1 && !beside; ++ox) beside = edge(x + ox, y + oy);
      if (beside) o.rim.push_back(at);
    }
  return known.emplace(key, std::move(o)).first->second;
}

// The colour between `from` and `to` nearest to `from` whose luminance reaches `goal` (from
// below when `to` is the lighter).
Color TowardsLuminance(Color from, Color to, double goal) {
  const Rgbf a = FromColor(from), b = FromColor(to);
  double lo = 0, hi = 1;
  for (int i = 0; i < 10; ++i) {
    const double mid = (lo + hi) / 2;
    const double l = Luminance(ToColor(Mix(a, b, mid)));
    const bool enough = Luminance(to) >= Luminance(from) ? l >= goal : l <= goal;
    (enough ? hi : lo) = mid;
  }
  return ToColor(Mix(a, b, hi));
}

}  // namespace

void DrawOutlinedSprite(Surface& dst, int dx, int dy, int w, int h, const Surface& sheet, int mx, int my, int px,
                        int py) {
  const Outline& o = OutlineOf(sheet, mx, my, w, h);
  // One tone round the whole shape, dark or light, whichever the sky beyond it is further from
  // already; where the sky there comes too near that tone (a star beside a light outline, a
  // cloud's dark underside beside a dark one), that sky is lifted or deepened just enough that
  // the edge still reads 3:1. On a plain sky nothing beyond the outline changes.
  const double darkGoal = kEdgeContrast * (Luminance(kDark) + 0.05) - 0.05;
  const double lightGoal = (Luminance(kLight) + 0.05) / kEdgeContrast - 0.05;
  double darkShort = 0, lightShort = 0;
  for (const auto& [x, y] : o.rim) {
    const double l = Luminance(dst.Pixel(dx + x, dy + y) & 0xFFFFFFu);
    darkShort += std::max(0.0, darkGoal - l);
    lightShort += std::max(0.0, l - lightGoal);
  }
  const bool dark = darkShort <= lightShort;
  for (const auto& [x, y] : o.rim) {
    const int sx = dx + x, sy = dy + y;
    if (sx < 0 || sy < 0 || sx >= dst.Width() || sy >= dst.Height()) continue;
    const Color sky = dst.Pixel(sx, sy) & 0xFFFFFFu;
    const double l = Luminance(sky);
    if (dark && l < darkGoal) dst.SetPixel(sx, sy, TowardsLuminance(sky, platform::Rgb(255, 255, 255), darkGoal));
    if (!dark && l > lightGoal) dst.SetPixel(sx, sy, TowardsLuminance(sky, platform::Rgb(0, 0, 0), lightGoal));
  }
  for (const auto& [x, y] : o.edge) dst.SetPixel(dx + x, dy + y, dark ? kDark : kLight);
  platform::SpriteBlt(dst, dx, dy, w, h, sheet, mx, my, px, py);
}

void DrawCrateGlow(Surface& dst, int x, int y, int w, int h, int ticks, Color glow) {
  const double pulse = 0.5 + 0.5 * std::sin(ticks * 0.45);
  const double cx = x + w / 2.0 - 0.5, cy = y + h / 2.0 - 0.5;
  const double inner = std::max(w, h) / 2.0, reach = 9 + 3 * pulse;
  const int r = static_cast<int>(inner + reach + 1);
  for (int oy = -r; oy <= r; ++oy)
    for (int ox = -r; ox <= r; ++ox) {
      const double d = std::max(std::abs(ox), std::abs(oy)) * 0.7 + std::hypot(ox, oy) * 0.3 - inner;
      if (d <= -3 || d >= reach) continue;
      // A bright band right round the box (so the crate's dark outline always has light beside
      // it), fading out to a halo that breathes.
      const double a = (0.82 + 0.12 * pulse) * (d < 2.5 ? 1.0 : 1 - SmoothStep(2.5, reach, d));
      dst.BlendPixel(static_cast<int>(cx + ox + 0.5), static_cast<int>(cy + oy + 0.5), glow, static_cast<int>(255 * a));
    }
}

}  // namespace bastiron::newlook
