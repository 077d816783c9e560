#include "world/BlastLook.h"

#include <array>
#include <cmath>
#include <vector>

#include "world/LookPaint.h"

namespace bastiron::newlook {

namespace {

using platform::Surface;

// The fireball's radius and heat (1 white-hot, 0 spent) by frame: a small hot core while the
// blast is young, the full body while it is deadly, then it cools and breaks up into smoke.
struct Stage {
  double radius, heat, fire, flash, smoke, rise;
};

Stage StageOf(int f) {
  Stage s{};
  if (f <= 4) {
    s.radius = 6.5 + 0.8 * f;  // the young core harms 8 pixels round the centre
    s.heat = 1.0;
    s.fire = 1.0;
    s.flash = std::max(0.0, 0.85 - 0.22 * f);
  } else if (f <= 18) {
    s.radius = 22 + 9 * (1 - std::exp(-(f - 5) / 2.5));
    s.heat = 1.0 - 0.04 * (f - 5);
    s.fire = 1.0;
  } else {
    s.radius = 31 - 1.5 * (f - 18);
    s.heat = 0.3 - 0.05 * (f - 18);
    s.fire = std::max(0.0, 1.0 - 0.22 * (f - 18));
  }
  if (f >= 12) {
    s.smoke = std::min(1.0, (f - 11) / 6.0) * (f >= 20 ? 1.0 - (f - 20) / 4.0 : 1.0);
    s.rise = 1.6 * (f - 11);
  }
  return s;
}

// The colour of fire at `t` from the centre (0) to the edge (1) and a heat of 0 to 1.
Rgbf FireColour(double t, double heat) {
  const Rgbf white{255, 252, 235}, yellow{255, 214, 92}, orange{252, 124, 28}, red{176, 38, 8}, ember{96, 18, 6};
  const double hot = std::clamp(heat, 0.0, 1.0);
  const double core = 0.5 * hot;  // how far out the white-hot part reaches
  Rgbf c;
  if (t < core)
    c = Mix(white, yellow, t / std::max(core, 1e-6));
  else if (t < 0.62)
    c = Mix(yellow, orange, (t - core) / std::max(0.62 - core, 1e-6));
  else if (t < 0.9)
    c = Mix(orange, red, (t - 0.62) / 0.28);
  else
    c = Mix(red, ember, (t - 0.9) / 0.1);
  return Mix(Mix(orange, ember, 0.5), c, 0.35 + 0.65 * hot);
}

Surface MakeBlastFrame(int f) {
  const int n = kBlastPicture;
  const double c = n / 2.0 - 0.5;
  Surface out(n, n, 0);
  const Stage s = StageOf(f);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = x - c, dy = y - c;
      const double d = std::hypot(dx, dy);
      const double angle = std::atan2(dy, dx);
      // The smoke: a few puffs rising above the centre, grey with a warm underside.
      Rgbf colour{0, 0, 0};
      double alpha = 0;
      if (s.smoke > 0) {
        double puff = 0;
        for (int i = 0; i < 5; ++i) {
          const double px = c + (Hash(i, 7) - 0.5) * 26, py = c - s.rise - Hash(i, 9) * 14 + 4;
          const double pr = 9 + 5 * Hash(i, 11) + 0.5 * s.rise;
          puff = std::max(puff, 1 - SmoothStep(pr * 0.55, pr, std::hypot(x - px, y - py)));
        }
        puff *= 0.75 + 0.25 * Noise(x / 6.0, (y + s.rise) / 6.0, 3);
        const double a = 0.62 * s.smoke * puff;
        if (a > 0) {
          colour = Mix({58, 54, 52}, {128, 122, 116}, Noise(x / 9.0, (y + s.rise) / 9.0, 5));
          alpha = a;
        }
      }
      // The fireball, its edge broken by turbulence, and its glow beyond.
      const double wobble = 1 + 0.11 * (Noise(std::cos(angle) * 2.2 + f * 0.35, std::sin(angle) * 2.2, 1) - 0.5) * 2;
      const double r = s.radius * wobble;
      if (s.fire > 0) {
        const double t = d / r;
        // Billows: brighter and darker cells that turn from frame to frame.
        const double billow =
            Noise(x / 7.0 + f * 0.6, y / 7.0 - f * 0.4, 2) * 0.65 + Noise(x / 3.0, y / 3.0 + f, 6) * 0.35;
        const Rgbf fire = FireColour(std::clamp(t - 0.3 * (billow - 0.5), 0.0, 1.0), s.heat * (0.7 + 0.6 * billow));
        const double body = 1 - SmoothStep(0.74, 1.04, t);
        const double glow = 0.6 * s.fire * (0.45 + 0.55 * s.heat) * std::exp(-std::max(0.0, d - 0.86 * r) / 5.0) *
                            (1 - SmoothStep(38, 47, d));
        const double a = std::max(body * s.fire, glow);
        const Rgbf halo = Mix({255, 140, 40}, {255, 226, 160}, s.heat);
        const Rgbf lit = a > 0 ? Mix(halo, fire, body * s.fire / a) : fire;
        // Fire lies over the smoke.
        const double over = a + alpha * (1 - a);
        if (over > 0) colour = Mix(colour, lit, a / over);
        alpha = over;
      }
      // The flash of the first frames: a wide white bloom.
      if (s.flash > 0) {
        const double a = s.flash * std::exp(-d / 13.0) * (1 - SmoothStep(36, 47, d));
        const double over = a + alpha * (1 - a);
        if (over > 0) colour = Mix(colour, {255, 255, 240}, a / over);
        alpha = over;
      }
      out.Row(y)[x] = WithAlpha(colour, alpha);
    }
  return out;
}

const std::array<Effect, kBlastFrames>& BlastFrames() {
  static const std::array<Effect, kBlastFrames> frames = [] {
    std::array<Effect, kBlastFrames> all;
    for (int f = 0; f < kBlastFrames; ++f) all[static_cast<std::size_t>(f)] = MakeEffect(MakeBlastFrame(f));
    return all;
  }();
  return frames;
}

// A city's fire: tongues of flame that flicker frame by frame over a glowing heap, under a
// column of smoke; it flares up when the city is hit and dies down to embers at the end.
constexpr int kFireW = 48, kFireH = 80, kFireFrames = 36;

Surface MakeFireFrame(int f, int frames) {
  Surface out(kFireW, kFireH, 0);
  const double age = static_cast<double>(f) / std::max(1, frames - 1);
  const double strength = age < 0.12 ? 0.75 + 2.1 * age : 1.0 - 0.7 * SmoothStep(0.55, 1.0, age);
  const double cx = kFireW / 2.0 - 0.5, base = kFireH - 3.0;
  for (int y = 0; y < kFireH; ++y)
    for (int x = 0; x < kFireW; ++x) {
      const double dx = x - cx, up = base - y;  // height above the foot of the fire
      // The smoke column, leaning and swelling as it rises.
      double alpha = 0;
      Rgbf colour{0, 0, 0};
      if (up > 14) {
        const double lean = (up - 14) * 0.18;
        const double width = 6 + (up - 14) * 0.22;
        const double s = (1 - SmoothStep(width * 0.4, width, std::abs(dx - lean))) *
                         (0.55 + 0.45 * Noise(x / 5.0, (y + f * 2.2) / 5.0, 8)) * (1 - SmoothStep(40, 76, up));
        alpha = 0.7 * s * std::min(1.0, strength * 1.3);
        colour = Mix({46, 40, 38}, {104, 96, 90}, Noise(x / 7.0, (y + f * 2.2) / 7.0, 9));
      }
      // Flames: five tongues, each with a flickering height.
      double flame = 0;
      for (int i = 0; i < 5; ++i) {
        const double tx = cx + (i - 2) * 5.5 + (Hash(i, f) - 0.5) * 2.5;
        const double th = (18 + 16 * Hash(i * 7 + 1, f / 2) + (i == 2 ? 10 : 0)) * strength;
        const double halfWidth = (5.5 - std::abs(i - 2) * 0.8) * (1 - std::clamp(up / std::max(th, 1.0), 0.0, 1.0));
        if (up < -1 || up > th || halfWidth <= 0) continue;
        const double v = 1 - SmoothStep(halfWidth * 0.3, halfWidth + 0.8, std::abs(x - tx));
        flame = std::max(flame, v * (1 - SmoothStep(th * 0.7, th, up)));
      }
      flame *= 0.8 + 0.2 * Noise(x / 3.0, (y + f * 3.0) / 3.0, 4);
      if (flame > 0.02) {
        const double heat = std::clamp(flame * (1.1 - up / (40 * strength + 1)), 0.0, 1.0);
        const Rgbf fire = heat > 0.6 ? Mix({255, 200, 70}, {255, 250, 215}, (heat - 0.6) / 0.4)
                                     : Mix({190, 40, 10}, {255, 200, 70}, heat / 0.6);
        const double a = std::min(1.0, flame * 1.25);
        const double over = a + alpha * (1 - a);
        colour = Mix(colour, fire, a / over);
        alpha = over;
      }
      // The glow on the ground around the foot.
      const double glow = 0.45 * strength * std::exp(-std::hypot(dx * 0.6, up + 2) / 6.0);
      if (glow > 0.01) {
        const double over = glow + alpha * (1 - glow);
        colour = Mix(colour, {255, 150, 50}, glow / over);
        alpha = over;
      }
      out.Row(y)[x] = WithAlpha(colour, alpha);
    }
  return out;
}

const std::vector<Effect>& FireFrames() {
  static const std::vector<Effect> frames = [] {
    std::vector<Effect> all;
    for (int f = 0; f < kFireFrames; ++f) all.push_back(MakeEffect(MakeFireFrame(f, kFireFrames)));
    return all;
  }();
  return frames;
}

// A heap of broken blocks and charred beams, dark against the ground, with a few embers.
Surface MakeRubble(int w, int h, int seed) {
  Surface out(w, h, 0);
  struct Block {
    double x, y, w, h, tilt, shade;
  };
  std::vector<Block> blocks;
  const int count = w / 3;
  for (int i = 0; i < count; ++i) {
    const double u = Hash(seed, i * 3), v = Hash(seed, i * 3 + 1), k = Hash(seed, i * 3 + 2);
    const double bx = 3 + u * (w - 6);
    const double mound = 1 - std::pow((bx - w / 2.0) / (w / 2.0), 2);  // higher in the middle
    const double bw = 3 + 5 * k, bh = 2 + 4 * v * (0.4 + 0.6 * mound);
    blocks.push_back({bx, h - 1 - bh * 0.5 - v * mound * (h - 7), bw, bh, (k - 0.5) * 0.9, 0.35 + 0.5 * u});
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double alpha = 0;
      Rgbf colour{0, 0, 0};
      // The low mound of dust and ash under the blocks.
      const double mound = (h - 1 - y) - (h * 0.42) * (1 - std::pow((x - w / 2.0) / (w / 2.0), 2));
      if (mound <= 0) {
        alpha = std::min(1.0, -mound + 0.3);
        colour = Mix({34, 28, 26}, {70, 60, 54}, Noise(x / 3.0, y / 3.0, seed));
      }
      for (const Block& b : blocks) {
        const double rx = (x - b.x) * std::cos(b.tilt) + (y - b.y) * std::sin(b.tilt);
        const double ry = -(x - b.x) * std::sin(b.tilt) + (y - b.y) * std::cos(b.tilt);
        if (std::abs(rx) <= b.w / 2 && std::abs(ry) <= b.h / 2) {
          const bool edge = std::abs(rx) > b.w / 2 - 1 || std::abs(ry) > b.h / 2 - 1;
          const Rgbf stone = Mix({58, 56, 60}, {128, 122, 118}, b.shade);
          colour = edge ? Mix(stone, {12, 10, 10}, 0.7) : Mix(stone, {150, 144, 138}, ry < 0 ? 0.25 : 0);
          alpha = 1;
        }
      }
      if (alpha > 0 && Hash(x * 31 + seed, y) > 0.965) {
        colour = {255, 120, 30};  // an ember
      }
      out.Row(y)[x] = WithAlpha(colour, alpha);
    }
  return out;
}

constexpr int kCityRubbleW = 38, kCityRubbleH = 14, kSiteRubbleW = 46, kSiteRubbleH = 17;

const Effect& Rubble(bool site, int seed) {
  static const std::array<Effect, 11> heaps = [] {
    std::array<Effect, 11> all;
    for (int i = 0; i < 8; ++i)
      all[static_cast<std::size_t>(i)] = MakeEffect(MakeRubble(kCityRubbleW, kCityRubbleH, 101 + i));
    for (int i = 0; i < 3; ++i)
      all[static_cast<std::size_t>(8 + i)] = MakeEffect(MakeRubble(kSiteRubbleW, kSiteRubbleH, 201 + i));
    return all;
  }();
  return heaps[static_cast<std::size_t>(site ? 8 + ((seed % 3) + 3) % 3 : ((seed % 8) + 8) % 8)];
}

}  // namespace

void DrawBlast(Surface& dst, int cx, int cy, int frame) {
  if (frame < 0 || frame >= kBlastFrames) return;
  DrawEffect(dst, BlastFrames()[static_cast<std::size_t>(frame)], cx - kBlastPicture / 2, cy - kBlastPicture / 2);
}

void DrawCityFire(Surface& dst, int cx, int bottom, int frame, int frames) {
  if (frames <= 0 || frame < 0) return;
  const int f = std::min(kFireFrames - 1, frame * kFireFrames / frames);
  DrawEffect(dst, FireFrames()[static_cast<std::size_t>(f)], cx - kFireW / 2, bottom - kFireH);
}

void DrawRubble(Surface& dst, int cx, int bottom, bool site, int seed) {
  const int w = site ? kSiteRubbleW : kCityRubbleW, h = site ? kSiteRubbleH : kCityRubbleH;
  DrawEffect(dst, Rubble(site, seed), cx - w / 2, bottom - h);
}

}  // namespace bastiron::newlook
