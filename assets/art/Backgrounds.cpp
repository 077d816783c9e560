// The 21 level backgrounds (969 by 505), following the story of the campaign: a calm training sky,
// weather turning strange, a distant nuclear flash, poisoned skies, the planet leaving its course
// under the stars, a neighbouring planet, a worm hole, a new galaxy, a nebula, ever stranger
// places and at last a new system of planets. Each sky keeps its level's enemy trails easy to see.
#include <functional>
#include <string>

#include "assets/art/Art.h"
#include "assets/art/SceneKit.h"

namespace bastiron::art {

namespace {

// The scenes are laid out by hand, a shape and its settings to a line or two, so that each
// picture reads as a list of what is drawn (the formatter would put every setting on a line of its own).
// clang-format off

constexpr int kW = 969, kH = 505, kHorizon = 464;

using Scene = std::function<void(Canvas&)>;

void Level1(Canvas& c) {  // training: a calm clear night
  SkyGradient(c, {{0, Hex(0x02040E)}, {0.55, Hex(0x0A1430)}, {1, Hex(0x1E2C52)}}, 0, kHorizon, 1);
  Stars(c, 1, 420, 400, 1.0);
  DrawPlanet(c, {.cx = 780, .cy = 90, .r = 26, .day = Hex(0xE8E4D8), .band = Hex(0xB8B4A8), .night = Hex(0x0A0E1C),
                 .lightX = 0.9, .lightY = -0.1, .bands = 0, .atmosphere = 0.0, .seed = 3});
  AddGlow(c, 780, 90, 90, Hex(0x30405A), 0.35);
  Clouds(c, {.y0 = 160, .y1 = 330, .coverage = 0.30, .alpha = 0.55, .scale = 200, .stretch = 3.5,
             .lit = Hex(0x46557A), .shade = Hex(0x141C34), .seed = 11});
  Mountains(c, 12, kHorizon, 40, 0.5, Hex(0x0C1020), Hex(0x3A4A70));
}

void Level2(Canvas& c) {  // the weather turns strange: violet dusk, greenish twisted clouds
  SkyGradient(c, {{0, Hex(0x050414)}, {0.5, Hex(0x161034)}, {0.85, Hex(0x2A1C48)}, {1, Hex(0x3A2448)}}, 0, kHorizon, 2);
  Stars(c, 2, 260, 300, 0.8);
  Clouds(c, {.y0 = 40, .y1 = 300, .coverage = 0.42, .alpha = 0.7, .scale = 170, .stretch = 2.5,
             .lit = Hex(0x3E6A5A), .shade = Hex(0x1A1430), .seed = 21, .swirl = 0.35});
  Mountains(c, 22, kHorizon, 46, 0.55, Hex(0x0E0A1A), Hex(0x4A3A6A));
}

void Level3(Canvas& c) {  // massive weather anomalies: storm, aurora, flashes inside the clouds
  SkyGradient(c, {{0, Hex(0x020608)}, {0.6, Hex(0x0A1418)}, {1, Hex(0x162428)}}, 0, kHorizon, 3);
  Stars(c, 3, 150, 200, 0.7);
  Aurora(c, 30, 230, Hex(0x30FF90), Hex(0x8040FF), 0.35, 31);
  // Sheet lightning: the storm lights its clouds from within, violet, never a white line that
  // could pass for a missile's trail.
  AddGlow(c, 640, 250, 110, Hex(0x5040A0), 0.3, 1.6);
  AddGlow(c, 250, 300, 80, Hex(0x4038A0), 0.22, 1.6);
  Clouds(c, {.y0 = 100, .y1 = 380, .coverage = 0.55, .alpha = 0.85, .scale = 150, .stretch = 2.2,
             .lit = Hex(0x2C3C44), .shade = Hex(0x0A1014), .seed = 32, .swirl = 0.6});
  Mountains(c, 34, kHorizon, 36, 0.6, Hex(0x080C10), Hex(0x2A3A40));
}

void Level4(Canvas& c) {  // a distant nuclear flash: a dark cloud far off, lit only at its foot
  SkyGradient(c, {{0, Hex(0x020206)}, {0.6, Hex(0x08080E)}, {1, Hex(0x140C0C)}}, 0, kHorizon, 4);
  Stars(c, 4, 300, 360, 0.9);
  AddGlow(c, 800, 470, 220, Hex(0xFF6020), 0.12, 2.5);
  MushroomCloud(c, 800, kHorizon - 6, 120, 0.15, 41);
  Clouds(c, {.y0 = 250, .y1 = 420, .coverage = 0.28, .alpha = 0.6, .scale = 220, .stretch = 4,
             .lit = Hex(0x2A1A16), .shade = Hex(0x0A0808), .seed = 42});
  Mountains(c, 43, kHorizon, 30, 0.5, Hex(0x060606), Hex(0x5A2A18));
}

// Poisoned skies: hazy, tinted, with sickly clouds.
void Poisoned(Canvas& c, std::uint32_t seed, Rgb top, Rgb mid, Rgb low, Rgb cloudLit, Rgb cloudShade, double stars) {
  SkyGradient(c, {{0, top}, {0.55, mid}, {1, low}}, 0, kHorizon, seed);
  if (stars > 0) Stars(c, seed, static_cast<int>(300 * stars), 380, stars);
  Clouds(c, {.y0 = 20, .y1 = 260, .coverage = 0.45, .alpha = 0.7, .scale = 190, .stretch = 3,
             .lit = cloudLit, .shade = cloudShade, .seed = seed + 1, .swirl = 0.2});
  Clouds(c, {.y0 = 250, .y1 = 440, .coverage = 0.35, .alpha = 0.6, .scale = 240, .stretch = 4,
             .lit = Mix(cloudLit, low, 0.4), .shade = cloudShade, .seed = seed + 2});
}

void Level5(Canvas& c) {  // first poisoned sky: olive haze
  Poisoned(c, 51, Hex(0x06080A), Hex(0x141A10), Hex(0x2A2C12), Hex(0x40461C), Hex(0x0E100A), 0.3);
  Mountains(c, 52, kHorizon, 42, 0.5, Hex(0x0A0C06), Hex(0x4A4A1A));
}

void Level6(Canvas& c) {  // the second nuke, a rust-red poisoned sky
  Poisoned(c, 61, Hex(0x080404), Hex(0x1C0C0A), Hex(0x301410), Hex(0x4A2418), Hex(0x120606), 0.25);
  MushroomCloud(c, 180, kHorizon - 4, 110, 0.6, 62);
  Mountains(c, 63, kHorizon, 34, 0.55, Hex(0x0C0606), Hex(0x5A2A1A));
}

void Level7(Canvas& c) {  // hackers in the sky: purple-brown smog
  Poisoned(c, 71, Hex(0x06040A), Hex(0x1A0E1E), Hex(0x2E1420), Hex(0x44223A), Hex(0x10060E), 0.3);
  Mountains(c, 72, kHorizon, 38, 0.5, Hex(0x0C060C), Hex(0x4A2040));
}

void Level8(Canvas& c) {  // sulphur sky
  Poisoned(c, 81, Hex(0x080604), Hex(0x1E140A), Hex(0x36200C), Hex(0x4A3414), Hex(0x140C04), 0.2);
  Mountains(c, 82, kHorizon, 44, 0.5, Hex(0x0E0A04), Hex(0x5A3A14));
}

void Level9(Canvas& c) {  // the haze thins, the planet leaves its course and stars come out
  SkyGradient(c, {{0, Hex(0x020208)}, {0.5, Hex(0x0C0818)}, {1, Hex(0x28101A)}}, 0, kHorizon, 9);
  Stars(c, 9, 700, 420, 1.1);
  Clouds(c, {.y0 = 300, .y1 = 450, .coverage = 0.35, .alpha = 0.55, .scale = 230, .stretch = 4,
             .lit = Hex(0x3A1A22), .shade = Hex(0x0E060A), .seed = 91});
  // The sun, small and far, sliding away.
  AddGlow(c, 120, 380, 120, Hex(0xFF8040), 0.35, 3);
  AddGlow(c, 120, 380, 10, Hex(0xFFF0C0), 1.0, 1);
  Mountains(c, 92, kHorizon, 32, 0.55, Hex(0x08040A), Hex(0x40182A));
}

void Level10(Canvas& c) {  // adrift among the stars: the milky way overhead
  SkyGradient(c, {{0, Hex(0x010104)}, {0.7, Hex(0x040614)}, {1, Hex(0x0C1024)}}, 0, kHorizon, 10);
  // A band of faint light and dense stars across the sky.
  c.Flush();
  Canvas band(kW, kH);
  band.Clear();
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < kW; ++x) {
      const double d = std::abs((y - 60) - (x - 100) * 0.32) / 90.0;
      const double n = Fbm(x / 60.0, y / 60.0, 101, 5);
      const double k = Smooth(1.0, 0.0, d) * (0.4 + 0.8 * n) * 0.16;
      if (k <= 0.004) continue;
      std::uint32_t& p = c.Row(y)[x];
      auto add = [&](int sh, double v) {
        int ch = static_cast<int>((p >> sh) & 255) + static_cast<int>(v * 255);
        p = (p & ~(255u << sh)) | (static_cast<std::uint32_t>(std::min(255, ch)) << sh);
      };
      add(16, k * 0.7);
      add(8, k * 0.75);
      add(0, k * 1.0);
    }
  c.MarkDirty();
  Stars(c, 10, 1500, 440, 1.1);
  Mountains(c, 102, kHorizon, 26, 0.5, Hex(0x04040A), Hex(0x20284A));
}

void Level11(Canvas& c) {  // the neighbouring planet fills the view
  SkyGradient(c, {{0, Hex(0x010103)}, {1, Hex(0x04040A)}}, 0, kHorizon, 11);
  Stars(c, 11, 900, 450, 1.1);
  DrawPlanet(c, {.cx = 300, .cy = 170, .r = 125, .day = Hex(0xFFF4DC), .band = Hex(0xF0D8A8), .night = Hex(0x0C0E18),
                 .lightX = -0.9, .lightY = -0.35, .bands = 7, .ringTilt = 0.22, .ring = Hex(0xF8ECD0),
                 .atmosphere = 0.0, .seed = 111, .terminator = 0.65});
  DrawPlanet(c, {.cx = 760, .cy = 110, .r = 16, .day = Hex(0xFFFFFF), .band = Hex(0xE8E8F0), .night = Hex(0x030306),
                 .lightX = -0.9, .lightY = -0.3, .bands = 0, .atmosphere = 0.0, .seed = 112});
  Mountains(c, 113, kHorizon, 20, 0.5, Hex(0x030306), Hex(0x1A1A28));
}

void Level12(Canvas& c) {  // inside the worm hole: a pale tunnel of swirling aqua and lilac light
  c.Flush();
  const double cx = 520, cy = 210;
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < kW; ++x) {
      const double dx = x - cx, dy = (y - cy) * 1.3;
      const double r = std::sqrt(dx * dx + dy * dy) + 1;
      const double a = std::atan2(dy, dx);
      const double depth = 60.0 / r;
      // Noise sampled on the circle (cos, sin) so the swirl has no seam.
      const double ca = std::cos(a), sa = std::sin(a);
      const double swirl = Fbm(ca * 1.6 + depth * 2.5 + 10, sa * 1.6 + depth * 3.5 + 10, 121, 4);
      const double streak = 0.5 + 0.5 * std::sin(a * 9 + depth * 14 + swirl * 6);
      Rgb col = Mix(Hex(0x84D8CC), Hex(0xE0FFF8), streak * 0.7 + swirl * 0.3);
      col = Mix(col, Hex(0xC0B4F4), Smooth(0.4, 0.9, swirl) * 0.6);
      col = Mix(col, Hex(0xFFFFFF), Smooth(0.25, 1.2, depth));
      c.Row(y)[x] = 0xFF000000u | (static_cast<std::uint32_t>(Clamp01(col.r) * 255) << 16) |
                    (static_cast<std::uint32_t>(Clamp01(col.g) * 255) << 8) | static_cast<std::uint32_t>(Clamp01(col.b) * 255);
    }
  c.MarkDirty();
}

