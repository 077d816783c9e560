/*
 * Paints scene elements straight into a canvas, mostly from seeded noise, so equal arguments give
 * an equal picture. The pixel painters visit rows and columns, work out a colour and a strength,
 * and hand them to small helpers that read, mix and write one pixel. They keep those loops between
 * c.Flush() and c.MarkDirty(), as cairo asks around direct pixel access, while the bolt and trail
 * painters draw through a cairo context instead. Nothing is kept between calls, so the layering is
 * the caller's call order: SkyGradient overwrites the whole canvas and belongs first, while the
 * others build on what is already there.
 */
#include "assets/art/SceneKit.h"

#include <algorithm>

#include "assets/art/Art.h"

namespace bastiron::art {

namespace {

// Drops the alpha byte and checks no bounds, so x and y must already lie on the canvas.
Rgb GetPx(const Canvas& c, int x, int y) {
  std::uint32_t p = c.Row(y)[x];
  return {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0};
}

// Clamps before scaling, so sums beyond 1 saturate instead of spilling into the next channel;
// adding 0.5 rounds to nearest, as 0.5 becomes 128. Alpha is forced to 255 to keep the canvas
// opaque. There is no bounds check here.
void PutPx(Canvas& c, int x, int y, Rgb v) {
  auto q = [](double d) { return static_cast<std::uint32_t>(Clamp01(d) * 255 + 0.5); };
  c.Row(y)[x] = 0xFF000000u | (q(v.r) << 16) | (q(v.g) << 8) | q(v.b);
}

// Clips silently, so shapes may hang over the canvas edge, and alphas above 1 count as 1.
void BlendPx(Canvas& c, int x, int y, Rgb v, double a) {
  if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height() || a <= 0) return;
  PutPx(c, x, y, Mix(GetPx(c, x, y), v, Clamp01(a)));
}

// Light only adds up here: overlapping glows brighten until PutPx caps each channel at full.
void AddPx(Canvas& c, int x, int y, Rgb v) {
  if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) return;
  Rgb o = GetPx(c, x, y);
  PutPx(c, x, y, {o.r + v.r, o.g + v.g, o.b + v.b});
}

// Needs at least one stop, sorted by rising position. With stops at 0, 0.4 and 1, t = 0.7 gives
// (0.7 - 0.4) / 0.6, halfway between the last two. Two stops at the same position make a hard edge
// without dividing by zero, because t is already past the earlier one when the division runs.
Rgb Ramp(const std::vector<GradientStop>& stops, double t) {
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at)
      return Mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops.back().colour;
}

}  // namespace

void SkyGradient(Canvas& c, const std::vector<GradientStop>& stops, int y0, int y1, std::uint32_t seed) {
  c.Flush();
  for (int y = 0; y < c.Height(); ++y) {
    // The span is a divisor, so y1 must differ from y0.
    const double t = Clamp01((y - y0) / static_cast<double>(y1 - y0));
    const Rgb base = Ramp(stops, t);
    for (int x = 0; x < c.Width(); ++x) {
      const double n = (Noise2(x * 0.02, y * 0.03, seed) - 0.5) * 0.025;
      PutPx(c, x, y, {base.r + n, base.g + n, base.b + n * 1.2});
    }
  }
  c.MarkDirty();
}

void Stars(Canvas& c, std::uint32_t seed, int count, int maxY, double brightness, Rgb tint) {
  // The ull factor widens the product to 64 bits, so large seeds do not wrap at 32. Each star
  // draws from this one sequence, so an extra or reordered draw below changes every star after it.
  Rng rng(seed * 2654435761ull + 11);
  c.Flush();
  for (int i = 0; i < count; ++i) {
    const int x = rng.Int(0, c.Width() - 1), y = rng.Int(0, std::max(0, maxY - 1));
    // Cubing makes bright stars rare: a draw of 0.5 gives 0.125. At brightness 1 a draw above
    // about 0.77 is needed to pass the 0.45 limit for the glow cross.
    const double b = std::pow(rng.Uniform(), 3.0) * brightness;
    Rgb col = Mix(Rgb{1, 1, 1}, tint, rng.Range(0.3, 1.0));
    if (rng.Chance(0.15)) col = Mix(col, rng.Chance(0.5) ? Hex(0xFFD0A0) : Hex(0xA0C8FF), 0.6);
    // Fainter towards the horizon.
    const double fade = 1.0 - 0.6 * (y / static_cast<double>(std::max(1, maxY)));
    BlendPx(c, x, y, col, (0.35 + b) * fade);
    if (b > 0.45) {
      for (int d = -1; d <= 1; d += 2) {
        BlendPx(c, x + d, y, col, b * 0.4 * fade);
        BlendPx(c, x, y + d, col, b * 0.4 * fade);
      }
    }
  }
  c.MarkDirty();
}

