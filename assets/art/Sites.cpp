// The three launcher sites in their two styles, and the launcher's missile icon.
#include <string>

#include "assets/art/Art.h"

namespace bastiron::art {

namespace {

// One launcher site, 41 by 41, the missile leaving from the top centre (x 20, y 0).
// side: 0 left, 1 middle, 2 right; style 1 is the upgraded site of the later missions.
Canvas DrawSite(int side, int style) {
  Canvas c(41, 41);
  c.Clear();
  cairo_t* cr = c.Cr();
  const bool up = style == 1;
  const Rgb concrete = up ? Hex(0x5A6A80) : Hex(0x6E6A5E);
  const Rgb concreteDark = up ? Hex(0x2A3344) : Hex(0x38352E);
  const Rgb light = up ? Hex(0x50E8FF) : Hex(0x70FF60);

  // Earth berm the bunker sits in.
  SetColor(cr, Hex(0x2A2428));
  cairo_move_to(cr, 0, 41);
  cairo_curve_to(cr, 4, 33, 10, 30, 20.5, 30);
  cairo_curve_to(cr, 31, 30, 37, 33, 41, 41);
  cairo_close_path(cr);
  cairo_fill(cr);

  // Bunker: a sloped concrete block lit from the upper left.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 20, 0, 41);
  cairo_pattern_add_color_stop_rgb(g, 0, concrete.r, concrete.g, concrete.b);
  cairo_pattern_add_color_stop_rgb(g, 1, concreteDark.r, concreteDark.g, concreteDark.b);
  cairo_set_source(cr, g);
  cairo_move_to(cr, 3, 41);
  cairo_line_to(cr, 9, 22);
  cairo_line_to(cr, 32, 22);
  cairo_line_to(cr, 38, 41);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Armour plates of the upgraded site.
  if (up) {
    SetColor(cr, Hex(0x8CA0C0));
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 7 + i * 0.5, 28 + i * 4.5);
      cairo_line_to(cr, 34 - i * 0.5, 28 + i * 4.5);
    }
    cairo_stroke(cr);
  }
  // Blast door and status lights.
  SetColor(cr, Hex(0x1A1A1C));
  cairo_rectangle(cr, 16, 32, 9, 9);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    SetColor(cr, i == 1 ? Hex(0xFFB040) : light);
    cairo_rectangle(cr, 12 + i * 7.5, 25, 2, 2);
    cairo_fill(cr);
  }

  // The launch rail with a missile ready on it, at the top centre.
  const int rails = up ? 2 : 1;
  for (int r = 0; r < rails; ++r) {
    const double rx = rails == 1 ? 20.5 : (r == 0 ? 17.0 : 24.0);
    SetColor(cr, Hex(0x303234));
    cairo_rectangle(cr, rx - 2.5, 8, 5, 15);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, rx, rails == 1 ? 0.5 : 3.0);
    DrawMissileBody(cr, rails == 1 ? 19 : 16, 3.2, up ? Hex(0xDCE8FF) : Hex(0xE8E8E0),
                    up ? Hex(0x2060E0) : Hex(0xC03020));
    cairo_restore(cr);
  }

  // Radar: a dish on the outer side (left site on the left, right site on the right); the
  // middle site is the command post with an antenna mast.
  if (side == 1) {
    SetColor(cr, Hex(0x9098A0));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 30.5, 22);
    cairo_line_to(cr, 30.5, 9);
    cairo_stroke(cr);
    cairo_move_to(cr, 28, 13);
    cairo_line_to(cr, 33, 13);
    cairo_move_to(cr, 29, 16);
    cairo_line_to(cr, 32, 16);
    cairo_stroke(cr);
    Glow(cr, 30.5, 9, 2.5, Hex(0xFF3020), 1);
  } else {
    const double dx = side == 0 ? 7.5 : 33.5;
    const double dir = side == 0 ? -1 : 1;
    SetColor(cr, Hex(0x505860));
    cairo_rectangle(cr, dx - 1, 17, 2, 6);
    cairo_fill(cr);
    SetColor(cr, up ? Hex(0xB8C8E0) : Hex(0xC8C8C0));
    cairo_save(cr);
    cairo_translate(cr, dx, 15);
    cairo_rotate(cr, dir * 0.5);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, 5.5, 0, M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  return c;
}

void MakeMissileIcon(Outputs& out) {
  Canvas c(9, 47);
  c.Clear();
  cairo_t* cr = c.Cr();
  cairo_translate(cr, 4.5, 1);
  DrawMissileBody(cr, 45, 5, Hex(0xF0F0F0), Hex(0xD03020));
  out.Gif("graphics/missile/missile.gif", c, true, Hex(0x1C1E22));
}

}  // namespace

void MakeSites(Outputs& out) {
  const char* names[3] = {"GifLMBank", "GifMMBank", "GifRMBank"};
  for (int side = 0; side < 3; ++side)
    for (int style = 0; style < 2; ++style) {
      Canvas sheet(41, 82);
      sheet.Fill({0, 0, 0});
      Canvas site = DrawSite(side, style);
      StampSprite(sheet, site, 0, 0, 0, 41, MaskMode::Solid);
      out.Builtin(std::string(names[side]) + std::to_string(style), sheet);
    }
  MakeMissileIcon(out);
}

}  // namespace bastiron::art