void Level13(Canvas& c) {  // a new galaxy: its blue-white spiral across a rose and lilac sky
  SkyGradient(c, {{0, Hex(0xE4B4DC)}, {0.5, Hex(0xF0C4D8)}, {1, Hex(0xF8D8E0)}}, 0, kHorizon, 13);
  c.Flush();
  const double gx = 470, gy = 200;
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < kW; ++x) {
      // Coordinates in the galaxy's own plane, seen at a slant.
      const double u = (x - gx) * 0.94 + (y - gy) * 0.34, v = (-(x - gx) * 0.34 + (y - gy) * 0.94) * 2.4;
      const double r = std::sqrt(u * u + v * v) / 330 + 1e-3;
      const double th = std::atan2(v, u);
      const double n = Fbm(x / 40.0, y / 40.0, 131, 4);
      const double arm = std::pow(0.5 + 0.5 * std::cos(2 * th - std::log(r) * 4.2 + (n - 0.5) * 1.2), 3.0);
      const double lane = std::pow(0.5 + 0.5 * std::cos(2 * th - std::log(r) * 4.2 - 0.9), 12.0);
      const double disc = std::exp(-r * 2.2);
      const double light = Clamp01(arm * disc * 0.9 + std::exp(-r * 14) * 1.2);
      const double dust = lane * disc * 0.5 * Smooth(0.04, 0.15, r);
      std::uint32_t& p = c.Row(y)[x];
      Rgb out = {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0};
      out = Mix(out, Hex(0xB8D4FF), light * 0.75);                // blue-white arms
      out = Mix(out, Hex(0xFFFFFF), std::exp(-r * 14));            // the bright core
      out = Mix(out, Hex(0xC890C8), dust * 0.6);                   // rose dust lanes
      p = 0xFF000000u | (static_cast<std::uint32_t>(Clamp01(out.r) * 255) << 16) |
          (static_cast<std::uint32_t>(Clamp01(out.g) * 255) << 8) | static_cast<std::uint32_t>(Clamp01(out.b) * 255);
    }
  c.MarkDirty();
  // Far galaxies: small bright smudges scattered over the sky.
  Rng rng(132);
  for (int i = 0; i < 14; ++i) AddGlow(c, rng.Range(20, kW - 20), rng.Range(10, 420), rng.Range(3, 6), Hex(0xFFFFFF), 0.7, 2);
}

