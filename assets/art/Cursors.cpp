// The game's cursors: an arrow for the pause, crosshairs for play (animated, three looks as the
// campaign goes on), and the main window's own pointer. Crosshairs have their hot spot at the
// centre, where the shot goes.
#include "assets/art/Art.h"
#include "assets/art/CursorWriter.h"

namespace bastiron::art {

namespace {

constexpr int kSize = 32;
constexpr double kCentre = 15.5;  // the hot spot is pixel (15, 15)

Canvas Arrow(Rgb fill, Rgb edge) {
  Canvas c(kSize, kSize);
  c.Clear();
  cairo_t* cr = c.Cr();
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 0.5, 21);
  cairo_line_to(cr, 5.5, 16.5);
  cairo_line_to(cr, 9.5, 25);
  cairo_line_to(cr, 13, 23.5);
  cairo_line_to(cr, 9, 15.5);
  cairo_line_to(cr, 15.5, 15.5);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 12, 24);
  cairo_pattern_add_color_stop_rgb(g, 0, Mix(fill, Hex(0xFFFFFF), 0.5).r, Mix(fill, Hex(0xFFFFFF), 0.5).g,
                                   Mix(fill, Hex(0xFFFFFF), 0.5).b);
  cairo_pattern_add_color_stop_rgb(g, 1, fill.r, fill.g, fill.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, edge);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
  return c;
}

// A crosshair: a ring with gaps, four ticks, a centre dot. `phase` turns the brackets, `pulse`
// breathes the ring. Outlined, the strokes are bolder and stand on a solid black edge, so the
// cursor reads over an explosion and on the brightest sky.
Canvas Crosshair(Rgb colour, double phase, double pulse, int brackets, bool outlined) {
  Canvas c(kSize, kSize);
  c.Clear();
  cairo_t* cr = c.Cr();
  for (int pass = 0; pass < 2; ++pass) {
    SetColor(cr, pass ? colour : Hex(0x000000), pass ? 1.0 : (outlined ? 1.0 : 0.7));
    cairo_set_line_width(cr, outlined ? (pass ? 2.0 : 4.4) : (pass ? 1.4 : 3.2));
    cairo_set_line_cap(cr, outlined ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    const double r = 9 + pulse;
    for (int i = 0; i < brackets; ++i) {
      const double a = phase + i * 2 * M_PI / brackets;
      cairo_new_sub_path(cr);
      cairo_arc(cr, kCentre, kCentre, r, a + 0.25, a + 2 * M_PI / brackets - 0.25);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 2;
      cairo_move_to(cr, kCentre + std::cos(a) * 4, kCentre + std::sin(a) * 4);
      cairo_line_to(cr, kCentre + std::cos(a) * 14.5, kCentre + std::sin(a) * 14.5);
    }
    cairo_stroke(cr);
  }
  if (outlined) {
    SetColor(cr, Hex(0x000000));
    cairo_rectangle(cr, 14, 14, 3, 3);
    cairo_fill(cr);
  }
  SetColor(cr, Hex(0xFFFFFF));
  cairo_rectangle(cr, 15, 15, 1, 1);
  cairo_fill(cr);
  return c;
}

std::vector<std::uint8_t> AnimatedCrosshair(Rgb colour, int brackets, int frames, int jiffies, bool outlined) {
  std::vector<Canvas> pictures;
  for (int f = 0; f < frames; ++f)
    pictures.push_back(
        Crosshair(colour, f * 2 * M_PI / brackets / frames, 1.2 * std::sin(f * 2 * M_PI / frames), brackets, outlined));
  std::vector<CursorPicture> cursors;
  std::vector<int> sequence, rates;
  for (int f = 0; f < frames; ++f) {
    cursors.push_back({&pictures[f], 15, 15});
    sequence.push_back(f);
    rates.push_back(jiffies);
  }
  return EncodeAni(cursors, sequence, rates);
}

}  // namespace

void MakeCursors(Outputs& out) {
  Canvas arrow = Arrow(Hex(0x50C060), Hex(0x0A140A));
  out.DataBytes("graphics/cursor/default.cur", EncodeCur({&arrow, 0, 0}));
  for (bool outlined : {false, true}) {
    const std::string folder = outlined ? "graphics/cursor/outlined/" : "graphics/cursor/";
    out.DataBytes(folder + "normal.ani", AnimatedCrosshair(Hex(0x60FF70), 4, 6, 8, outlined));
    out.DataBytes(folder + "attack.ani", AnimatedCrosshair(Hex(0xFF5030), 3, 6, 6, outlined));
    out.DataBytes(folder + "attack2.ani", AnimatedCrosshair(Hex(0x50E0FF), 6, 8, 5, outlined));
  }
  Canvas pointer = Arrow(Hex(0xB8C4D4), Hex(0x10141C));
  out.BuiltinBytes("MainPointer.cur", EncodeCur({&pointer, 0, 0}));
}

}  // namespace bastiron::art
