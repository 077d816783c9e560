// The 13 aircraft, seen from the side as they cross the sky, each flying right and left. The nose
// tip sits in the middle row of the leading edge, the one point where a hit counts.
#include <algorithm>
#include <cmath>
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

// Lightens a colour along the way to `rim` until its relative luminance is at least `minimum`.
Rgb LiftTo(Rgb c, double minimum, Rgb rim) {
  auto lum = [](Rgb v) {
    auto lin = [](double u) { return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(v.r) + 0.7152 * lin(v.g) + 0.0722 * lin(v.b);
  };
  Rgb out = c;
  for (int step = 1; step <= 10 && lum(out) < minimum; ++step) out = Mix(c, rim, step / 10.0);
  return out;
}

}  // namespace

// Each type draws itself flying right, nose tip at (w, cy).
void DrawAircraftSide(cairo_t* cr, int type, double w, double cy) {
  switch (type) {
    case 0: {  // light fighter
      const Paint p{Hex(0x9AA6B4), Hex(0x4A525E)};
      Surface(cr, 2, 12, cy - 1.5, -6, -8.5, 4, Hex(0x6E7884));  // fin
      Surface(cr, 20, 34, cy + 1.5, 10, 7.5, 5, Hex(0x3A414C));  // far wing
      Afterburner(cr, 3, cy, 6, 1.8);
      Fuselage(cr, 2, w, cy, 2.6, 13, true, p);
      Surface(cr, 2, 10, cy + 0.5, 3, 4, 3, Hex(0x5A636E));  // tailplane
      Canopy(cr, 31, 41, cy - 4.6, 2.2);
      SetColor(cr, Hex(0xE8E8E8));
      cairo_rectangle(cr, 22, cy + 6.5, 8, 1);  // missile under the wing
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
    case 7: {  // missile interceptor: canards, a big delta, two missiles slung under the belly
      const Paint p{Hex(0x6A7E9A), Hex(0x2C3648)};
      Surface(cr, 4, 20, cy - 1.5, -9, -9, 4, Hex(0x4E607C));  // raked fin
      cairo_move_to(cr, 52, cy + 1);                           // delta wing below
      cairo_line_to(cr, 16, cy + 7);
      cairo_line_to(cr, 8, cy + 7);
      cairo_line_to(cr, 10, cy + 1);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x27303F));
      cairo_fill(cr);
      Afterburner(cr, 4, cy, 10, 2.2);
      Fuselage(cr, 3, w, cy, 2.6, 24, true, p);
      Surface(cr, 62, 68, cy - 0.5, -3, -4, 2, Hex(0x56688A));  // canard
      Canopy(cr, 56, 68, cy - 4.4, 2.0);
      SetColor(cr, Hex(0xF0F0F0));
      cairo_rectangle(cr, 22, cy + 3.2, 16, 1.3);  // the two missiles
      cairo_rectangle(cr, 40, cy + 3.2, 16, 1.3);
      cairo_fill(cr);
      SetColor(cr, Hex(0xD03030));
      cairo_rectangle(cr, 36, cy + 3.2, 2, 1.3);
      cairo_rectangle(cr, 54, cy + 3.2, 2, 1.3);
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
    case 4: {  // medium bomber: straight high wing, two propeller engines, twin fins, desert paint
      const Paint p{Hex(0xB09A70), Hex(0x5A4A32)};
      Surface(cr, 2, 12, cy - 2, -3, -7, 5, Hex(0x8A7650));  // twin fins, end plates
      Surface(cr, 6, 14, cy - 2, -2, -6, 4, Hex(0x9C8860));
      Fuselage(cr, 2, w, cy, 3.4, 12, false, p, 0.2);
      cairo_rectangle(cr, 26, cy - 4.5, 26, 2.2);  // the high straight wing
      SetColor(cr, Hex(0x7A6848));
      cairo_fill(cr);
      for (double ex : {44.0, 34.0}) {
        EnginePod(cr, ex - 9, ex + 2, cy - 1.5, 2.3, Hex(0x8C7A58));
        SetColor(cr, Hex(0xD8D8D0), 0.9);  // spinning propeller
        cairo_rectangle(cr, ex + 2.5, cy - 6.5, 1.2, 10);
        cairo_fill(cr);
      }
      SetColor(cr, Hex(0x9CC8E0));
      cairo_rectangle(cr, w - 8, cy - 2.5, 4, 3.5);  // glazed nose
      cairo_fill(cr);
      break;
    }
    case 5: {  // strategic bomber: long body, T-tail, podded engines hung low under swept wings
      const Paint p{Hex(0xD8DCE0), Hex(0x70767E)};
      cairo_move_to(cr, 4, cy - 2);  // tall fin
      cairo_line_to(cr, 6, cy - 8.5);
      cairo_line_to(cr, 14, cy - 8.5);
      cairo_line_to(cr, 22, cy - 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0xA8ACB2));
      cairo_fill(cr);
      cairo_rectangle(cr, 2, cy - 9.2, 16, 1.6);  // the T on top
      SetColor(cr, Hex(0x8A8E94));
      cairo_fill(cr);
      Surface(cr, 38, 60, cy + 1.5, 22, 5.5, 8, Hex(0x585C62));
      Fuselage(cr, 2, w, cy, 3.0, 18, false, p, 0.1);
      for (double ex : {30.0, 44.0}) {
        SetColor(cr, Hex(0x585C62));
        cairo_rectangle(cr, ex + 4, cy + 2, 1.5, 4);  // pylon
        cairo_fill(cr);
        EnginePod(cr, ex, ex + 11, cy + 6.8, 1.7, Hex(0x80848A));
      }
      SetColor(cr, Hex(0x283848));
      cairo_rectangle(cr, w - 16, cy - 2.8, 5, 1.4);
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
    case 11: {  // stealth flying wing seen a little from above: a dark arrowhead with a sawtooth back
      cairo_move_to(cr, w, cy);
      cairo_curve_to(cr, w - 12, cy - 3.5, w - 30, cy - 6.5, w - 44, cy - 6.5);
      cairo_curve_to(cr, 30, cy - 6.5, 12, cy - 2, 1, cy - 0.5);
      cairo_line_to(cr, 8, cy + 3);
      cairo_line_to(cr, 18, cy + 1);
      cairo_line_to(cr, 28, cy + 6.5);
      cairo_line_to(cr, 38, cy + 3);
      cairo_line_to(cr, 48, cy + 6.5);
      cairo_line_to(cr, 56, cy + 3.5);
      cairo_curve_to(cr, 64, cy + 4, w - 10, cy + 3, w, cy);
      cairo_close_path(cr);
      VerticalGradient(cr, cy - 6, cy + 5, Hex(0x3A404C), Hex(0x12151A));
      cairo_fill(cr);
      // Engine humps and the cockpit blister on the upper surface.
      SetColor(cr, Hex(0x454C5A));
      cairo_arc(cr, 44, cy - 5.5, 3.2, M_PI, 2 * M_PI);
      cairo_fill(cr);
      Canopy(cr, w - 30, w - 20, cy - 5.6, 2.2);
      SetColor(cr, Hex(0x5A6270), 0.9);
      cairo_set_line_width(cr, 0.8);
      cairo_move_to(cr, w - 6, cy - 0.5);
      cairo_line_to(cr, 6, cy - 0.5);
      cairo_stroke(cr);
      break;
    }
    case 12: {  // faceted stealth bomber: flat angular planes, splayed V tails, a sharp beak
      const double t = 6.5;
      cairo_move_to(cr, 6, cy - 2);  // V tails
      cairo_line_to(cr, 1, cy - 15);
      cairo_line_to(cr, 9, cy - 15);
      cairo_line_to(cr, 20, cy - 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x353A44));
      cairo_fill(cr);
      cairo_move_to(cr, 46, cy + 2);  // far wing
      cairo_line_to(cr, 12, cy + 14);
      cairo_line_to(cr, 6, cy + 14);
      cairo_line_to(cr, 10, cy + 2);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x1C2026));
      cairo_fill(cr);
      cairo_move_to(cr, w, cy);  // body facets
      cairo_line_to(cr, w - 26, cy - t);
      cairo_line_to(cr, 8, cy - t * 0.6);
      cairo_line_to(cr, 6, cy);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x474D58));
      cairo_fill(cr);
      cairo_move_to(cr, w, cy);
      cairo_line_to(cr, 6, cy);
      cairo_line_to(cr, 10, cy + t * 0.6);
      cairo_line_to(cr, w - 30, cy + t * 0.8);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x22262C));
      cairo_fill(cr);
      cairo_move_to(cr, w - 26, cy - t);  // faceted canopy
      cairo_line_to(cr, w - 36, cy - t - 2.6);
      cairo_line_to(cr, w - 46, cy - t);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x6A8096));
      cairo_fill(cr);
      SetColor(cr, Hex(0x5A6270), 0.9);  // the facet seams
      cairo_set_line_width(cr, 0.7);
      cairo_move_to(cr, w - 3, cy);
      cairo_line_to(cr, 8, cy);
      cairo_move_to(cr, w - 26, cy - t + 0.5);
      cairo_line_to(cr, w - 40, cy + t * 0.7);
      cairo_stroke(cr);
      break;
    }
  }
}