void Level14(Canvas& c) {  // our first nebula: teal veils and bright young stars
  SkyGradient(c, {{0, Hex(0x010406)}, {1, Hex(0x021014)}}, 0, kHorizon, 14);
  c.Flush();
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < kW; ++x) {
      const double n = Fbm(x / 140.0, y / 110.0, 141, 6);
      const double m = Fbm(x / 60.0 + 7, y / 60.0, 142, 4);
      const double k = Smooth(0.3, 0.85, n) * 0.15;
      const double k2 = Smooth(0.55, 0.9, m) * Smooth(0.4, 0.7, n) * 0.06;
      std::uint32_t& p = c.Row(y)[x];
      const int r = static_cast<int>(((p >> 16) & 255) + (k2 * 0.4) * 255);
      const int g = static_cast<int>(((p >> 8) & 255) + (k * 0.6 + k2 * 0.5) * 255);
      const int b = static_cast<int>((p & 255) + (k * 0.62 + k2 * 0.3) * 255);
      p = 0xFF000000u | (std::min(255, r) << 16) | (std::min(255, g) << 8) | std::min(255, b);
    }
  c.MarkDirty();
  Stars(c, 14, 1100, 450, 1.2, Hex(0xC0F0FF));
  Mountains(c, 143, kHorizon, 22, 0.5, Hex(0x020406), Hex(0x143036));
}

