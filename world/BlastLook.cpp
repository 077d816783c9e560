#include "world/BlastLook.h"

#include <algorithm>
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

// What is left of a city: broken wall stumps with empty windows and sooted tops, a bent beam,
// over a heap of ash and blocks, embers still glowing at the foot. Lighter than the night-dark
// ground it stands on, so that it reads as a ruin rather than a hole.
constexpr int kCityRubbleW = 40, kCityRubbleH = 22, kSiteRubbleW = 48, kSiteRubbleH = 22;

// One painted pixel of a ruin, laid over what lies under it.
struct Paint {
  Rgbf colour{0, 0, 0};
  double alpha = 0;
  void Over(const Rgbf& c, double a) {
    const double over = a + alpha * (1 - a);
    if (over <= 0) return;
    colour = Mix(colour, c, a / over);
    alpha = over;
  }
};

// The heap of ash and broken blocks along the foot of a ruin, `height` high in the middle.
void Heap(Paint& p, int x, int y, int w, int h, double height, int seed) {
  const double across = (x - w / 2.0) / (w / 2.0);
  const double top = h - 1 - height * (1 - across * across) - 1.5 * (Noise(x / 2.5, 0, seed) - 0.5);
  if (y < top) return;
  const bool crest = y < top + 1;
  const Rgbf ash = Mix({70, 64, 60}, {132, 122, 112}, Noise(x / 2.0, y / 2.0, seed + 1));
  p.Over(crest ? Mix(ash, {178, 168, 156}, 0.5) : ash, std::min(1.0, y - top + 0.4));
  // Broken blocks in the heap, a face lit and a face in shadow.
  if (Hash(x / 3 + seed * 17, y / 2) > 0.8)
    p.Over(Hash(x / 3, y / 2 + seed) > 0.5 ? Rgbf{150, 142, 132} : Rgbf{40, 36, 34}, 1);
}

// Embers along the foot: glowing points and the warm light they throw on the heap.
void Embers(Paint& p, int x, int y, int h, int seed) {
  if (p.alpha <= 0 || y < h - 6) return;
  const double glow = std::exp(-(h - 1 - y) / 2.5) * (0.5 + 0.5 * Noise(x / 4.0, 0, seed + 5));
  p.Over({255, 110, 30}, 0.45 * glow);
  if (Hash(x * 31 + seed, y) > 0.93) p.Over({255, 190, 90}, 1);
}

Surface MakeCityRubble(int seed) {
  const int w = kCityRubbleW, h = kCityRubbleH;
  Surface out(w, h, 0);
  // The stumps of the walls: where each stands, how wide and how high it still rises.
  struct Stump {
    int x0, width;
    double height;
  };
  std::vector<Stump> stumps;
  for (int x = 3 + static_cast<int>(Hash(seed, 1) * 4); x < w - 6;) {
    const int width = 5 + static_cast<int>(Hash(seed, x) * 5);
    const double middle = 1 - std::pow((x + width / 2.0 - w / 2.0) / (w / 2.0), 2);
    stumps.push_back({x, width, 6 + 12 * middle * (0.45 + 0.55 * Hash(seed, x + 50))});
    x += width + 2 + static_cast<int>(Hash(seed, x + 90) * 4);
  }
  // A beam bent out of the heap.
  const double beamX = w * (0.3 + 0.4 * Hash(seed, 7)), beamLean = Hash(seed, 8) > 0.5 ? 0.7 : -0.7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Paint p;
      for (const Stump& st : stumps) {
        if (x < st.x0 || x >= st.x0 + st.width) continue;
        const int local = x - st.x0;
        const double top = h - st.height + 3.5 * (Noise(x / 1.7, 0, seed + st.x0) - 0.5) + (local == 0 ? 2 : 0);
        if (y < top) continue;
        const double lit = local == 0 ? 1.0 : local == st.width - 1 ? 0.0 : 0.55;
        Rgbf wall = Mix({66, 62, 62}, {156, 148, 138}, lit);
        if ((local % 3 == 1) && (y % 4 == 1) && local < st.width - 1) {  // a window, gutted
          wall = Hash(x + seed, y * 7) > 0.86 ? Rgbf{255, 140, 40} : Rgbf{14, 12, 12};
        }
        const double soot = 1 - SmoothStep(0, 3.5, y - top);  // the fire blackened the broken tops
        p.Over(Mix(wall, {20, 16, 16}, 0.75 * soot), 1);
      }
      const double along = (h - 1 - y) * beamLean;
      if (y > h - 15 && std::abs(x - (beamX + along)) < 0.9) p.Over(y % 3 ? Rgbf{40, 34, 32} : Rgbf{120, 106, 96}, 1);
      Heap(p, x, y, w, h, 6.5, seed);
      Embers(p, x, y, h, seed);
      out.Row(y)[x] = WithAlpha(p.colour, p.alpha);
    }
  return out;
}

