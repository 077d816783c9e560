// Explosions, fires and smoke: the player's blast, the bomb and crate blasts, the three aircraft
// wreck blasts, the burning city and the destroyed launcher site. Each frame is painted pixel by
// pixel from noise: a white-hot core, yellow and orange fire, a red edge and grey smoke that fades.
#include <algorithm>
#include <functional>
#include <vector>

#include "assets/art/Art.h"

namespace bastiron::art {

namespace {

// Fire colour by temperature t (0 cold .. 1 white hot).
Rgb FireRamp(double t) {
  struct Stop {
    double t;
    Rgb c;
  };
  static const Stop stops[] = {{0.00, {0.30, 0.04, 0.02}}, {0.25, {0.78, 0.12, 0.03}}, {0.45, {1.0, 0.42, 0.06}},
                               {0.65, {1.0, 0.75, 0.22}},  {0.82, {1.0, 0.95, 0.60}},  {1.00, {1.0, 1.0, 0.95}}};
  t = Clamp01(t);
  for (int i = 1; i < 6; ++i)
    if (t <= stops[i].t) return Mix(stops[i - 1].c, stops[i].c, (t - stops[i - 1].t) / (stops[i].t - stops[i - 1].t));
  return stops[5].c;
}

// Blends a colour over a pixel of a canvas (straight alpha in, premultiplied storage).
void Over(Canvas& c, int x, int y, Rgb col, double a) {
  if (a <= 0.002 || x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) return;
  a = std::min(a, 1.0);
  std::uint32_t& p = c.Row(y)[x];
  const double da = (p >> 24) / 255.0;
  const double dr = ((p >> 16) & 255) / 255.0, dg = ((p >> 8) & 255) / 255.0, db = (p & 255) / 255.0;
  const double oa = a + da * (1 - a);
  const double r = Clamp01(col.r) * a + dr * (1 - a), g = Clamp01(col.g) * a + dg * (1 - a),
               b = Clamp01(col.b) * a + db * (1 - a);
  p = (static_cast<std::uint32_t>(oa * 255 + 0.5) << 24) | (static_cast<std::uint32_t>(r * 255 + 0.5) << 16) |
      (static_cast<std::uint32_t>(g * 255 + 0.5) << 8) | static_cast<std::uint32_t>(b * 255 + 0.5);
}

// A ball of fire and smoke.
struct Ball {
  double cx = 0, cy = 0;
  double radius = 10;
  double heat = 1;        // 1 white hot .. 0 burnt out
  double smoke = 0;       // 0 all fire .. 1 all smoke
  double alpha = 1;       // overall opacity
  double rough = 0.3;     // how ragged the edge is
  double time = 0;        // animates the noise
  double stretchY = 1;    // > 1: taller than wide
  double squareness = 2;  // the shape's norm: 2 round, higher towards a rounded square
  double swirl = 0;       // twist of the fire, radians at the centre
  double ring = -1;       // a hotter shock front at this fraction of the radius (-1: none)
  std::uint32_t seed = 1;
  Rgb smokeColour = {0.42, 0.40, 0.40};
};

void PaintBall(Canvas& c, const Ball& b) {
  c.Flush();
  const int x0 = std::max(0, static_cast<int>(b.cx - b.radius * 1.5) - 1);
  const int x1 = std::min(c.Width() - 1, static_cast<int>(b.cx + b.radius * 1.5) + 1);
  const int y0 = std::max(0, static_cast<int>(b.cy - b.radius * 1.5 * b.stretchY) - 1);
  const int y1 = std::min(c.Height() - 1, static_cast<int>(b.cy + b.radius * 1.5 * b.stretchY) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - b.cx) / b.radius, dy = (y + 0.5 - b.cy) / (b.radius * b.stretchY);
      const double d = b.squareness == 2
                           ? std::sqrt(dx * dx + dy * dy)
                           : std::pow(std::pow(std::abs(dx), b.squareness) + std::pow(std::abs(dy), b.squareness),
                                      1.0 / b.squareness);
      if (d > 1.6) continue;
      // The fire's pattern turns about the centre, faster inside: a swirl.
      const double turn = b.swirl * std::max(0.0, 1.2 - d);
      const double sx = dx * std::cos(turn) - dy * std::sin(turn), sy = dx * std::sin(turn) + dy * std::cos(turn);
      const double n = Fbm(sx * 2.1 + b.time * 0.61, sy * 2.1 - b.time * 0.83, b.seed, 4);
      const double n2 = Fbm(sx * 4.3 - b.time * 0.4, sy * 4.3 + b.time * 0.5, b.seed + 17, 3);
      const double edge = 1.0 + b.rough * (n - 0.5) * 2;
      const double cover = Smooth(edge, edge - 0.22, d);
      if (cover <= 0) continue;
      double temp = b.heat * (1.08 - 0.75 * d) * (0.72 + 0.56 * n2);
      if (b.ring >= 0) temp += 0.5 * b.heat * std::exp(-(d - b.ring) * (d - b.ring) / 0.012);
      const double smokiness = Clamp01(b.smoke * 1.25 - temp * 0.9 + (n - 0.5) * 0.5 + d * 0.25 * b.smoke);
      const Rgb fire = FireRamp(temp);
      const Rgb smoke = Scale(b.smokeColour, 0.7 + 0.6 * n2);
      const Rgb col = Mix(fire, smoke, smokiness);
      const double a = cover * b.alpha * (1 - 0.45 * smokiness * (1 - n2));
      Over(c, x, y, col, a);
    }
  c.MarkDirty();
}

// A flame rising from a base line: the fire of a burning city or site.
struct Flame {
  double cx = 13, baseY = 44;
  double width = 10, height = 30;
  double time = 0;
  double smoke = 0.5;  // amount of smoke above the tips
  double alpha = 1;
  std::uint32_t seed = 5;
};

void PaintFlame(Canvas& c, const Flame& f) {
  c.Flush();
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const double v = (f.baseY - (y + 0.5)) / f.height;  // 0 at the base, 1 at the tips
      if (v < -0.15 || v > 1.8) continue;
      const double n = Fbm((x + 0.5) * 0.22, (y + 0.5) * 0.16 + f.time * 1.7, f.seed, 4);
      const double sway = (Fbm((y + 0.5) * 0.05 + f.time * 0.6, 3.3, f.seed + 9, 2) - 0.5) * f.width * 0.8 * Clamp01(v);
      const double u = (x + 0.5 - f.cx - sway) / f.width;
      const double shape = std::pow(Clamp01(1 - v), 0.7) * (0.75 + 0.5 * n);
      const double inside = Smooth(shape, shape - 0.25, std::abs(u)) * Smooth(-0.15, 0.05, v);
      if (inside > 0.02) {
        const double temp = (1 - v) * (1.1 - std::abs(u)) * (0.7 + 0.6 * n);
        Over(c, x, y, FireRamp(temp), inside * f.alpha);
      } else if (v > 0.5 && f.smoke > 0) {
        // Smoke above and around the tips.
        const double su = (x + 0.5 - f.cx - sway * 1.5) / (f.width * (0.6 + v * 0.6));
        const double sn = Fbm((x + 0.5) * 0.15, (y + 0.5) * 0.12 + f.time * 1.1, f.seed + 3, 4);
        const double s = Smooth(1.0, 0.4, std::abs(su) + (sn - 0.5)) * Smooth(1.8, 0.9, v) * f.smoke;
        if (s > 0.02) Over(c, x, y, Scale(Rgb{0.40, 0.38, 0.38}, 0.6 + 0.6 * sn), s * 0.8 * f.alpha);
      }
    }
  c.MarkDirty();
}