void Clouds(Canvas& c, const CloudLayer& L) {
  c.Flush();
  const int y0 = std::max(0, L.y0), y1 = std::min(c.Height(), L.y1);
  for (int y = y0; y < y1; ++y) {
    // Measured against the layer's own span, not the clipped rows, so a layer cut by the canvas
    // edge keeps its shape. The band then fades in over the first quarter and out over the last 30
    // percent.
    const double v = (y - L.y0) / static_cast<double>(L.y1 - L.y0);
    const double band = Smooth(0.0, 0.25, v) * Smooth(1.0, 0.7, v);
    for (int x = 0; x < c.Width(); ++x) {
      double sx = x / L.scale, sy = y * L.stretch / L.scale;
      if (L.swirl != 0) {
        const double w = Fbm(sx * 0.5, sy * 0.5, L.seed + 50, 2);
        sx += std::sin(w * 6.28 + sy) * L.swirl;
        sy += std::cos(w * 6.28 + sx) * L.swirl;
      }
      const double n = Fbm(sx, sy, L.seed, 5);
      // Coverage lowers the noise threshold: at 0.4 cloud starts at n = 0.6 and is full at 0.85.
      const double d = Smooth(1 - L.coverage, 1 - L.coverage + 0.25, n) * band;
      // Leaves out nearly clear pixels before the second costly noise lookup.
      if (d <= 0.003) continue;
      // Lit from above: the upper side of each cloud is lighter.
      const double above = Fbm(sx, (y - 4) * L.stretch / L.scale, L.seed, 5);
      // Noise that thins out upwards marks an upper edge. With n = 0.60 and above = 0.55 the light
      // is 0.5 + 0.05 * 6 = 0.8.
      const double light = Clamp01(0.5 + (n - above) * 6);
      BlendPx(c, x, y, Mix(L.shade, L.lit, light), d * L.alpha);
    }
  }
  c.MarkDirty();
}