void Level15(Canvas& c) {  // a strange place: emerald crystal spires under two moons, the larger one dim
  SkyGradient(c, {{0, Hex(0x000802)}, {0.6, Hex(0x02200A)}, {1, Hex(0x063214)}}, 0, kHorizon, 15);
  Aurora(c, 40, 220, Hex(0x20C040), Hex(0x10A060), 0.12, 154);
  Stars(c, 15, 700, 430, 1.0, Hex(0xC0FFD0));
  DrawPlanet(c, {.cx = 200, .cy = 100, .r = 30, .day = Hex(0x1E5A3C), .band = Hex(0x164A30), .night = Hex(0x010401),
                 .lightX = 0.8, .lightY = -0.4, .bands = 0, .atmosphere = 0.0, .seed = 151});
  DrawPlanet(c, {.cx = 270, .cy = 150, .r = 14, .day = Hex(0xFFF0E0), .band = Hex(0xD8C0B0), .night = Hex(0x020402),
                 .lightX = 0.8, .lightY = -0.4, .bands = 0, .atmosphere = 0.0, .seed = 152});
  // Crystal spires: two faces each, the lit one catching the moons' light along its edge.
  cairo_t* cr = c.Cr();
  Rng rng(153);
  for (int i = 0; i < 22; ++i) {
    const double x = rng.Range(0, kW), h = rng.Range(18, 110), w = rng.Range(5, 15), lean = rng.Range(-0.2, 0.2);
    const double tipX = x + lean * h, tipY = kHorizon - h;
    cairo_move_to(cr, x - w, kHorizon);
    cairo_line_to(cr, tipX, tipY);
    cairo_line_to(cr, x + w * 0.15, kHorizon);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x0A2A12));
    cairo_fill(cr);
    cairo_move_to(cr, x + w * 0.15, kHorizon);
    cairo_line_to(cr, tipX, tipY);
    cairo_line_to(cr, x + w, kHorizon);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x03140A));
    cairo_fill(cr);
    SetColor(cr, Hex(0x60F090), 0.55);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x - w, kHorizon);
    cairo_line_to(cr, tipX, tipY);
    cairo_stroke(cr);
    Glow(cr, tipX, tipY, 3.5, Hex(0xA0FFC0), 0.8);
  }
}