int AircraftWidth(int type) { return kSize[type][0]; }
int AircraftHeight(int type) { return kSize[type][1] / 2; }

namespace {

// The new look's paint of an aircraft, from the same drawing and the same silhouette: each
// column of the airframe shaded as a lit body (bright along the top with a sheen, deep along the
// belly), a bright rim where the top meets the sky and a dark one underneath, and the lights
// white-hot. Together with the outline the game draws round it, it reads as a solid thing
// against any sky rather than a flat cut-out.
void PaintNewLook(Canvas& plane, const std::vector<int>& solid, const std::vector<std::uint32_t>& colour, int w,
                  int h) {
  auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && solid[y * w + x]; };
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      if (!at(x, y)) continue;
      int top = y, bottom = y;
      while (at(x, top - 1)) --top;
      while (at(x, bottom + 1)) ++bottom;
      for (int yy = top; yy <= bottom; ++yy) {
        // By pixels from the top and the bottom of the airframe there, so that a wing or an
        // engine below the body shades the same as the body beside it.
        const int up = yy - top, down = bottom - yy;
        Rgb col = Hex(colour[yy * w + x]);
        col = Scale(col, std::max(0.72, 1.2 - 0.05 * up));                               // lit from above
        col = Mix(col, Hex(0xFFFFFF), 0.36 * std::exp(-std::pow((up - 1.5) / 1.3, 2)));  // the sheen
        if (down <= 1 && up > 2) col = Mix(col, Hex(0x05070A), 0.3);                     // the shaded belly
        const bool openAbove = !at(x, yy - 1), openBelow = !at(x, yy + 1);
        const bool openSide = !at(x - 1, yy) || !at(x + 1, yy);
        if (openAbove)
          col = Mix(col, Hex(0xF4F8FF), 0.6);
        else if (openBelow)
          col = Mix(col, Hex(0x05070A), 0.55);
        else if (openSide)
          col = Mix(col, Hex(0xC8D0DC), 0.3);
        col = {std::clamp(col.r, 0.0, 1.0), std::clamp(col.g, 0.0, 1.0), std::clamp(col.b, 0.0, 1.0)};
        plane.Set(x, yy, static_cast<int>(col.r * 255), static_cast<int>(col.g * 255), static_cast<int>(col.b * 255));
      }
      y = bottom;
    }
}