// Painted back to front: the far half of the ring, the disc, then the near half across it. The
// radius must be positive, since positions are divided by it.
void DrawPlanet(Canvas& c, const Planet& p) {
  c.Flush();
  const double lx = p.lightX, ly = p.lightY;
  // The 0.5 stands for the square of the 0.7 weight given to depth in the shading below, so this
  // is close to the full length of the light vector and the shade stays near 0 to 1.
  const double ll = std::sqrt(lx * lx + ly * ly + 0.5);
  auto ring = [&](bool front) {
    if (p.ringTilt == 0) return;
    for (int y = static_cast<int>(p.cy - p.r * 2.3); y <= p.cy + p.r * 2.3; ++y)
      for (int x = static_cast<int>(p.cx - p.r * 2.3); x <= p.cx + p.r * 2.3; ++x) {
        if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) continue;
        // Dividing dy by the tilt as well squashes the circle into an ellipse; rr is then the
        // distance in planet radii, with the ring between 1.35 and 2.2.
        const double dx = (x - p.cx) / p.r, dy = (y - p.cy) / (p.r * p.ringTilt);
        const double rr = std::sqrt(dx * dx + dy * dy);
        if (rr < 1.35 || rr > 2.2) continue;
        const bool isFront = y > p.cy;
        if (isFront != front) continue;
        const double inPlanet = (x - p.cx) * (x - p.cx) + (y - p.cy) * (y - p.cy) < p.r * p.r;
        // The disc's rim is blended, not opaque, so a far ring painted under it would shine
        // through.
        if (!front && inPlanet) continue;
        // Bands of ring with clean gaps between them.
        const double gap = std::abs(rr - 1.72) < 0.05 || std::abs(rr - 1.98) < 0.025 ? 0.0 : 1.0;
        const double tone = 0.85 + 0.15 * std::sin(rr * 40);
        BlendPx(c, x, y, Scale(p.ring, tone), gap * Smooth(1.35, 1.38, rr) * Smooth(2.2, 2.17, rr));
      }
  };
  ring(false);
  for (int y = static_cast<int>(p.cy - p.r - 2); y <= p.cy + p.r + 2; ++y)
    for (int x = static_cast<int>(p.cx - p.r - 2); x <= p.cx + p.r + 2; ++x) {
      if (x < 0 || y < 0 || x >= c.Width() || y >= c.Height()) continue;
      const double dx = (x + 0.5 - p.cx) / p.r, dy = (y + 0.5 - p.cy) / p.r;
      const double d2 = dx * dx + dy * dy;
      if (d2 > 1.0) {
        // Thin atmosphere halo.
        const double d = std::sqrt(d2);
        if (d < 1.08 && p.atmosphere > 0) {
          const double lit = Clamp01(0.5 - (dx * lx + dy * ly) / ll * 0.8);
          BlendPx(c, x, y, Mix(p.day, Hex(0xFFFFFF), 0.4), p.atmosphere * (1.08 - d) / 0.08 * (1 - lit) * 0.9);
        }
        continue;
      }
      // Height of the sphere's surface towards the viewer; the branch above has dealt with d2 > 1,
      // so the root is real.
      const double dz = std::sqrt(1 - d2);
      const double shade = Clamp01((-dx * lx - dy * ly + dz * 0.7) / ll);
      double surf;
      if (p.bands > 0) {
        // 3.1 is close to pi, and dy runs from -1 to 1, so bands = 6 gives about six light and
        // dark pairs. The noise shifts the phase and makes the stripes wavy.
        surf = 0.5 + 0.5 * std::sin(dy * p.bands * 3.1 + Fbm(dx * 3, dy * 8, p.seed, 3) * 3.5);
      } else {
        surf = Fbm(dx * 3 + 5, dy * 3 + 5, p.seed, 5);
        surf = Smooth(0.35, 0.65, surf);
      }
      Rgb col = Mix(p.band, p.day, surf);
      // A terminator of 1 squeezes the change from night to day into shades 0 to 0.02, and 0.5
      // widens it to 0.195. The added 0.02 keeps the two limits apart.
      const double lit = p.terminator > 0 ? Smooth(0.0, 0.35 * (1 - p.terminator) + 0.02, shade) : std::pow(shade, 0.8);
      col = Mix(p.night, col, lit);
      // Softens the outer 4 percent of the radius, 2 pixels at r = 50.
      const double edge = Smooth(1.0, 0.96, std::sqrt(d2));
      BlendPx(c, x, y, col, edge);
    }
  ring(true);
  c.MarkDirty();
}

void Mountains(Canvas& c, std::uint32_t seed, int baseY, double height, double roughness, Rgb colour, Rgb rim,
               double rimAlpha) {
  c.Flush();
  for (int x = 0; x < c.Width(); ++x) {
    const double n = Fbm(x / 180.0, 0.5, seed, 5, 2.0, roughness);
    // One height per column, so the ridge has no overhangs. With baseY 464, height 100 and n =
    // 0.5, top is 464 - 100 * 0.47 = 417.
    const double top = baseY - height * (0.25 + 1.1 * (n - 0.3));
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(baseY, c.Height()); ++y) {
      // Partial cover of the topmost pixel smooths the ridge: a top of 417.3 gives row 417 an
      // alpha of 0.7.
      const double a = Clamp01(y + 1 - top);
      const double depth = (y - top) / std::max(1.0, baseY - top);
      Rgb col = Mix(rim, colour, Smooth(0, 2.5, y - top));
      col = Mix(col, Scale(colour, 0.8), depth * 0.5);
      BlendPx(c, x, y, col, a * (y - top < 2 ? rimAlpha + (1 - rimAlpha) * (y - top) / 2 : 1));
    }
  }
  c.MarkDirty();
}