// Bright sparks or dark debris flying out from a centre.
struct Debris {
  double x, y, vx, vy;
  double size;
  bool spark;
};

std::vector<Debris> MakeDebris(Rng& rng, int n, double cx, double cy, double speed, double sparkShare) {
  std::vector<Debris> d;
  for (int i = 0; i < n; ++i) {
    const double a = rng.Range(0, 2 * M_PI), s = speed * rng.Range(0.4, 1.0);
    d.push_back({cx, cy, std::cos(a) * s, std::sin(a) * s - speed * 0.25, rng.Range(0.8, 2.0), rng.Chance(sparkShare)});
  }
  return d;
}

// Pieces after t frames under gravity g; sparks leave a short fading streak, debris is a dark chip
// trailing fire.
void PaintDebris(cairo_t* cr, const std::vector<Debris>& pieces, double t, double g, double fade) {
  for (const auto& p : pieces) {
    const double x = p.x + p.vx * t, y = p.y + p.vy * t + 0.5 * g * t * t;
    const double px = p.x + p.vx * (t - 0.7), py = p.y + p.vy * (t - 0.7) + 0.5 * g * (t - 0.7) * (t - 0.7);
    if (p.spark) {
      cairo_set_line_width(cr, p.size * 0.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColor(cr, Hex(0xFFD060), fade);
      cairo_move_to(cr, px, py);
      cairo_line_to(cr, x, y);
      cairo_stroke(cr);
      SetColor(cr, Hex(0xFFFFE0), fade);
      cairo_arc(cr, x, y, p.size * 0.5, 0, 2 * M_PI);
      cairo_fill(cr);
    } else {
      Glow(cr, x, y, p.size * 2.2, Hex(0xFF8020), 0.8 * fade);
      SetColor(cr, Hex(0x2A2624), std::min(1.0, fade * 1.5));
      cairo_rectangle(cr, x - p.size / 2, y - p.size / 2, p.size, p.size * 0.7);
      cairo_fill(cr);
    }
  }
}

// Builds a sheet of `frames` cells (w by h) in one row with the masks below; `draw` paints frame f.
void MakeSheet(Outputs& out, const std::string& name, int w, int h, int frames,
               const std::function<void(Canvas&, int)>& draw) {
  Canvas sheet(w * frames, 2 * h);
  sheet.Fill({0, 0, 0});
  for (int f = 0; f < frames; ++f) {
    Canvas cell(w, h);
    cell.Clear();
    draw(cell, f);
    StampSprite(sheet, cell, w * f, 0, w * f, h, MaskMode::Dithered);
  }
  out.Builtin(name, sheet);
}

// The player's blast, 64 by 64, 24 frames. Its look follows its deadly zone: a small white-hot core
// in frames 0 to 4 (17 pixels across the centre), a round fire ball filling the square in frames
// 5 to 18, and only smoke that fades in frames 19 to 23.
void PlayerBlast(Canvas& c, int f) {
  Ball b;
  b.cx = b.cy = 32;
  b.seed = 301;
  b.time = f * 0.55;
  if (f <= 4) {
    b.radius = 4.2 + f * 1.0;
    b.heat = 1.25;
    b.rough = 0.12;
    Glow(c.Cr(), 32, 32, std::min(8.0, b.radius + 1.5), Hex(0xFFFFFF), 0.9);
  } else if (f <= 18) {
    // The deadly body is a square with rounded corners and arms reaching the cell's edges. It
    // swells, its shock front runs outwards, its fire swirls and cools from yellow to red.
    const double k = (f - 5) / 13.0;
    b.radius = 34.0 + 2.0 * std::min(1.0, k * 3);
    b.squareness = 2.3;
    b.heat = 1.15 - 0.7 * k;
    b.smoke = 0.3 * k;
    b.rough = 0.08;
    b.ring = 0.12 + 0.9 * k;
    b.swirl = 2.2 * k;
  } else {
    const double k = (f - 19) / 4.0;
    b.radius = 28 + k * 3;
    b.cy = 32 - (f - 18) * 1.2;
    b.heat = 0;
    b.smoke = 1;
    b.alpha = 0.62 - 0.5 * k;
    b.rough = 0.3;
  }
  PaintBall(c, b);
}

void BombBlast(Canvas& c, int f) {
  static const double radius[9] = {7, 13, 17, 19, 20, 21, 22, 23, 24};
  Ball b;
  b.cx = 32;
  b.cy = 34;
  b.seed = 141;
  b.time = f * 0.7;
  b.radius = radius[f];
  b.heat = std::max(0.0, 1.1 - f * 0.16);
  b.smoke = Clamp01((f - 3) * 0.2);
  b.alpha = f >= 7 ? 0.85 - (f - 6) * 0.25 : 1.0;
  b.rough = 0.35;
  b.stretchY = 0.9;
  if (f >= 1 && f <= 4) {
    cairo_t* cr = c.Cr();
    SetColor(cr, Hex(0xFFC060), 0.7 - f * 0.15);
    cairo_set_line_width(cr, 2.0);
    cairo_arc(cr, 32, 34, 14 + f * 4.5, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  PaintBall(c, b);
  Rng rng(1414);
  auto pieces = MakeDebris(rng, 10, 32, 34, 5.0, 0.6);
  if (f >= 1 && f <= 6) PaintDebris(c.Cr(), pieces, f, 0.6, 1.0 - f * 0.12);
}

// The crate burst: a flash, an expanding ring and glittering sparks.
void CrateBlast(Canvas& c, int f) {
  cairo_t* cr = c.Cr();
  const double cx = 64, cy = 64;
  const double fade = 1.0 - f / 12.0;
  if (f <= 3) Glow(cr, cx, cy, 18 + f * 8, Hex(0xFFFFFF), 1.0 - f * 0.2);
  if (f <= 4) {
    Ball b;
    b.cx = cx;
    b.cy = cy;
    b.radius = 10 + f * 4;
    b.heat = 1.1 - f * 0.2;
    b.smoke = f * 0.15;
    b.seed = 151;
    b.time = f;
    PaintBall(c, b);
  }
  const double ringR = 12 + f * 5.0;
  cairo_set_line_width(cr, std::max(1.0, 4.5 - f * 0.35));
  SetColor(cr, Hex(0x60E8FF), 0.9 * fade);
  cairo_arc(cr, cx, cy, ringR, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, Hex(0xFFE070), 0.8 * fade);
  cairo_arc(cr, cx, cy, ringR * 0.8, 0, 2 * M_PI);
  cairo_stroke(cr);
  // Glitter: four-pointed stars flying out.
  Rng rng(1515);
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * M_PI / 16 + rng.Range(-0.15, 0.15);
    const double dist = (6 + f * rng.Range(3.5, 5.2));
    const double x = cx + std::cos(a) * dist, y = cy + std::sin(a) * dist + f * f * 0.08;
    const double s = (2.5 + rng.Range(0, 2.5)) * (0.5 + 0.5 * fade) * ((f + i) % 3 == 0 ? 1.3 : 0.8);
    const Rgb col = i % 2 ? Hex(0xFFF0A0) : Hex(0xA0F8FF);
    SetColor(cr, col, fade);
    cairo_move_to(cr, x - s, y);
    cairo_line_to(cr, x, y - s * 0.25);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x, y + s * 0.25);
    cairo_close_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_line_to(cr, x + s * 0.25, y);
    cairo_line_to(cr, x, y + s);
    cairo_line_to(cr, x - s * 0.25, y);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Splinters of the crate falling away.
  auto pieces = MakeDebris(rng, 8, cx, cy, 6.0, 0.0);
  if (f >= 1) PaintDebris(cr, pieces, f, 0.5, fade);
}

// Wreck blast A (large fighter and bombers): a big fire ball with a rising smoke plume and debris.
void WreckA(Canvas& c, int f) {
  static const double radius[9] = {16, 26, 32, 36, 38, 40, 41, 42, 43};
  const double cx = 54, cy = 78;
  // Smoke plume above, thickening.
  if (f >= 2) {
    for (int i = 0; i < 4; ++i) {
      Ball s;
      s.cx = cx + (i % 2 ? 4 : -4);
      s.cy = cy - 26 - i * 14 - f * 1.5;
      s.radius = 10 + i * 2 + f * 0.8;
      s.heat = 0;
      s.smoke = 1;
      s.alpha = (0.55 - i * 0.1) * std::min(1.0, (f - 1) * 0.35) * (f >= 7 ? 1.0 - (f - 6) * 0.3 : 1.0);
      s.seed = 400 + i;
      s.time = f * 0.4;
      PaintBall(c, s);
    }
  }
  Ball b;
  b.cx = cx;
  b.cy = cy;
  b.radius = radius[f];
  b.heat = std::max(0.05, 1.2 - f * 0.14);
  b.smoke = Clamp01((f - 3) * 0.18);
  b.alpha = f >= 7 ? 1.0 - (f - 6) * 0.3 : 1.0;
  b.seed = 404;
  b.time = f * 0.6;
  b.rough = 0.38;
  PaintBall(c, b);
  // Secondary bursts.
  if (f >= 2 && f <= 6) {
    Ball s;
    s.cx = cx + (f % 2 ? 20 : -18);
    s.cy = cy + (f % 3) * 8 - 8;
    s.radius = 12 - (f - 2) * 1.5;
    s.heat = 1.0;
    s.seed = 410 + f;
    s.time = f;
    PaintBall(c, s);
  }
  Rng rng(4040);
  auto pieces = MakeDebris(rng, 14, cx, cy, 7.5, 0.4);
  if (f >= 1) PaintDebris(c.Cr(), pieces, f * 1.1, 0.9, f >= 7 ? 0.5 : 1.0);
}

// Wreck blast B (fighters): a burning wreck tumbling down under a long smoke trail.
void WreckB(Canvas& c, int f) {
  const double cx = 35.5, cy = 66;
  const double fade = f >= 13 ? 1.0 - (f - 12) * 0.22 : 1.0;
  // The trail of smoke puffs left behind, above.
  for (int i = 0; i < 6; ++i) {
    const double age = f - i * 2.0;
    if (age < 0) continue;
    Ball s;
    s.cx = cx + std::sin(i * 1.7) * 3;
    s.cy = cy - 14 - i * 8;
    s.radius = 6 + i * 1.6 + age * 0.25;
    s.heat = std::max(0.0, 0.6 - age * 0.15);
    s.smoke = 0.8 + 0.04 * i;
    s.alpha = std::max(0.0, (0.7 - i * 0.08) * fade);
    s.seed = 500 + i;
    s.time = f * 0.5;
    PaintBall(c, s);
  }
  Ball b;
  b.cx = cx;
  b.cy = cy;
  b.radius = f == 0 ? 12 : 18 + 3 * std::sin(f * 1.3);
  b.heat = f <= 1 ? 1.2 : 0.95 - f * 0.03;
  b.smoke = Clamp01((f - 8) * 0.1);
  b.alpha = fade;
  b.seed = 505;
  b.time = f * 0.7;
  b.rough = 0.4;
  PaintBall(c, b);
  // The wreck itself: a dark spinning fuselage piece.
  if (f < 15) {
    cairo_t* cr = c.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 2);
    cairo_rotate(cr, f * 0.7);
    SetColor(cr, Hex(0x2C2A2C), fade);
    cairo_rectangle(cr, -7, -1.5, 14, 3);
    cairo_rectangle(cr, -1.5, -4, 3, 8);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Wreck blast C (bombers and airliners): a chain of blasts along the breaking airframe.
void WreckC(Canvas& c, int f) {
  const double cx = 64, cy = 70;
  const double fade = f >= 11 ? 1.0 - (f - 10) * 0.22 : 1.0;
  // Smoke cloud growing behind.
  if (f >= 3) {
    Ball s;
    s.cx = cx;
    s.cy = cy - 14 - f;
    s.radius = 26 + f * 1.8;
    s.heat = 0;
    s.smoke = 1;
    s.alpha = 0.5 * fade * std::min(1.0, (f - 2) * 0.3);
    s.seed = 600;
    s.time = f * 0.4;
    PaintBall(c, s);
  }
  const double offsets[5][2] = {{0, 0}, {-26, 6}, {24, -4}, {-10, -16}, {14, 18}};
  for (int i = 0; i < 5; ++i) {
    const int start = i * 2;
    const int age = f - start;
    if (age < 0) continue;
    Ball b;
    b.cx = cx + offsets[i][0];
    b.cy = cy + offsets[i][1];
    b.radius = (i == 0 ? 30 : 18) * std::min(1.0, 0.45 + age * 0.25);
    b.heat = std::max(0.0, 1.2 - age * 0.14);
    b.smoke = Clamp01((age - 3) * 0.16);
    b.alpha = fade * (age > 8 ? std::max(0.0, 1.0 - (age - 8) * 0.25) : 1.0);
    b.seed = 610 + i;
    b.time = f * 0.6;
    b.rough = 0.35;
    if (b.alpha > 0) PaintBall(c, b);
  }
  Rng rng(6060);
  auto pieces = MakeDebris(rng, 18, cx, cy, 8.0, 0.45);
  if (f >= 1) PaintDebris(c.Cr(), pieces, f * 0.9, 0.8, fade);
}

// A city burning down: a flare, flames that flicker with smoke, then embers.
void CityFire(Canvas& c, int f) {
  Flame fl;
  fl.seed = 1100;
  fl.time = f * 0.35;
  fl.cx = 13;
  fl.baseY = 44;
  if (f <= 3) {
    fl.height = 14 + f * 8;
    fl.width = 8 + f;
  } else if (f <= 27) {
    fl.height = 34 + 4 * std::sin(f * 0.9) + 2 * std::sin(f * 2.3);
    fl.width = 11;
  } else {
    const double k = (f - 27) / 8.0;
    fl.height = 34 * (1 - k) + 4;
    fl.width = 11 - 6 * k;
    fl.alpha = 1 - 0.5 * k;
  }
  fl.smoke = f <= 2 ? 0.2 : 0.7;
  if (f == 0) Glow(c.Cr(), 13, 40, 12, Hex(0xFFF0C0), 1.0);
  // The buildings burn unevenly: a tall tongue off centre, a lower one beside it flickering out of
  // step, and a small fire at the other end.
  Flame side = fl, low = fl;
  fl.cx = 11;
  side.cx = 18;
  side.seed = 1102;
  side.time = f * 0.47 + 1.3;
  side.height = fl.height * (0.6 + 0.12 * std::sin(f * 1.7));
  side.width = fl.width * 0.65;
  side.smoke = 0.3;
  low.cx = 5;
  low.seed = 1103;
  low.time = f * 0.29 + 2.1;
  low.height = fl.height * (0.35 + 0.08 * std::sin(f * 2.3 + 1));
  low.width = fl.width * 0.45;
  low.smoke = 0;
  PaintFlame(c, fl);
  if (f >= 1) PaintFlame(c, side);
  if (f >= 2) PaintFlame(c, low);
  // Glowing embers on the ground.
  Rng rng(1101 + f / 3);
  c.Flush();
  for (int i = 0; i < 6; ++i) {
    int x = rng.Int(2, 23), y = rng.Int(42, 46);
    Over(c, x, y, Hex(0xFF7020), 0.9);
  }
  c.MarkDirty();
}

// A launcher site blown up: a flash, a fire ball climbing on a column of fire, then smoke and
// burning rubble.
void SiteBlast(Canvas& c, int f) {
  const double cx = 30.5, base = 70;
  if (f <= 1) Glow(c.Cr(), cx, base - 10, 20 + f * 10, Hex(0xFFFFF0), 1.0);
  if (f >= 6) {
    // Smoke column.
    for (int i = 0; i < 3; ++i) {
      Ball s;
      s.cx = cx + (i - 1) * 3;
      s.cy = base - 34 - i * 10 - (f - 6) * 0.8;
      s.radius = 12 + i * 3 + (f - 6) * 0.4;
      s.heat = 0;
      s.smoke = 1;
      s.alpha = 0.6 * std::min(1.0, (f - 5) * 0.3) * (f >= 20 ? 1.0 - (f - 19) * 0.15 : 1.0);
      s.seed = 1200 + i;
      s.time = f * 0.35;
      PaintBall(c, s);
    }
  }
  if (f <= 12) {
    Ball b;
    b.cx = cx;
    b.cy = base - 8 - std::min(f, 8) * 3.2;
    b.radius = 10 + std::min(f, 6) * 3.0;
    b.heat = std::max(0.1, 1.2 - f * 0.09);
    b.smoke = Clamp01((f - 6) * 0.14);
    b.seed = 1210;
    b.time = f * 0.6;
    b.rough = 0.35;
    b.alpha = f >= 10 ? 1.0 - (f - 9) * 0.25 : 1.0;
    PaintBall(c, b);
  }
  // Flames on the rubble.
  Flame fl;
  fl.seed = 1220;
  fl.time = f * 0.4;
  fl.cx = cx;
  fl.baseY = base + 2;
  fl.width = 16 - std::max(0, f - 14) * 1.0;
  fl.height = (f <= 4 ? 12 + f * 6 : 30) * (f >= 16 ? std::max(0.15, 1.0 - (f - 15) * 0.08) : 1.0);
  fl.smoke = 0.4;
  if (fl.width > 2) PaintFlame(c, fl);
  Rng rng(1230);
  auto pieces = MakeDebris(rng, 16, cx, base - 12, 6.5, 0.5);
  if (f >= 1 && f <= 12) PaintDebris(c.Cr(), pieces, f * 1.0, 0.7, f >= 9 ? 1.0 - (f - 8) * 0.2 : 1.0);
}

}  // namespace

void MakeExplosionSprites(Outputs& out) {
  MakeSheet(out, "Sprite3", 64, 64, 24, PlayerBlast);
  MakeSheet(out, "Sprite4", 108, 134, 9, WreckA);
  MakeSheet(out, "Sprite5", 71, 100, 17, WreckB);
  MakeSheet(out, "Sprite11", 26, 47, 36, CityFire);
  MakeSheet(out, "Sprite12", 63, 75, 26, SiteBlast);
  MakeSheet(out, "Sprite13", 128, 128, 15, WreckC);
  MakeSheet(out, "Sprite14", 64, 64, 9, BombBlast);
  MakeSheet(out, "Sprite15", 128, 128, 12, CrateBlast);
}

}  // namespace bastiron::art