void Level16(Canvas& c) {  // islands of rock floating in an amber dusk, a ringed moon
  SkyGradient(c, {{0, Hex(0x0A0402)}, {0.6, Hex(0x2A1204)}, {1, Hex(0x4A2208)}}, 0, kHorizon, 16);
  Stars(c, 16, 400, 300, 0.8, Hex(0xFFE0C0));
  DrawPlanet(c, {.cx = 700, .cy = 110, .r = 40, .day = Hex(0x6A4A20), .band = Hex(0x5A3C18), .night = Hex(0x060201),
                 .lightX = -0.7, .lightY = -0.5, .bands = 5, .ringTilt = 0.3, .ring = Hex(0x6A4C24),
                 .atmosphere = 0.0, .seed = 161});
  // Each island: a flat grassy top and a craggy underside hanging down to a point, like a
  // mountain torn out of the ground and turned upside down, roots of stone trailing below.
  cairo_t* cr = c.Cr();
  Rng rng(162);
  for (int i = 0; i < 5; ++i) {
    const double x = 90 + i * 190 + rng.Range(-30, 30), y = rng.Range(190, 330), r = rng.Range(22, 40);
    const double depth = r * rng.Range(1.8, 2.6);
    cairo_move_to(cr, x - r, y);
    const int crags = 7;
    for (int k = 1; k < crags; ++k) {  // the underside, a jagged V
      const double t = static_cast<double>(k) / crags;
      const double ux = x - r + 2 * r * t;
      const double uy = y + depth * (1 - std::abs(2 * t - 1)) * rng.Range(0.7, 1.0) + rng.Range(-3, 3);
      cairo_line_to(cr, ux, uy);
    }
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x + r * 0.8, y - r * 0.12);
    cairo_line_to(cr, x - r * 0.85, y - r * 0.1);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - r * 0.2, 0, y + depth);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.09, 0.05, 0.02);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.015, 0.008, 0.004);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Grass and the lit rim along the flat top.
    SetColor(cr, Hex(0x40602A));
    cairo_rectangle(cr, x - r * 0.85, y - r * 0.12 - 2, r * 1.65, 2.5);
    cairo_fill(cr);
    SetColor(cr, Hex(0xFFC070), 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, x - r * 0.85, y - r * 0.12 - 2.5);
    cairo_line_to(cr, x + r * 0.8, y - r * 0.12 - 2.5);
    cairo_stroke(cr);
    // Little trees on the top.
    for (int k = 0; k < 3; ++k) {
      const double tx = x + rng.Range(-r * 0.7, r * 0.6), th = rng.Range(5, 9);
      cairo_move_to(cr, tx - 2.5, y - r * 0.12 - 2);
      cairo_line_to(cr, tx, y - r * 0.12 - 2 - th);
      cairo_line_to(cr, tx + 2.5, y - r * 0.12 - 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x1C2A10));
      cairo_fill(cr);
    }
  }
  Mountains(c, 163, kHorizon, 28, 0.6, Hex(0x0A0402), Hex(0x6A3A14));
}