void GroundBand(Canvas& c, std::uint32_t seed, Rgb rimTint) {
  c.Flush();
  // The terrain rim (rows 464 to 471) carries the level's tint and a little texture; below it
  // the rows are the shared ground colour, so city pictures fit seamlessly.
  for (int y = 464; y < 505 && y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Rgb g = GroundColor(y);
      if (y < 472) {
        const double n = Fbm(x * 0.08, y * 0.3, seed, 3);
        // The tint weighs 0.25 in row 464 and falls to about 0.03 in row 471, so it runs out
        // without a visible step.
        g = Mix(g, rimTint, 0.25 * (1 - (y - 464) / 8.0));
        g = Scale(g, 0.85 + 0.3 * n);
      }
      PutPx(c, x, y, g);
    }
  // Between the cities and sites: a road with street lights, rocks and scrub.
  const int places[][2] = {{16, 57},   {112, 145}, {200, 233}, {288, 321}, {376, 409}, {464, 505},
                           {560, 593}, {648, 681}, {736, 769}, {824, 857}, {912, 953}};
  // Blocks one pixel more on the left and includes the end value: {16, 57} covers 15 to 57.
  auto occupied = [&](int x) {
    for (const auto& p : places)
      if (x >= p[0] - 1 && x <= p[1]) return true;
    return false;
  };
  Rng rng(seed + 99);
  // Lights of traffic on the road between the places.
  for (int x = 2; x < c.Width(); x += rng.Int(9, 30))
    if (!occupied(x - 1) && !occupied(x + 1)) {
      // Each light is a bright pixel with a dimmer one beside it, to the right for white and to
      // the left for red, which is why both neighbours are tested.
      const bool head = rng.Chance(0.5);
      BlendPx(c, x, 500, head ? Hex(0xFFF0C0) : Hex(0xFF4030), 0.8);
      BlendPx(c, x + (head ? 1 : -1), 500, head ? Hex(0xFFE0A0) : Hex(0xFF4030), 0.35);
    }
  // Rocks and scrub on the slopes.
  for (int i = 0; i < 140; ++i) {
    // PutPx does not clip, so the limits do: x leaves room for the rock's length, and y - 1 stays
    // below the rim rows. The canvas must reach at least row 497.
    const int x = rng.Int(0, c.Width() - 4), y = rng.Int(473, 497);
    if (occupied(x) || occupied(x + 3)) continue;
    const Rgb rock = Scale(GroundColor(y), rng.Range(1.25, 1.7));
    const int len = rng.Int(1, 3);
    for (int dx = 0; dx < len; ++dx) PutPx(c, x + dx, y, rock);
    if (len == 3) PutPx(c, x + 1, y - 1, Scale(rock, 0.9));
  }
  c.MarkDirty();
}

void MushroomCloud(Canvas& c, double cx, double baseY, double height, double glow, std::uint32_t seed) {
  c.Flush();
  const double capY = baseY - height, capR = height * 0.32;
  for (int y = std::max(0, static_cast<int>(capY - capR)); y < std::min(c.Height(), static_cast<int>(baseY)); ++y)
    for (int x = std::max(0, static_cast<int>(cx - capR * 1.8));
         x < std::min(c.Width(), static_cast<int>(cx + capR * 1.8)); ++x) {
      const double n = Fbm(x / (capR * 0.35), y / (capR * 0.35), seed, 4);
      // Cap: a flattened ball; stem: a column narrowing upwards; foot: a wide skirt.
      const double dxc = (x - cx) / (capR * 1.5), dyc = (y - capY) / capR;
      // Noise added to the distance frays the outline; the stem and foot use the same trick.
      const double cap = Smooth(1.0, 0.75, std::sqrt(dxc * dxc + dyc * dyc) + (n - 0.5) * 0.5);
      const double stemW = capR * (0.22 + 0.25 * Clamp01((y - capY) / height));
      const double stem = (y > capY) ? Smooth(1.0, 0.7, std::abs(x - cx) / stemW + (n - 0.5) * 0.6) : 0;
      const double footY = (baseY - y) / (height * 0.12);
      const double foot = Smooth(1.0, 0.6, std::abs(x - cx) / (capR * 1.6) + footY * footY + (n - 0.5) * 0.4);
      // Taking the largest, not the sum, joins the three parts without denser seams where they
      // overlap.
      const double d = std::max({cap, stem, foot});
      if (d <= 0) continue;
      // Lit from below by the fire at the foot: orange at the bottom, red-brown and grey above.
      const double heat = glow * Clamp01((y - capY) / height * 0.9 + (cap > 0.5 ? 0.25 * (y - capY) / capR : 0));
      // A faint fire leaves the cloud a dark silhouette.
      Rgb col = Scale(Mix(Hex(0x3A2A2A), Hex(0x8A4A30), n), 0.35 + 0.65 * glow);
      col = Mix(col, Hex(0xFF9040), heat * 0.8);
      if (dyc > 0.1 && cap > 0.3) col = Mix(col, Hex(0xFFB060), glow * 0.5 * Clamp01(dyc));
      BlendPx(c, x, y, col, d * 0.95);
    }
  c.MarkDirty();
  // Called after MarkDirty because AddGlow does its own flush and mark; it lights the finished
  // cloud and what surrounds it.
  AddGlow(c, cx, baseY, height * 0.5, Hex(0xFF7A30), glow * 0.35);
}