// What is left of a launcher site: its bunker split open, the launch rail toppled out of the
// breach with the broken missile beside it, scorched, on its earth berm.
Surface MakeSiteRubble(int seed) {
  const int w = kSiteRubbleW, h = kSiteRubbleH;
  Surface out(w, h, 0);
  const double cx = w / 2.0 - 0.5;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Paint p;
      const double dx = x - cx, up = h - 1 - y;
      // The berm.
      if (up < 6 - 6 * std::pow(dx / (w / 2.0), 2) + 1)
        p.Over(Mix({42, 36, 40}, {70, 60, 62}, Noise(x / 3.0, y / 3.0, seed)), 1);
      Heap(p, x, y, w, h, 5, seed);  // the debris thrown over it
      // The bunker's two halves, lower than it stood, their broken tops jagged, a breach between.
      const double slope = std::abs(dx) < 15 ? 1 : std::max(0.0, 1 - (std::abs(dx) - 15) / 4.0);
      const double top = 11 * slope - 3.5 * Noise(x / 1.6, 0, seed + 3) - (std::abs(dx) < 4 ? 7 - std::abs(dx) : 0);
      if (up < top) {
        const double shade = 0.25 + 0.6 * (up / 11.0) + (dx < 0 ? 0.15 : 0);
        Rgbf concrete = Mix({56, 52, 46}, {150, 144, 128}, std::clamp(shade, 0.0, 1.0));
        if (top - up < 2) concrete = Mix(concrete, {22, 18, 16}, 0.7);  // scorched along the break
        if (Hash(x * 7 + seed, y * 3) > 0.94) concrete = {24, 20, 18};  // cracks
        p.Over(concrete, 1);
      }
      // The launch rail, fallen out of the breach to the left, and the missile's broken body.
      const double railY = 3 + (x - cx + 2) * -0.45;
      if (x > cx - 19 && x < cx + 3 && std::abs(up - railY) < 1.1)
        p.Over(up > railY ? Rgbf{176, 180, 188} : Rgbf{58, 60, 66}, 1);
      const double bodyY = 2.5 + (x - cx - 6) * 0.32;
      if (x > cx + 4 && x < cx + 17 && std::abs(up - bodyY) < 1.3) {
        p.Over(x > cx + 14 ? Rgbf{200, 50, 40} : Rgbf{222, 222, 214}, 1);
        if (x < cx + 6) p.Over({30, 24, 22}, 1);  // the torn end
      }
      Embers(p, x, y, h, seed);
      out.Row(y)[x] = WithAlpha(p.colour, p.alpha);
    }
  return out;
}

const Effect& Rubble(bool site, int seed) {
  static const std::array<Effect, 11> heaps = [] {
    std::array<Effect, 11> all;
    for (int i = 0; i < 8; ++i) all[static_cast<std::size_t>(i)] = MakeEffect(MakeCityRubble(101 + i));
    for (int i = 0; i < 3; ++i) all[static_cast<std::size_t>(8 + i)] = MakeEffect(MakeSiteRubble(201 + i));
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

void DrawSiteFire(Surface& dst, int cx, int bottom, int frame, int frames) {
  if (frames <= 0 || frame < 0 || frame >= frames) return;
  // The fire takes hold as the fireball above it spreads and cools. The magazine goes off at
  // once: the flash and the young core pass in the first three frames, then the fireball at its
  // full size lives out the rest of the site's frames.
  DrawCityFire(dst, cx, bottom + 2, frames / 4 + frame * 3 / 4, frames);
  const int rest = std::max(1, frames - 3);
  const int blast = frame < 3 ? 2 * frame : 5 + (frame - 3) * (kBlastFrames - 5) / rest;
  DrawBlast(dst, cx, bottom - 18, blast);
}

void DrawRubble(Surface& dst, int cx, int bottom, bool site, int seed) {
  const int w = site ? kSiteRubbleW : kCityRubbleW, h = site ? kSiteRubbleH : kCityRubbleH;
  DrawEffect(dst, Rubble(site, seed), cx - w / 2, bottom - h);
}

}  // namespace bastiron::newlook
