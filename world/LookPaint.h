#pragma once
// Small colour and shape helpers of the new look's drawing (trails, blasts, outlines).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/Surface.h"

namespace bastiron::newlook {

struct Rgbf {
  double r = 0, g = 0, b = 0;
};

inline Rgbf FromColor(platform::Color c) {
  return {static_cast<double>((c >> 16) & 255), static_cast<double>((c >> 8) & 255), static_cast<double>(c & 255)};
}
inline platform::Color ToColor(const Rgbf& c) {
  auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return platform::Rgb(ch(c.r), ch(c.g), ch(c.b));
}
inline Rgbf Mix(const Rgbf& a, const Rgbf& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// A picture pixel with straight alpha (0 to 1), as BlendBlit reads it.
inline std::uint32_t WithAlpha(const Rgbf& c, double alpha) {
  const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return (a << 24) | (ToColor(c) & 0xFFFFFFu);
}

// Relative luminance (0 to 1) of a colour as the eye weighs it.
inline double Luminance(platform::Color c) {
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> t{};
    for (int v = 0; v < 256; ++v) {
      const double x = v / 255.0;
      t[static_cast<std::size_t>(v)] = x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return 0.2126 * linear[(c >> 16) & 255] + 0.7152 * linear[(c >> 8) & 255] + 0.0722 * linear[c & 255];
}

// A picture drawn every frame: premultiplied by its alpha and cut to where it shows, at an
// offset from the corner of the picture it was painted in.
struct Effect {
  platform::Surface picture;
  int left = 0, top = 0;
};

inline Effect MakeEffect(const platform::Surface& straight) {
  int x0 = straight.Width(), y0 = straight.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < straight.Height(); ++y)
    for (int x = 0; x < straight.Width(); ++x)
      if (straight.Pixel(x, y) >> 24) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  Effect e;
  if (x1 < 0) return e;
  e.left = x0, e.top = y0;
  e.picture = platform::Surface(x1 - x0 + 1, y1 - y0 + 1, 0);
  for (int y = y0; y <= y1; ++y) {
    std::uint32_t* row = e.picture.Row(y - y0);
    for (int x = x0; x <= x1; ++x) {
      const std::uint32_t p = straight.Pixel(x, y), a = p >> 24;
      auto pre = [&](int shift) { return ((((p >> shift) & 255) * a + 127) / 255) << shift; };
      row[x - x0] = (a << 24) | pre(16) | pre(8) | pre(0);
    }
  }
  return e;
}

inline void DrawEffect(platform::Surface& dst, const Effect& e, int left, int top) {
  if (!e.picture.Empty()) platform::BlendPremultiplied(dst, left + e.left, top + e.top, e.picture);
}

// A fixed pseudo-random value in [0, 1) for a pair of numbers: the flicker of the pictures
// (never the game's random numbers, which the rules alone draw).
inline double Hash(int a, int b) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ (static_cast<std::uint32_t>(b) + 0x7F4A7C15u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / 16777216.0;
}

// Smooth noise over a plane, about one feature per unit.
inline double Noise(double x, double y, int seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto v = [&](int i, int j) { return Hash(xi + i + seed * 131, yi + j - seed * 71); };
  const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx, bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

inline double SmoothStep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace bastiron::newlook