void Lightning(Canvas& c, double x, double y, double length, std::uint32_t seed, Rgb colour) {
  Rng rng(seed);
  cairo_t* cr = c.Cr();
  std::vector<std::pair<double, double>> pts = {{x, y}};
  double cx = x, cy = y;
  // Every step goes down by 8 to 20, so the loop ends, and the bolt may overshoot the length by
  // less than one step. A length of 100 takes 5 to 13 segments.
  while (cy < y + length) {
    cx += rng.Range(-12, 12);
    cy += rng.Range(8, 20);
    pts.push_back({cx, cy});
  }
  // The same points are stroked three times, from wide and faint to thin and white; the core must
  // come last to stay on top of its halo.
  for (int pass = 0; pass < 3; ++pass) {
    const double width = pass == 0 ? 9 : (pass == 1 ? 3.5 : 1.4);
    const double alpha = pass == 0 ? 0.12 : (pass == 1 ? 0.35 : 1.0);
    SetColor(cr, pass == 2 ? Hex(0xFFFFFF) : colour, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, pts[0].first, pts[0].second);
    for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
    cairo_stroke(cr);
  }
  // A side branch.
  SetColor(cr, colour, 0.6);
  cairo_set_line_width(cr, 1.0);
  // There is at least the starting point, so a third of the size is a valid index even for a bolt
  // of no length.
  const auto& mid = pts[pts.size() / 3];
  cairo_move_to(cr, mid.first, mid.second);
  cairo_line_to(cr, mid.first + 25, mid.second + 18);
  cairo_line_to(cr, mid.first + 34, mid.second + 40);
  cairo_stroke(cr);
}

void Aurora(Canvas& c, int y0, int y1, Rgb a, Rgb b, double strength, std::uint32_t seed) {
  c.Flush();
  for (int x = 0; x < c.Width(); ++x) {
    const double wave = y0 + (y1 - y0) * (0.3 + 0.35 * Fbm(x / 260.0, 0.3, seed, 3));
    // Depends on x alone, so the brightness varies in vertical streaks.
    const double curtain = Fbm(x / 9.0, 0.7, seed + 5, 2);
    for (int y = std::max(0, y0 - 40); y < std::min(c.Height(), y1); ++y) {
      const double below = (y - wave) / 60.0;
      if (below < -0.6 || below > 1.2) continue;
      // Brightest on the wave line, fading out over 36 pixels above it and 72 below.
      const double k = (below < 0 ? Smooth(-0.6, 0, below) : Smooth(1.2, 0.0, below)) * (0.4 + 0.9 * curtain);
      // Pure b from 30 pixels above the line, pure a from 30 below.
      const Rgb col = Mix(b, a, Clamp01(0.5 + below));
      AddPx(c, x, y, Scale(col, k * strength));
    }
  }
  c.MarkDirty();
}

void AddGlow(Canvas& c, double cx, double cy, double radius, Rgb colour, double strength, double falloff) {
  c.Flush();
  for (int y = std::max(0, static_cast<int>(cy - radius)); y < std::min(c.Height(), static_cast<int>(cy + radius) + 1);
       ++y)
    for (int x = std::max(0, static_cast<int>(cx - radius)); x < std::min(c.Width(), static_cast<int>(cx + radius) + 1);
         ++x) {
      const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
      if (d >= 1) continue;
      // With falloff 2, a pixel halfway out gets 0.25 of the strength. The skip above keeps the
      // base of the power positive.
      const double k = std::pow(1 - d, falloff) * strength;
      AddPx(c, x, y, Scale(colour, k));
    }
  c.MarkDirty();
}

void Veil(Canvas& c, int y0, int y1, Rgb colour, double maxAlpha) {
  c.Flush();
  // Below y1 the veil holds its full strength, but it ends 400 rows further down, which limits the
  // canvas height it can cover.
  for (int y = std::max(0, y0); y < std::min(c.Height(), y1 + 400); ++y) {
    const double a = maxAlpha * Smooth(y0, y1, y);
    for (int x = 0; x < c.Width(); ++x) BlendPx(c, x, y, colour, a);
  }
  c.MarkDirty();
}

// Draws in the caller's context and does not restore it: line width, round cap and source colour
// stay changed. The trail goes first, so that the glow and then the pale head lie over its end.
void TrailLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb colour, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, colour, 0.9);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  Glow(cr, x1, y1, 3 + width, Hex(0xFF3020), 1.0);
  SetColor(cr, Hex(0xFFE0D0));
  cairo_arc(cr, x1, y1, width * 0.8, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace bastiron::art