void Level17(Canvas& c) {  // a pulsar sweeping beams across a deep blue sky
  SkyGradient(c, {{0, Hex(0x02041C)}, {0.6, Hex(0x060C34)}, {1, Hex(0x0A1648)}}, 0, kHorizon, 17);
  Stars(c, 17, 800, 440, 1.0, Hex(0xC0D8FF));
  cairo_t* cr = c.Cr();
  for (int i = 0; i < 2; ++i) {
    const double a = 0.5 + i * M_PI;
    cairo_move_to(cr, 620, 150);
    cairo_line_to(cr, 620 + std::cos(a - 0.05) * 900, 150 + std::sin(a - 0.05) * 900);
    cairo_line_to(cr, 620 + std::cos(a + 0.05) * 900, 150 + std::sin(a + 0.05) * 900);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x6080C0), 0.05);
    cairo_fill(cr);
  }
  AddGlow(c, 620, 150, 60, Hex(0x80A0FF), 0.25, 2.5);
  AddGlow(c, 620, 150, 6, Hex(0xFFFFFF), 1.0, 1);
  Mountains(c, 171, kHorizon, 30, 0.5, Hex(0x010206), Hex(0x1A2850));
}

void Level18(Canvas& c) {  // a comet over a violet sky
  SkyGradient(c, {{0, Hex(0x0A0418)}, {0.6, Hex(0x180A30)}, {1, Hex(0x220E40)}}, 0, kHorizon, 18);
  Stars(c, 18, 800, 440, 1.0);
  // The comet's tail: long, thin and bright, its head far up.
  cairo_t* cr = c.Cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(700, 80, 300, 10);
  // A deep violet-blue glow: the red trails of this level stay plain where they cross it.
  cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.45, 1.0, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.2, 0.8, 0.0);
  cairo_set_source(cr, g);
  cairo_move_to(cr, 700, 78);
  cairo_line_to(cr, 300, 0);
  cairo_line_to(cr, 300, 40);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  AddGlow(c, 702, 80, 12, Hex(0xFFFFFF), 1.0, 1.2);
  Mountains(c, 181, kHorizon, 24, 0.55, Hex(0x020104), Hex(0x3A2070));
}

void Level19(Canvas& c) {  // it's so quiet: a black sun in eclipse, its golden corona over a dark sky
  SkyGradient(c, {{0, Hex(0x040300)}, {0.6, Hex(0x0C0A00)}, {1, Hex(0x161000)}}, 0, kHorizon, 19);
  Stars(c, 19, 240, 440, 0.9, Hex(0xFFF0C0));
  const double sx = 640, sy = 150, sr = 46;
  AddGlow(c, sx, sy, sr * 2.2, Hex(0x806000), 0.35, 3.0);
  cairo_t* cr = c.Cr();
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, Hex(0xFFE080));
  cairo_arc(cr, sx, sy, sr + 1.5, 0, 2 * M_PI);
  cairo_stroke(cr);
  SetColor(cr, Hex(0x000000));
  cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
  cairo_fill(cr);
  // One bead of sunlight where the moon's edge is thinnest.
  Glow(cr, sx + sr * 0.7, sy - sr * 0.72, 4, Hex(0xFFFFF0), 1.0);
  Mountains(c, 192, kHorizon, 20, 0.5, Hex(0x020100), Hex(0x3A2C08));
}

