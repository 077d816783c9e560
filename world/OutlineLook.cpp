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
}

Color OutlineOver(Color background) {
  // Either tone stands at least 3:1 from the background on its side of the threshold.
  return Luminance(background) >= 0.12 ? kDark : kLight;
}

namespace {
// The tone that stands furthest from the sky that stays in sight around (x, y) (`sky` says which
// of the pixels around are neither the shape nor its outline): the sky beside the outline is
// not quite the sky under it where stars, clouds or a gradient cross.
template <typename SkyAt>
Color OutlineAt(const Surface& dst, int x, int y, const SkyAt& sky) {
  double darkest = Luminance(dst.Pixel(x, y) & 0xFFFFFFu), lightest = darkest;
  for (int oy = -1; oy <= 1; ++oy)
    for (int ox = -1; ox <= 1; ++ox) {
      if (!sky(ox, oy)) continue;
      const double l = Luminance(dst.Pixel(x + ox, y + oy) & 0xFFFFFFu);
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
  const double dark = (darkest + 0.05) / (Luminance(kDark) + 0.05);
  const double light = (Luminance(kLight) + 0.05) / (lightest + 0.05);
  // Over a sky both dark and bright there (a star on the night), a grey between the two stands
  // apart from both.
  const double between = std::sqrt((lightest + 0.05) / (darkest + 0.05));
  if (between > dark && between > light) {
    const double l = std::sqrt((darkest + 0.05) * (lightest + 0.05)) - 0.05;
    const double v = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    const int grey = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    return platform::Rgb(grey, grey, grey);
  }
  return dark >= light ? kDark : kLight;
}
}  // namespace

namespace {

// The outline of one cell of a sheet, found once: each pixel next to the shape, and which of
// the pixels around it stay sky (neither the shape nor the outline), one bit each.
struct Edge {
  std::int16_t x, y;
  std::uint16_t sky;
};

const std::vector<Edge>& OutlineOf(const Surface& sheet, int mx, int my, int w, int h) {
  using Key = std::tuple<std::uint64_t, int, int, int, int>;
  static std::map<Key, std::vector<Edge>> known;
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
  std::vector<Edge> edges;
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x) {
      if (!edge(x, y)) continue;
      std::uint16_t sky = 0;
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox)
          if (!solid(x + ox, y + oy) && !edge(x + ox, y + oy))
            sky |= static_cast<std::uint16_t>(1u << ((oy + 1) * 3 + ox + 1));
      edges.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), sky});
    }
  return known.emplace(key, std::move(edges)).first->second;
}

}  // namespace

void DrawOutlinedSprite(Surface& dst, int dx, int dy, int w, int h, const Surface& sheet, int mx, int my, int px,
                        int py) {
  const std::vector<Edge>& edges = OutlineOf(sheet, mx, my, w, h);
  // Every tone is chosen from the sky before any of the outline is drawn over it.
  constexpr std::size_t kMostDots = 4096;
  std::array<Color, kMostDots> tones;
  const std::size_t count = std::min(edges.size(), kMostDots);
  for (std::size_t i = 0; i < count; ++i) {
    const Edge& e = edges[i];
    tones[i] =
        OutlineAt(dst, dx + e.x, dy + e.y, [&](int ox, int oy) { return (e.sky >> ((oy + 1) * 3 + ox + 1)) & 1; });
  }
  for (std::size_t i = 0; i < count; ++i) dst.BlendPixel(dx + edges[i].x, dy + edges[i].y, tones[i], 255);
  platform::SpriteBlt(dst, dx, dy, w, h, sheet, mx, my, px, py);
}

void DrawCrateGlow(Surface& dst, int x, int y, int w, int h, int ticks) {
  const double pulse = 0.5 + 0.5 * std::sin(ticks * 0.45);
  const double cx = x + w / 2.0 - 0.5, cy = y + h / 2.0 - 0.5;
  const double inner = std::max(w, h) / 2.0, reach = 9 + 3 * pulse;
  const Color gold = platform::Rgb(255, 214, 90);
  const int r = static_cast<int>(inner + reach + 1);
  for (int oy = -r; oy <= r; ++oy)
    for (int ox = -r; ox <= r; ++ox) {
      const double d = std::max(std::abs(ox), std::abs(oy)) * 0.7 + std::hypot(ox, oy) * 0.3 - inner;
      if (d <= -3 || d >= reach) continue;
      // A bright band right round the box (so the crate's dark outline always has light beside
      // it), fading out to a halo that breathes.
      const double a = (0.82 + 0.12 * pulse) * (d < 2.5 ? 1.0 : 1 - SmoothStep(2.5, reach, d));
      dst.BlendPixel(static_cast<int>(cx + ox + 0.5), static_cast<int>(cy + oy + 0.5), gold, static_cast<int>(255 * a));
    }
}

}  // namespace bastiron::newlook
