// The About dialog's pictures: the author's portrait in two frames (eyes open, a wink), the same
// head spinning in four frames, and a still picture of a stranger in the shadows.
#include <string>

#include "assets/art/Art.h"
#include "assets/art/SceneKit.h"

namespace bastiron::art {

namespace {

constexpr int kSide = 120;

void Backdrop(Canvas& c, std::uint32_t seed) {
  SkyGradient(c, {{0, Hex(0x0A1028)}, {1, Hex(0x24345A)}}, 0, kSide, seed);
  Stars(c, seed, 30, 80, 0.7);
}

// A cartoon commander: helmet, goggles pushed up, a big grin. `turn` is the head's turn in
// radians (0 facing us); `wink` closes the left eye.
void Commander(Canvas& c, double turn, bool wink) {
  cairo_t* cr = c.Cr();
  const double cx = 60, cy = 66;
  const double facing = std::cos(turn);  // 1 front, 0 profile, -1 back
  const double side = std::sin(turn);
  // Shoulders and flight suit.
  SetColor(cr, Hex(0x3A4A2A));
  cairo_move_to(cr, 14, 120);
  cairo_curve_to(cr, 18, 96, 40, 92, 60, 92);
  cairo_curve_to(cr, 80, 92, 102, 96, 106, 120);
  cairo_close_path(cr);
  cairo_fill(cr);
  SetColor(cr, Hex(0xC8A020));
  cairo_rectangle(cr, 30 + side * 10, 102, 10, 4);
  cairo_fill(cr);
  // Head.
  const double hw = 26, hh = 30;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, hw, hh);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* skin = cairo_pattern_create_radial(cx - 8 + side * 8, cy - 10, 2, cx, cy, 34);
  cairo_pattern_add_color_stop_rgb(skin, 0, 1.0, 0.86, 0.72);
  cairo_pattern_add_color_stop_rgb(skin, 1, 0.72, 0.5, 0.38);
  cairo_set_source(cr, skin);
  cairo_fill(cr);
  cairo_pattern_destroy(skin);
  // Helmet: a dome over the top of the head with a star.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - 6);
  cairo_scale(cr, hw + 3, hh);
  cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
  {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - 40, 0, cy - 4);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.62, 0.4);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.3, 0.18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  if (facing > 0.5) {
    SetColor(cr, Hex(0xFFD040));
    const double sx = cx + side * 18, sy = cy - 24;
    cairo_move_to(cr, sx, sy - 5);
    for (int i = 1; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 2.2 : 5;
      cairo_line_to(cr, sx + std::cos(a) * r * std::max(0.3, facing), sy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  if (facing > 0.5) {
    // Goggles on the helmet's brim.
    for (int e = -1; e <= 1; e += 2) {
      const double gx = cx + side * 20 + e * 10 * facing;
      SetColor(cr, Hex(0x202020));
      cairo_arc(cr, gx, cy - 8, 7 * std::max(0.35, facing), 0, 2 * M_PI);
      cairo_fill(cr);
      SetColor(cr, Hex(0x70C8FF));
      cairo_arc(cr, gx, cy - 8, 5 * std::max(0.35, facing), 0, 2 * M_PI);
      cairo_fill(cr);
    }
    // Eyes.
    for (int e = -1; e <= 1; e += 2) {
      const double ex = cx + side * 20 + e * 9 * facing, ey = cy + 5;
      if (wink && e == -1) {
        SetColor(cr, Hex(0x301810));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, ex - 4, ey);
        cairo_curve_to(cr, ex - 2, ey + 2.5, ex + 2, ey + 2.5, ex + 4, ey);
        cairo_stroke(cr);
      } else {
        SetColor(cr, Hex(0xFFFFFF));
        cairo_arc(cr, ex, ey, 4 * std::max(0.4, facing), 0, 2 * M_PI);
        cairo_fill(cr);
        SetColor(cr, Hex(0x203048));
        cairo_arc(cr, ex + side * 1.5, ey, 2 * std::max(0.4, facing), 0, 2 * M_PI);
        cairo_fill(cr);
      }
    }
    // Moustache and grin.
    const double mx = cx + side * 20;
    SetColor(cr, Hex(0x5A3018));
    cairo_move_to(cr, mx - 12 * facing, cy + 16);
    cairo_curve_to(cr, mx - 6 * facing, cy + 11, mx, cy + 13, mx, cy + 14);
    cairo_curve_to(cr, mx, cy + 13, mx + 6 * facing, cy + 11, mx + 12 * facing, cy + 16);
    cairo_curve_to(cr, mx + 6 * facing, cy + 15, mx, cy + 16, mx - 12 * facing, cy + 16);
    cairo_fill(cr);
    SetColor(cr, Hex(0x601010));
    cairo_move_to(cr, mx - 9 * facing, cy + 19);
    cairo_curve_to(cr, mx - 4 * facing, cy + 27, mx + 4 * facing, cy + 27, mx + 9 * facing, cy + 19);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_rectangle(cr, mx - 6 * facing, cy + 19, 12 * facing, 2.5);
    cairo_fill(cr);
  } else if (facing < -0.5) {
    // The back of the helmet: a strap and the callsign.
    SetColor(cr, Hex(0x202018));
    cairo_rectangle(cr, cx - 20, cy - 6, 40, 4);
    cairo_fill(cr);
    SetColor(cr, Hex(0xFFFFFF), 0.8);
    TextCentred(cr, "K", cx - side * 10, cy - 16, 12, true);
  } else {
    // In profile, looking towards `dir`: the nose stands out of the head's outline, one goggle
    // lens seen edge on, one eye, the moustache and grin at the front, the ear in the middle.
    const double dir = side > 0 ? 1 : -1;
    SetColor(cr, Hex(0xE8B894));
    cairo_move_to(cr, cx + dir * 23, cy - 2);
    cairo_curve_to(cr, cx + dir * 30, cy + 4, cx + dir * 32, cy + 8, cx + dir * 24, cy + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, Hex(0x202020));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, cx + dir * 14, cy - 8);
    cairo_line_to(cr, cx - dir * 27, cy - 6);
    cairo_stroke(cr);
    RoundedRect(cr, cx + dir * 18 - 3, cy - 14, 6, 12, 2);
    cairo_fill(cr);
    SetColor(cr, Hex(0x70C8FF));
    RoundedRect(cr, cx + dir * 19 - 1.5, cy - 12, 3, 8, 1.2);
    cairo_fill(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_save(cr);
    cairo_translate(cr, cx + dir * 17, cy + 4);
    cairo_scale(cr, 2.4, 3.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    SetColor(cr, Hex(0x203048));
    cairo_arc(cr, cx + dir * 18.5, cy + 4, 1.7, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColor(cr, Hex(0x5A3018));
    cairo_move_to(cr, cx + dir * 12, cy + 16);
    cairo_curve_to(cr, cx + dir * 16, cy + 11, cx + dir * 24, cy + 11, cx + dir * 27, cy + 14);
    cairo_curve_to(cr, cx + dir * 22, cy + 16, cx + dir * 16, cy + 17, cx + dir * 12, cy + 16);
    cairo_fill(cr);
    SetColor(cr, Hex(0x601010));
    cairo_move_to(cr, cx + dir * 16, cy + 19);
    cairo_curve_to(cr, cx + dir * 19, cy + 25, cx + dir * 23, cy + 24, cx + dir * 25, cy + 19);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, Hex(0xD89A78));
    cairo_arc(cr, cx - dir * 3, cy + 4, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColor(cr, Hex(0xB07A5A));
    cairo_arc(cr, cx - dir * 3, cy + 4, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void Stranger(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x050505)}, {1, Hex(0x1A1A20)}}, 0, kSide, 3201);
  AddGlow(c, 60, 20, 70, Hex(0xFFE0A0), 0.3);
  cairo_t* cr = c.Cr();
  // A figure in hat and turned-up collar, only a silhouette.
  SetColor(cr, Hex(0x000000));
  cairo_move_to(cr, 10, 120);
  cairo_curve_to(cr, 16, 84, 40, 78, 60, 78);
  cairo_curve_to(cr, 80, 78, 104, 84, 110, 120);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 60, 60);
  cairo_scale(cr, 20, 24);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 60, 40);
  cairo_scale(cr, 34, 6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 42, 20, 36, 20);
  cairo_fill(cr);
  SetColor(cr, Hex(0xFFFFFF), 0.9);
  cairo_arc(cr, 52, 60, 1.5, 0, 2 * M_PI);
  cairo_arc(cr, 68, 60, 1.5, 0, 2 * M_PI);
  cairo_fill(cr);
  SetColor(cr, Hex(0xFFD040));
  TextCentred(cr, "?", 96, 40, 28, true);
}

}  // namespace

void MakeAboutPictures(Outputs& out) {
  for (int f = 0; f < 2; ++f) {
    Canvas c(kSide, kSide);
    Backdrop(c, 3101);
    Commander(c, 0, f == 1);
    out.Gif("misc/atovel" + std::to_string(f) + ".gif", c);
  }
  for (int f = 0; f < 4; ++f) {
    Canvas c(kSide, kSide);
    Backdrop(c, 3101);
    Commander(c, f * M_PI / 2, false);  // front, right profile, back, left profile
    out.Gif("misc/tovel3d" + std::to_string(f) + ".gif", c);
  }
  Canvas s(kSide, kSide);
  Stranger(s);
  out.Gif("misc/stranger.gif", s);
}

}  // namespace bastiron::art