// The two sheets of one aircraft picture (drawn flying right): `name` n flying right and n + 1
// flying left, each the picture over its mask.
void WriteSheets(Outputs& out, const std::string& name, int n, const Canvas& plane) {
  const int w = plane.Width(), h = plane.Height();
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
    out.Builtin(name + std::to_string(n + dir), sheet);
  }
}

}  // namespace

void MakeAircraft(Outputs& out) {
  for (int type = 0; type < 13; ++type) {
    const int w = kSize[type][0], h = kSize[type][1] / 2;
    Canvas plane(w, h);
    plane.Clear();
    DrawAircraftSide(plane.Cr(), type, w, h / 2 + 0.5);
    // Crisp silhouette: every pixel either solid or clear, edged so that it reads on any sky: a
    // dark line around the outside (seen on bright skies) with a lit rim just inside it (seen on
    // dark ones), brighter along the upper edges that catch the light.
    plane.Flush();
    Canvas look(w, h);
    look.Clear();
    look.Flush();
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
      solid[(h / 2) * w + w - 1] = solid[(h / 2) * w + w - 2] = 1;  // the nose tip, where hits count
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (!solid[y * w + x]) look.Set(x, y, 0, 0, 0, 0);
      PaintNewLook(look, solid, colour, w, h);
      auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && solid[y * w + x]; };
      auto onEdge = [&](int x, int y) { return !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1); };
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (!solid[y * w + x]) {
            plane.Set(x, y, 0, 0, 0, 0);
            continue;
          }
          Rgb col = Hex(colour[y * w + x]);
          if (onEdge(x, y)) {
            col = Mix(Hex(0x06080C), col, 0.15);
          } else if (onEdge(x - 1, y) || onEdge(x + 1, y) || onEdge(x, y - 1) || onEdge(x, y + 1)) {
            const bool upper = !at(x, y - 2) || !at(x, y - 1);
            col = LiftTo(col, upper ? 0.32 : 0.2, upper ? Hex(0xD8E8F4) : Hex(0xB0B8C4));
          }
          plane.Set(x, y, static_cast<int>(col.r * 255), static_cast<int>(col.g * 255), static_cast<int>(col.b * 255));
        }
      // Lights that show it at night: a red beacon on the highest point of the tail, a green
      // light under the wing and, for the stealth types, the blue glow of the buried engines.
      auto light = [&](int x, int y, Rgb c) {
        if (!at(x, y)) return;
        plane.Set(x, y, static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255));
        const Rgb hot = Mix(c, Hex(0xFFFFFF), 0.35);
        look.Set(x, y, static_cast<int>(hot.r * 255), static_cast<int>(hot.g * 255), static_cast<int>(hot.b * 255));
      };
      int bx = -1, by = h, gx = -1, gy = -1;
      for (int x = 0; x < w / 3; ++x)
        for (int y = 0; y < by; ++y)
          if (at(x, y)) bx = x, by = y;
      for (int x = w / 3; x < 2 * w / 3; ++x)
        for (int y = h - 1; y > gy; --y)
          if (at(x, y)) gx = x, gy = y;
      if (bx >= 0 && type != 8) {
        light(bx, by, Hex(0xFF5050));
        light(bx + 1, by, Hex(0xFF5050));
        light(bx, by + 1, Hex(0xFF2020));
        light(bx + 1, by + 1, Hex(0xFF2020));
      }
      if (gx >= 0 && type != 8) {
        light(gx, gy, Hex(0x50FF80));
        light(gx - 1, gy, Hex(0x50FF80));
      }
      if (type == 11 || type == 12) {
        const int cyRow = h / 2;
        for (int dy = -2; dy <= 2; ++dy) {
          int x = 0;
          while (x < w && !at(x, cyRow + dy)) ++x;
          for (int k = 0; k < 4; ++k)
            light(x + k, cyRow + dy, Mix(Hex(0xE0F4FF), Hex(0x3070FF), k / 3.0 + std::abs(dy) * 0.15));
        }
      }
      plane.MarkDirty();
      look.MarkDirty();
    }
    // The nose tip pixel (last column, middle row) is always solid: it is where hits count.
    for (Canvas* picture : {&plane, &look}) {
      picture->Flush();
      int r, g, b, a;
      picture->Get(w - 3, h / 2, r, g, b, a);
      if (a < 128) r = g = b = 128;
      for (int x = w - 2; x < w; ++x) picture->Set(x, h / 2, r, g, b);
      picture->MarkDirty();
      picture->Flush();
    }
    WriteSheets(out, "BomberS", 2 * type, plane);
    WriteSheets(out, "BomberLook", 2 * type, look);
  }
}

}  // namespace bastiron::art
