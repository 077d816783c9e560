// The 13 aircraft, seen from the side as they cross the sky, each flying right and left. The nose
// tip sits in the middle row of the leading edge, the one point where a hit counts.
#include <string>
#include <vector>

#include "assets/art/Art.h"

namespace bastiron::art {

namespace {

// Picture sizes (the visible picture is the upper half; the mask is the lower half).
constexpr int kSize[13][2] = {{50, 40}, {80, 56}, {88, 48}, {116, 64}, {71, 38}, {92, 36}, {50, 56},
                              {89, 32}, {31, 38}, {34, 28}, {125, 52}, {90, 34}, {77, 64}};

struct Paint {
  Rgb top, belly;  // lit top and shaded underside of the airframe
};

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// Fuselage from the tail (x0) to the nose tip (x1, cy), half thickness t. A pointed nose is a
// cone of length `nose`; otherwise it is rounded.
void Fuselage(cairo_t* cr, double x0, double x1, double cy, double t, double nose, bool pointed, const Paint& p,
              double tailRise = 0.4) {
  cairo_move_to(cr, x0, cy - t * tailRise - t * 0.5);
  cairo_line_to(cr, x1 - nose, cy - t);
  if (pointed) {
    cairo_curve_to(cr, x1 - nose * 0.5, cy - t, x1 - nose * 0.15, cy - t * 0.25, x1, cy);
    cairo_curve_to(cr, x1 - nose * 0.15, cy + t * 0.25, x1 - nose * 0.5, cy + t, x1 - nose, cy + t);
  } else {
    cairo_curve_to(cr, x1 - nose * 0.3, cy - t, x1, cy - t * 0.5, x1, cy);
    cairo_curve_to(cr, x1, cy + t * 0.6, x1 - nose * 0.3, cy + t, x1 - nose, cy + t);
  }
  cairo_line_to(cr, x0 + t * 1.5, cy + t * 0.8);
  cairo_line_to(cr, x0, cy + t * 0.1 - t * tailRise);
  cairo_close_path(cr);
  VerticalGradient(cr, cy - t, cy + t, p.top, p.belly);
  cairo_fill(cr);
  // Highlight along the spine.
  SetColor(cr, Mix(p.top, Hex(0xFFFFFF), 0.35), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, x0 + 3, cy - t * tailRise - t * 0.5 + 0.9);
  cairo_line_to(cr, x1 - nose, cy - t + 0.6);
  cairo_stroke(cr);
}

// A swept surface: root from (rx0, ry) to (rx1, ry), tip displaced by (sweep, span) with chord
// `tipChord`. Used for wings (span down: the far wing seen from below) and fins (span up).
void Surface(cairo_t* cr, double rx0, double rx1, double ry, double sweep, double span, double tipChord, Rgb col) {
  cairo_move_to(cr, rx1, ry);
  cairo_line_to(cr, rx1 - sweep, ry + span);
  cairo_line_to(cr, rx1 - sweep - tipChord, ry + span);
  cairo_line_to(cr, rx0, ry);
  cairo_close_path(cr);
  // Wings below the body catch light from the ground (fires, cities): a shade lighter.
  SetColor(cr, span > 0 ? Scale(col, 1.35) : col);
  cairo_fill(cr);
}

void Canopy(cairo_t* cr, double x0, double x1, double topY, double h) {
  cairo_move_to(cr, x0, topY + h);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, topY - h * 0.2, x1 - (x1 - x0) * 0.4, topY - h * 0.1, x1, topY + h);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, topY, x1, topY + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.75, 0.9);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.18, 0.3);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void EnginePod(cairo_t* cr, double x0, double x1, double cy, double r, Rgb col) {
  RoundedRect(cr, x0, cy - r, x1 - x0, 2 * r, r);
  VerticalGradient(cr, cy - r, cy + r, Mix(col, Hex(0xFFFFFF), 0.2), Scale(col, 0.5));
  cairo_fill(cr);
  SetColor(cr, Hex(0x101010));
  cairo_rectangle(cr, x1 - 1, cy - r * 0.7, 1, r * 1.4);
  cairo_fill(cr);
}

void Afterburner(cairo_t* cr, double x, double cy, double len, double r) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x - len, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.6, 0.15, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.05, 0);
  cairo_set_source(cr, g);
  cairo_move_to(cr, x, cy - r);
  cairo_line_to(cr, x - len, cy);
  cairo_line_to(cr, x, cy + r);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void NavLight(cairo_t* cr, double x, double y, Rgb c) {
  Glow(cr, x, y, 2.2, c, 1.0);
  SetColor(cr, Mix(c, Hex(0xFFFFFF), 0.5));
  cairo_rectangle(cr, x - 0.5, y - 0.5, 1, 1);
  cairo_fill(cr);
}

