// The player's missile in its nine angle cells, the tumbling bomb and the aim marker.
#include <array>

#include "assets/art/Art.h"
#include "core/FriendlyColours.h"

namespace bastiron::art {

namespace {

// Cell widths, heights and left edges within each half of the missile sheet, from nearly vertical
// to nearly flat.
constexpr std::array<int, 9> kCellW = {13, 16, 28, 38, 47, 59, 65, 71, 73};
constexpr std::array<int, 9> kCellH = {75, 73, 70, 65, 58, 49, 40, 29, 17};
constexpr std::array<int, 9> kCellX = {0, 13, 29, 57, 95, 142, 201, 266, 337};
constexpr int kHalf = 410;

// Draws a missile flying from (tailX, tailY) to its tip at (tipX, tipY), with its exhaust flame
// and a smoke trail that thins out towards the tail end.
void DrawFlyingMissile(cairo_t* cr, double tipX, double tipY, double tailX, double tailY) {
  const double dx = tipX - tailX, dy = tipY - tailY;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double angle = std::atan2(dx, -dy);  // 0 = pointing up
  cairo_save(cr);
  cairo_translate(cr, tipX, tipY);
  cairo_rotate(cr, angle);
  // Now the missile points up (-y) with its tip at the origin; the trail runs to +y.
  const double body = std::min(17.0, len * 0.42);
  // Smoke trail.
  cairo_pattern_t* smoke = cairo_pattern_create_linear(0, body, 0, len);
  cairo_pattern_add_color_stop_rgba(smoke, 0, 0.95, 0.9, 0.8, 0.85);
  cairo_pattern_add_color_stop_rgba(smoke, 0.35, 0.7, 0.7, 0.72, 0.55);
  cairo_pattern_add_color_stop_rgba(smoke, 1, 0.5, 0.5, 0.55, 0.0);
  cairo_set_source(cr, smoke);
  cairo_move_to(cr, -1.2, body);
  cairo_line_to(cr, 1.2, body);
  cairo_line_to(cr, 2.6, len);
  cairo_line_to(cr, -2.6, len);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(smoke);
  // Exhaust flame: white-hot at the nozzle, yellow, orange.
  cairo_pattern_t* flame = cairo_pattern_create_linear(0, body, 0, body + 9);
  cairo_pattern_add_color_stop_rgba(flame, 0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(flame, 0.4, 1, 0.85, 0.3, 1);
  cairo_pattern_add_color_stop_rgba(flame, 1, 1, 0.4, 0.05, 0.0);
  cairo_set_source(cr, flame);
  cairo_move_to(cr, -1.8, body - 0.5);
  cairo_curve_to(cr, -2.2, body + 4, -0.6, body + 7, 0, body + 9);
  cairo_curve_to(cr, 0.6, body + 7, 2.2, body + 4, 1.8, body - 0.5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);

  cairo_save(cr);
  cairo_translate(cr, tipX, tipY);
  cairo_rotate(cr, angle);
  DrawMissileBody(cr, body, 3.6, Hex(0xE8E8EC), Hex(0xC03020));
  cairo_restore(cr);
}

}  // namespace

void DrawMissileBody(cairo_t* cr, double length, double width, Rgb body, Rgb fins) {
  const double hw = width / 2;
  const double nose = length * 0.22;
  // Fins at the tail.
  SetColor(cr, fins);
  cairo_move_to(cr, -hw, length * 0.68);
  cairo_line_to(cr, -hw - width * 0.75, length);
  cairo_line_to(cr, -hw, length);
  cairo_close_path(cr);
  cairo_move_to(cr, hw, length * 0.68);
  cairo_line_to(cr, hw + width * 0.75, length);
  cairo_line_to(cr, hw, length);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Body with a light from the left.
  cairo_pattern_t* g = cairo_pattern_create_linear(-hw, 0, hw, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, body.r, body.g, body.b);
  cairo_pattern_add_color_stop_rgb(g, 1, body.r * 0.55, body.g * 0.55, body.b * 0.6);
  cairo_set_source(cr, g);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, hw * 0.9, nose * 0.4, hw, nose * 0.8, hw, nose);
  cairo_line_to(cr, hw, length);
  cairo_line_to(cr, -hw, length);
  cairo_line_to(cr, -hw, nose);
  cairo_curve_to(cr, -hw, nose * 0.8, -hw * 0.9, nose * 0.4, 0, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Warhead band.
  SetColor(cr, fins);
  cairo_rectangle(cr, -hw, nose + 0.5, width, std::max(1.0, length * 0.08));
  cairo_fill(cr);
}

namespace {

void MakeMissileSheet(Outputs& out) {
  Canvas sheet(820, 150);
  sheet.Fill({0, 0, 0});
  for (int half = 0; half < 2; ++half) {
    for (int k = 0; k < 9; ++k) {
      const int w = kCellW[k], h = kCellH[k];
      Canvas cell(w, h);
      cell.Clear();
      double tipX, tailX;
      if (half == 0 && k == 0) {
        tipX = tailX = w / 2.0;  // straight up: tip at the top centre
      } else if (half == 0) {
        tipX = 0.6;  // flying up and to the left: tip at the top-left corner
        tailX = w - 0.6;
      } else {
        tipX = w - 0.6;  // flying up and to the right: tip at the top-right corner
        tailX = 0.6;
      }
      DrawFlyingMissile(cell.Cr(), tipX, 0.3, tailX, h);
      const int x = half * kHalf + kCellX[k];
      StampSprite(sheet, cell, x, 0, x, h, MaskMode::Dithered);
    }
  }
  out.Builtin("Sprite0", sheet);
}

// The crazy bomb: a round mine whose outline never changes (all frames share one mask), tumbling
// as its fins, band and burning fuse turn around it.
void MakeBombSheet(Outputs& out) {
  Canvas sheet(200, 20);
  sheet.Fill({0, 0, 0});
  const double cx = 10, cy = 10, r = 7.5;
  for (int f = 0; f < 9; ++f) {
    Canvas cell(20, 20);
    cell.Clear();
    cairo_t* cr = cell.Cr();
    const double a = f * 2 * M_PI / 9;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    // Body: dark steel sphere lit from the upper left.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 3, cy - 3, 0.5, cx, cy, r + 1);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.75, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.32, 0.32, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.12, 0.12);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A yellow-black hazard band that turns with the bomb.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    for (int s = -4; s < 4; ++s) {
      SetColor(cr, s % 2 ? Hex(0xE8C020) : Hex(0x202020), 0.9);
      cairo_rectangle(cr, s * 2.2, -1.6, 2.2, 3.2);
      cairo_fill(cr);
    }
    // Tail fins across the band's end.
    SetColor(cr, Hex(0x8A1A10));
    cairo_rectangle(cr, r - 3.2, -3.5, 2.2, 7);
    cairo_fill(cr);
    cairo_restore(cr);
    // The burning fuse, opposite the fins.
    const double fx = cx - std::cos(a) * (r - 2.2), fy = cy - std::sin(a) * (r - 2.2);
    Glow(cr, fx, fy, 3.2, Hex(0xFFB030), 1.0);
    SetColor(cr, Hex(0xFFFFE0));
    cairo_arc(cr, fx, fy, 1.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_reset_clip(cr);
    // Every pixel of the disc is painted in every frame, so the shared mask fits them all.
    cell.Flush();
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool in = (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r;
        int rr, gg, bb, aa;
        cell.Get(x, y, rr, gg, bb, aa);
        if (in) {
          sheet.Set(20 * (f + 1) + x, y, std::max(rr, 8), std::max(gg, 8), std::max(bb, 8));
          sheet.Set(x, y, 0, 0, 0);
        } else {
          sheet.Set(20 * (f + 1) + x, y, 0, 0, 0);
          if (f == 0) sheet.Set(x, y, 255, 255, 255);
        }
      }
    sheet.MarkDirty();
  }
  out.Builtin("Sprite2", sheet);
}

// The aim marker: a reticle centred on pixel (15, 15), dark-edged so it reads on any sky, in
// `ring` on `edge`, stamped into the sheet's cell at `x` (its mask below it).
void StampTarget(Canvas& sheet, int x, Rgb ring, Rgb edge) {
  Canvas cell(32, 32);
  cell.Clear();
  cairo_t* cr = cell.Cr();
  const double c = 15.5;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      SetColor(cr, edge);
      cairo_set_line_width(cr, 3.6);
    } else {
      SetColor(cr, ring);
      cairo_set_line_width(cr, 1.6);
    }
    cairo_arc(cr, c, c, 8.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 2;
      cairo_move_to(cr, c + std::cos(a) * 5, c + std::sin(a) * 5);
      cairo_line_to(cr, c + std::cos(a) * 13.5, c + std::sin(a) * 13.5);
    }
    cairo_stroke(cr);
  }
  SetColor(cr, Hex(0xFFF0A0));
  cairo_rectangle(cr, 15, 15, 1, 1);
  cairo_fill(cr);
  StampSprite(sheet, cell, x, 0, x, 32, MaskMode::Solid);
}

void MakeTarget(Outputs& out) {
  Canvas sheet(32, 64);
  sheet.Fill({0, 0, 0});
  StampTarget(sheet, 0, Hex(0xFF5030), Hex(0x200000));
  out.Builtin("Target", sheet);
  // Colour-blind friendly: one marker a cell in the colours the field chooses from, each on a
  // neutral dark edge.
  Canvas friendly(32 * static_cast<int>(friendly::kMarkers.size()), 64);
  friendly.Fill({0, 0, 0});
  for (std::size_t i = 0; i < friendly::kMarkers.size(); ++i)
    StampTarget(friendly, 32 * static_cast<int>(i), Hex(friendly::kMarkers[i]), Hex(0x101018));
  out.Builtin("TargetFriendly", friendly);
}

}  // namespace

void MakeMissileSprites(Outputs& out) {
  MakeMissileSheet(out);
  MakeBombSheet(out);
  MakeTarget(out);
}

}  // namespace bastiron::art