void Level20(Canvas& c) {  // many moons in a magenta sky crossed by bands of light
  SkyGradient(c, {{0, Hex(0x100418)}, {0.6, Hex(0x240A2C)}, {1, Hex(0x34103A)}}, 0, kHorizon, 20);
  Aurora(c, 60, 300, Hex(0xA030A0), Hex(0x802070), 0.18, 204);
  Stars(c, 20, 700, 440, 1.0);
  Rng rng(201);
  for (int i = 0; i < 6; ++i) {
    const double x = rng.Range(60, kW - 60), y = rng.Range(40, 300), r = rng.Range(6, 24);
    DrawPlanet(c, {.cx = x, .cy = y, .r = r, .day = Mix(Hex(0xF0E0FF), Hex(0xFFF8E8), rng.Uniform()),
                   .band = Hex(0xC8B8D8), .night = Hex(0x050208), .lightX = -0.8, .lightY = -0.3, .bands = 0,
                   .atmosphere = 0.0, .seed = 202u + i});
  }
  Mountains(c, 203, kHorizon, 34, 0.6, Hex(0x040208), Hex(0x5A2060));
}

void Level21(Canvas& c) {  // a new system of planets: a bright, clear, hopeful sky
  SkyGradient(c, {{0, Hex(0x98C0F0)}, {0.6, Hex(0xC0D8F4)}, {1, Hex(0xF0D8C0)}}, 0, kHorizon, 21);
  AddGlow(c, 860, 70, 200, Hex(0xFFF4D8), 0.45, 2);
  AddGlow(c, 860, 70, 22, Hex(0xFFFFFF), 1.0, 0.6);
  DrawPlanet(c, {.cx = 220, .cy = 120, .r = 60, .day = Hex(0xF4ECE0), .band = Hex(0xD8C8B0), .night = Hex(0x98B0C0),
                 .lightX = -0.9, .lightY = 0.3, .bands = 5, .ringTilt = 0.25, .ring = Hex(0xFFF8F0),
                 .atmosphere = 0.0, .seed = 211});
  DrawPlanet(c, {.cx = 520, .cy = 60, .r = 18, .day = Hex(0xE8F0F8), .band = Hex(0xC8D8E8), .night = Hex(0xA0BCC8),
                 .lightX = -0.9, .lightY = 0.3, .bands = 0, .atmosphere = 0.0, .seed = 212});
  Clouds(c, {.y0 = 230, .y1 = 440, .coverage = 0.35, .alpha = 0.6, .scale = 220, .stretch = 4,
             .lit = Hex(0xFFFFFF), .shade = Hex(0xC8D0D8), .seed = 213});
  Mountains(c, 214, kHorizon, 44, 0.5, Hex(0x9AA8B8), Hex(0xD8E0EA), 0.8);
}

const Scene kScenes[21] = {Level1,  Level2,  Level3,  Level4,  Level5,  Level6,  Level7,
                           Level8,  Level9,  Level10, Level11, Level12, Level13, Level14,
                           Level15, Level16, Level17, Level18, Level19, Level20, Level21};

// Colour of the terrain rim per level (a touch of the sky in the ground).
const std::uint32_t kRim[21] = {0x3A4A70, 0x4A3A6A, 0x2A3A40, 0x5A2A18, 0x4A4A1A, 0x5A2A1A, 0x4A2040,
                                0x5A3A14, 0x40182A, 0x20284A, 0x3A3A4A, 0x5A8A88, 0x8A6A8A, 0x143036,
                                0x2A6A3A, 0x6A3A14, 0x1A2850, 0x3A2070, 0x3A2C08, 0x5A2060, 0x8A9AAA};

// clang-format on

}  // namespace

void MakeBackgrounds(Outputs& out) {
  for (int i = 0; i < 21; ++i) {
    Canvas c(kW, kH);
    c.Fill({0, 0, 0});
    kScenes[i](c);
    GroundBand(c, 700u + i, Hex(kRim[i]));
    out.Jpeg("graphics/backgrounds/" + std::to_string(i + 1) + ".jpg", c, 92);
  }
}

}  // namespace bastiron::art