void WindowRow(cairo_t* cr, double x0, double x1, double y, double step, Rgb c) {
  SetColor(cr, c);
  for (double x = x0; x < x1; x += step) cairo_rectangle(cr, x, y, 1.2, 1.2);
  cairo_fill(cr);
}

}  // namespace

// Each type draws itself flying right, nose tip at (w, cy).
void DrawAircraftSide(cairo_t* cr, int type, double w, double cy) {
  switch (type) {
    case 0: {  // light fighter
      const Paint p{Hex(0x9AA6B4), Hex(0x4A525E)};
      Surface(cr, 2, 12, cy - 1.5, -6, -8.5, 4, Hex(0x6E7884));          // fin
      Surface(cr, 20, 34, cy + 1.5, 10, 7.5, 5, Hex(0x3A414C));          // far wing
      Afterburner(cr, 3, cy, 6, 1.8);
      Fuselage(cr, 2, w, cy, 2.6, 13, true, p);
      Surface(cr, 2, 10, cy + 0.5, 3, 4, 3, Hex(0x5A636E));              // tailplane
      Canopy(cr, 31, 41, cy - 4.6, 2.2);
      SetColor(cr, Hex(0xE8E8E8));
      cairo_rectangle(cr, 22, cy + 6.5, 8, 1);                           // missile under the wing
      cairo_fill(cr);
      break;
    }
    case 2: {  // heavy two-seat strike fighter, twin fins
      const Paint p{Hex(0x7C8A78), Hex(0x3A4238)};
      Surface(cr, 2, 16, cy - 2, -7, -10, 5, Hex(0x4E5A4C));
      Surface(cr, 6, 20, cy - 2, -7, -9, 5, Hex(0x66745F));
      Surface(cr, 30, 52, cy + 2, 16, 9, 7, Hex(0x353C33));
      Afterburner(cr, 3, cy, 8, 2.4);
      Fuselage(cr, 2, w, cy, 3.4, 20, true, p);
      Surface(cr, 2, 14, cy + 1, 4, 5, 4, Hex(0x4A5446));
      Canopy(cr, 55, 72, cy - 5.9, 2.8);
      SetColor(cr, Hex(0x303828), 0.7);
      cairo_rectangle(cr, 36, cy - 2, 10, 2);
      cairo_fill(cr);
      SetColor(cr, Hex(0xE8E8E8));
      for (int i = 0; i < 2; ++i) cairo_rectangle(cr, 33 + i * 9, cy + 7.2, 7, 1);
      cairo_fill(cr);
      break;
    }
    case 6: {  // delta-wing interceptor
      const Paint p{Hex(0x5A6E92), Hex(0x28324A)};
      Surface(cr, 3, 18, cy - 2, -7, -12, 5, Hex(0x47577A));
      // Big delta wing below.
      cairo_move_to(cr, 36, cy + 1);
      cairo_line_to(cr, 8, cy + 12.5);
      cairo_line_to(cr, 6, cy + 12.5);
      cairo_line_to(cr, 6, cy + 1);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x232B40));
      cairo_fill(cr);
      Afterburner(cr, 4, cy, 7, 2.2);
      Fuselage(cr, 3, w, cy, 3.0, 14, true, p);
      Canopy(cr, 30, 40, cy - 5.2, 2.4);
      SetColor(cr, Hex(0xD0D0D0));
      cairo_rectangle(cr, 14, cy + 9.5, 10, 1);
      cairo_fill(cr);
      break;
    }
    case 7: {  // long high-speed interceptor
      const Paint p{Hex(0xB4BCC4), Hex(0x5A6068)};
      Surface(cr, 2, 16, cy - 1.5, -5, -6.8, 5, Hex(0x8A929A));
      Surface(cr, 30, 50, cy + 1.5, 14, 6, 6, Hex(0x474D55));
      EnginePod(cr, 4, 40, cy + 1.8, 2.2, Hex(0x6A7078));
      Afterburner(cr, 4, cy + 1.5, 9, 2.0);
      Fuselage(cr, 2, w, cy, 2.4, 22, true, p);
      Canopy(cr, 62, 74, cy - 4.2, 2.0);
      SetColor(cr, Hex(0xC02020));
      cairo_rectangle(cr, 8, cy - 5.5, 3, 2);
      cairo_fill(cr);
      break;
    }
    case 8: {  // the alien dart: no wings, no cockpit, a glowing core
      cairo_move_to(cr, w, cy);
      cairo_curve_to(cr, w - 10, cy - 2.5, w - 18, cy - 8.5, 3, cy - 7);
      cairo_line_to(cr, 9, cy);
      cairo_line_to(cr, 3, cy + 7);
      cairo_curve_to(cr, w - 18, cy + 8.5, w - 10, cy + 2.5, w, cy);
      cairo_close_path(cr);
      VerticalGradient(cr, cy - 8, cy + 8, Hex(0x8A50C8), Hex(0x2A1048));
      cairo_fill(cr);
      SetColor(cr, Hex(0x60FFB0), 0.9);
      cairo_set_line_width(cr, 0.8);
      cairo_move_to(cr, w - 2, cy);
      cairo_curve_to(cr, w - 12, cy - 2, w - 18, cy - 6, 5, cy - 6);
      cairo_move_to(cr, w - 2, cy);
      cairo_curve_to(cr, w - 12, cy + 2, w - 18, cy + 6, 5, cy + 6);
      cairo_stroke(cr);
      Glow(cr, 14, cy, 5.5, Hex(0x80FFC0), 1.0);
      Glow(cr, 5, cy, 4, Hex(0xC080FF), 0.9);
      break;
    }
    case 1: {  // heavy bomber: high wing, four engines, glazed nose
      const Paint p{Hex(0x7A7A5C), Hex(0x3C3C2C)};
      Surface(cr, 2, 20, cy - 3, -8, -10.5, 7, Hex(0x5C5C44));
      Fuselage(cr, 2, w, cy, 4.4, 12, false, p, 0.3);
      Surface(cr, 28, 50, cy - 1, 12, 10, 8, Hex(0x4A4A36));
      EnginePod(cr, 30, 40, cy + 7.5, 1.8, Hex(0x55553E));
      EnginePod(cr, 38, 48, cy + 4.2, 1.8, Hex(0x5E5E46));
      Surface(cr, 2, 14, cy, 4, 5, 5, Hex(0x4E4E3A));
      SetColor(cr, Hex(0x9CC8E0));
      cairo_rectangle(cr, w - 9, cy - 3.6, 4, 2);
      cairo_fill(cr);
      SetColor(cr, Hex(0xE0E0D0));
      cairo_arc(cr, 22, cy, 1.6, 0, 2 * M_PI);  // roundel
      cairo_fill(cr);
      break;
    }
    case 4: {  // medium bomber
      const Paint p{Hex(0x98A0A8), Hex(0x4C5258)};
      Surface(cr, 2, 16, cy - 2, -8, -7, 5, Hex(0x70787F));
      Surface(cr, 28, 44, cy + 1.5, 12, 7, 6, Hex(0x40464C));
      Fuselage(cr, 2, w, cy, 3.1, 11, false, p, 0.3);
      EnginePod(cr, 30, 44, cy + 1.4, 2.0, Hex(0x6A7076));
      SetColor(cr, Hex(0x9CC8E0));
      cairo_rectangle(cr, w - 8, cy - 2.7, 3.5, 1.5);
      cairo_fill(cr);
      SetColor(cr, Hex(0xB02020));
      cairo_rectangle(cr, 5, cy - 7, 3, 2);
      cairo_fill(cr);
      break;
    }
    case 5: {  // long strategic bomber with swept wings and podded engines
      const Paint p{Hex(0xC8CCD0), Hex(0x62666C)};
      Surface(cr, 2, 18, cy - 1.5, -8, -7.5, 6, Hex(0xA0A4AA));
      Surface(cr, 36, 56, cy + 1.5, 20, 6.5, 7, Hex(0x50545A));
      EnginePod(cr, 22, 36, cy + 3.6, 1.8, Hex(0x74787E));
      Fuselage(cr, 2, w, cy, 2.5, 20, true, p, 0.2);
      Surface(cr, 2, 14, cy + 0.5, 4, 4, 4, Hex(0x7A7E84));
      SetColor(cr, Hex(0x283848));
      cairo_rectangle(cr, w - 20, cy - 2.3, 4, 1.2);
      cairo_fill(cr);
      break;
    }
    case 9: {  // small fast jet drone bomber
      const Paint p{Hex(0x6C7078), Hex(0x30333A)};
      Surface(cr, 2, 9, cy - 1.5, -4, -5, 3, Hex(0x50545C));
      Surface(cr, 12, 22, cy + 1, 6, 5.5, 4, Hex(0x2A2D33));
      Afterburner(cr, 3, cy, 5, 1.4);
      Fuselage(cr, 2, w, cy, 2.2, 9, true, p);
      SetColor(cr, Hex(0xFF4020));
      cairo_rectangle(cr, w - 8, cy - 1, 2, 1);
      cairo_fill(cr);
      break;
    }
    case 3: {  // airliner: white, blue cheat line, lit windows
      const Paint p{Hex(0xF2F2F4), Hex(0x8C9096)};
      Surface(cr, 3, 22, cy - 3.5, -8, -12.5, 8, Hex(0xDCDCE0));
      SetColor(cr, Hex(0xC02828));
      cairo_move_to(cr, 8, cy - 10);
      cairo_line_to(cr, 14, cy - 10);
      cairo_line_to(cr, 17, cy - 5);
      cairo_line_to(cr, 9, cy - 5);
      cairo_fill(cr);
      Surface(cr, 42, 66, cy + 2, 16, 11.5, 8, Hex(0x9498A0));
      Fuselage(cr, 3, w, cy, 5.4, 14, false, p, 0.35);
      EnginePod(cr, 44, 58, cy + 8.5, 2.6, Hex(0xB8BCC4));
      Surface(cr, 3, 17, cy + 0.5, 5, 5, 6, Hex(0xB0B4BA));
      SetColor(cr, Hex(0x2858B0));
      cairo_rectangle(cr, 14, cy + 0.4, w - 24, 1.6);
      cairo_fill(cr);
      WindowRow(cr, 20, w - 16, cy - 2.4, 3.0, Hex(0xFFE8A0));
      SetColor(cr, Hex(0x203048));
      cairo_rectangle(cr, w - 10, cy - 3.6, 4, 1.6);
      cairo_fill(cr);
      NavLight(cr, 10, cy - 12.5, Hex(0xFF3030));
      NavLight(cr, 57, cy + 12.5, Hex(0x40FF60));
      break;
    }
    case 10: {  // supersonic airliner: needle nose, slender delta, four engines
      const Paint p{Hex(0xF4F4F6), Hex(0x9A9EA4)};
      Surface(cr, 6, 26, cy - 2.5, -10, -10.5, 6, Hex(0xE0E0E4));
      SetColor(cr, Hex(0x203C90));
      cairo_move_to(cr, 12, cy - 11);
      cairo_line_to(cr, 17, cy - 11);
      cairo_line_to(cr, 21, cy - 5);
      cairo_line_to(cr, 15, cy - 5);
      cairo_fill(cr);
      // Ogee delta wing below.
      cairo_move_to(cr, 80, cy + 1.5);
      cairo_curve_to(cr, 60, cy + 4, 30, cy + 10, 12, cy + 11.5);
      cairo_line_to(cr, 8, cy + 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0xA4A8B0));
      cairo_fill(cr);
      EnginePod(cr, 22, 42, cy + 7.6, 2.2, Hex(0xC4C8CE));
      Afterburner(cr, 22, cy + 7.6, 6, 1.6);
      Fuselage(cr, 6, w, cy, 3.6, 30, true, p, 0.2);
      WindowRow(cr, 24, w - 34, cy - 1.8, 2.6, Hex(0xFFE8A0));
      SetColor(cr, Hex(0x203C90));
      cairo_rectangle(cr, 20, cy + 0.8, w - 50, 1.0);
      cairo_fill(cr);
      NavLight(cr, 14, cy - 13, Hex(0xFFFFFF));
      break;
    }
    case 11: {  // stealth flying wing: a thin dark lens, hard to see at night
      cairo_move_to(cr, w, cy);
      cairo_curve_to(cr, w - 12, cy - 3.5, w - 30, cy - 6.5, w - 44, cy - 6.5);
      cairo_curve_to(cr, 30, cy - 6.5, 12, cy - 2, 1, cy - 0.5);
      cairo_line_to(cr, 6, cy + 2);
      cairo_line_to(cr, 14, cy + 4.5);
      cairo_line_to(cr, 24, cy + 2.8);
      cairo_line_to(cr, 34, cy + 5.5);
      cairo_line_to(cr, 46, cy + 3.5);
      cairo_curve_to(cr, 60, cy + 4.5, w - 10, cy + 3, w, cy);
      cairo_close_path(cr);
      VerticalGradient(cr, cy - 6, cy + 5, Hex(0x2A2E36), Hex(0x0E1014));
      cairo_fill(cr);
      SetColor(cr, Hex(0x3A404A), 0.8);
      cairo_set_line_width(cr, 0.7);
      cairo_move_to(cr, w - 42, cy - 5.6);
      cairo_curve_to(cr, 34, cy - 5.6, 16, cy - 2, 4, cy - 0.5);
      cairo_stroke(cr);
      break;
    }
    case 12: {  // faceted stealth bomber: flat angular planes in dark greys
      const double t = 6.5;
      // V tails.
      cairo_move_to(cr, 6, cy - 2);
      cairo_line_to(cr, 2, cy - 15);
      cairo_line_to(cr, 9, cy - 15);
      cairo_line_to(cr, 18, cy - 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x24272C));
      cairo_fill(cr);
      // Far wing.
      cairo_move_to(cr, 44, cy + 2);
      cairo_line_to(cr, 12, cy + 14);
      cairo_line_to(cr, 8, cy + 14);
      cairo_line_to(cr, 10, cy + 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x101216));
      cairo_fill(cr);
      // Body facets: upper plane lit a little, lower in shadow.
      cairo_move_to(cr, w, cy);
      cairo_line_to(cr, w - 26, cy - t);
      cairo_line_to(cr, 8, cy - t * 0.6);
      cairo_line_to(cr, 6, cy);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x33373E));
      cairo_fill(cr);
      cairo_move_to(cr, w, cy);
      cairo_line_to(cr, 6, cy);
      cairo_line_to(cr, 10, cy + t * 0.6);
      cairo_line_to(cr, w - 30, cy + t * 0.8);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x17191D));
      cairo_fill(cr);
      cairo_move_to(cr, w - 26, cy - t);
      cairo_line_to(cr, w - 36, cy - t - 2.2);
      cairo_line_to(cr, w - 46, cy - t);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x3E434C));
      cairo_fill(cr);
      break;
    }
  }
}

int AircraftWidth(int type) { return kSize[type][0]; }
int AircraftHeight(int type) { return kSize[type][1] / 2; }

void MakeAircraft(Outputs& out) {
  for (int type = 0; type < 13; ++type) {
    const int w = kSize[type][0], h = kSize[type][1] / 2;
    Canvas plane(w, h);
    plane.Clear();
    DrawAircraftSide(plane.Cr(), type, w, h / 2 + 0.5);
    // Crisp silhouette: every pixel either solid or clear, a rim of light along the upper edges
    // and a darker line along the lower ones (not for the stealth bombers, meant to be hard to see).
    plane.Flush();
    {
      std::vector<int> solid(static_cast<size_t>(w) * h);
      std::vector<std::uint32_t> colour(solid.size());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          int r, g, b, a;
          plane.Get(x, y, r, g, b, a);
          solid[y * w + x] = a >= 128;
          colour[y * w + x] = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
        }
      auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && solid[y * w + x]; };
      const bool stealth = type == 11 || type == 12;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (!solid[y * w + x]) {
            plane.Set(x, y, 0, 0, 0, 0);
            continue;
          }
          Rgb col = Hex(colour[y * w + x]);
          if (!stealth && !at(x, y - 1)) col = Mix(col, Hex(0xFFFFFF), 0.3);
          else if (!at(x, y + 1)) col = Scale(col, 0.6);
          plane.Set(x, y, static_cast<int>(col.r * 255), static_cast<int>(col.g * 255), static_cast<int>(col.b * 255));
        }
      plane.MarkDirty();
    }
    // The nose tip pixel (last column, middle row) is always solid: it is where hits count.
    plane.Flush();
    int r, g, b, a;
    plane.Get(w - 3, h / 2, r, g, b, a);
    if (a < 128) r = g = b = 128;
    for (int x = w - 2; x < w; ++x) plane.Set(x, h / 2, r, g, b);
    plane.MarkDirty();
    plane.Flush();
    for (int dir = 0; dir < 2; ++dir) {
      Canvas flipped(w, h);
      flipped.Clear();
      cairo_t* cr = flipped.Cr();
      if (dir == 1) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
      }
      cairo_set_source_surface(cr, plane.Surface(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      Canvas sheet(w, 2 * h);
      sheet.Fill({0, 0, 0});
      StampSprite(sheet, flipped, 0, 0, 0, h, MaskMode::Solid);
      out.Builtin("BomberS" + std::to_string(2 * type + dir), sheet);
    }
  }
}

}  // namespace bastiron::art
