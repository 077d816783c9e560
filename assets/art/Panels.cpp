// The main window's pictures (banner, strips, status bar, briefing map, tally console), the status
// panel that closes over the field, the splash window and the application icon.
#include <string>

#include "assets/art/Art.h"
#include "assets/art/SceneKit.h"

namespace bastiron::art {

namespace {

// Brushed steel: horizontal streaks of noise over a base colour.
void Steel(Canvas& c, int x0, int y0, int w, int h, Rgb base, std::uint32_t seed, double contrast = 0.18) {
  // The pixels are written directly, so drawing cairo still has pending must land first, and
  // MarkDirty afterwards tells cairo that the surface changed behind its back.
  c.Flush();
  // The loops stop at the canvas's right and bottom edges, but nothing guards the other side, so
  // x0 and y0 must not be negative.
  for (int y = y0; y < y0 + h && y < c.Height(); ++y)
    for (int x = x0; x < x0 + w && x < c.Width(); ++x) {
      // The noise moves slowly along x and fast along y: one unit of it spans 100 pixels across
      // but less than two down, which draws it out into horizontal streaks.
      const double n = Fbm(x * 0.01, y * 0.6, seed, 3) - 0.5;
      const double grain = Noise2(x * 0.7, y * 1.3, seed + 1) - 0.5;
      // Noise of exactly 0.5 leaves the base colour alone. At the default contrast of 0.18, n =
      // 0.5 brightens by 18 percent, while grain = 0.5 adds only 4.5 percent, so the streaks
      // dominate.
      const double k = 1 + n * contrast * 2 + grain * contrast * 0.5;
      const Rgb v = Scale(base, k);
      // Since k can exceed 1, a bright base could pass full intensity; without the clamp, such a
      // channel would spill into the bits of its neighbour. The top byte makes the pixel opaque.
      c.Row(y)[x] = 0xFF000000u | (static_cast<std::uint32_t>(Clamp01(v.r) * 255) << 16) |
                    (static_cast<std::uint32_t>(Clamp01(v.g) * 255) << 8) |
                    static_cast<std::uint32_t>(Clamp01(v.b) * 255);
    }
  c.MarkDirty();
}

// A bevelled plate edge: light on top and left, dark on bottom and right.
void Bevel(cairo_t* cr, double x, double y, double w, double h, double depth, bool raised = true) {
  const double a = 0.35;
  cairo_set_line_width(cr, depth);
  SetColor(cr, raised ? Hex(0xFFFFFF) : Hex(0x000000), a);
  // A stroke is centred on its path, so moving the path in by half the depth keeps the whole edge
  // inside the rectangle: at x = 0 and depth 2 it covers pixels 0 and 1.
  cairo_move_to(cr, x + depth / 2, y + h);
  cairo_line_to(cr, x + depth / 2, y + depth / 2);
  cairo_line_to(cr, x + w, y + depth / 2);
  cairo_stroke(cr);
  // With raised set to false the two colours trade places, which makes the same outline look
  // sunken. Callers use that for screens and wells.
  SetColor(cr, raised ? Hex(0x000000) : Hex(0xFFFFFF), a);
  cairo_move_to(cr, x + w - depth / 2, y);
  cairo_line_to(cr, x + w - depth / 2, y + h - depth / 2);
  cairo_line_to(cr, x, y + h - depth / 2);
  cairo_stroke(cr);
}

// The highlight comes from moving the gradient's inner circle up and to the left by 0.4 of the
// radius. That small circle has to stay inside the outer one, which holds for the radii used here,
// from 1.8 up.
void Rivet(cairo_t* cr, double x, double y, double r = 1.8) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, 0.2, x, y, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.85, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.2, 0.22);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to its source pattern, so the one taken at creation can be
  // dropped here.
  cairo_pattern_destroy(g);
}

// Paints the whole rectangle yellow, then lays dark slanted bars over it in a single fill. Both
// layers use alpha, so below 1 the dark bars let some yellow and some of the background through.
// The clip trims the bars that overhang the ends, and the final restore lifts it again.
void HazardStripes(cairo_t* cr, double x, double y, double w, double h, double alpha = 1.0) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColor(cr, Hex(0xD8A818), alpha);
  cairo_paint(cr);
  SetColor(cr, Hex(0x141414), alpha);
  const double sw = 7;  // stripe width, slanted at 45 degrees
  // Each bar leans right by h on its way up, so the first one starts h to the left of the
  // rectangle for its top to meet the upper left corner. For x = 0 and h = 8 it starts at -8 and
  // reaches x = 0 at the top. The step of two widths leaves a yellow gap as wide as a bar.
  for (double s = x - h; s < x + w; s += 2 * sw) {
    cairo_move_to(cr, s, y + h);
    cairo_line_to(cr, s + h, y);
    cairo_line_to(cr, s + h + sw, y);
    cairo_line_to(cr, s + sw, y + h);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// The radius r is a scale and not the drawn size: the halo gets 2.4 times r and the bright core
// 0.7 times. The default of 2.5 gives a halo of 6 and a core of 1.75.
void Lamp(cairo_t* cr, double x, double y, Rgb c, double r = 2.5) {
  Glow(cr, x, y, r * 2.4, c, 0.6);
  SetColor(cr, Mix(c, Hex(0xFFFFFF), 0.5));
  cairo_arc(cr, x, y, r * 0.7, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The game's title, metal letters with a glow.
void Title(cairo_t* cr, const char* text, double cx, double baseline, double size) {
  const char* face = "DejaVu Sans Condensed";
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The glow is six faint strokes, from 13.2 pixels wide down to 2.2. They overlap more the nearer
  // they lie to the letter outlines, so the opacity builds up there to about 0.26 and fades
  // outwards.
  for (int i = 6; i >= 1; --i) {
    SetColor(cr, Hex(0xFF6020), 0.05);
    cairo_set_line_width(cr, i * 2.2);
    const double w = TextWidth(cr, text, size, true, face);
    // Stroking empties the path, so each pass sets the start point and the letters anew.
    // cairo_text_path uses the context's current font and Title selects none itself, so it relies
    // on the TextWidth call before it.
    cairo_move_to(cr, cx - w / 2, baseline);
    cairo_text_path(cr, text);
    cairo_stroke(cr);
  }
  const double w = TextWidth(cr, text, size, true, face);
  cairo_move_to(cr, cx - w / 2, baseline);
  cairo_text_path(cr, text);
  // The gradient runs over the upper three quarters of the text size, down to the baseline. The
  // quick drop between stops 0.45 and 0.5 makes a horizon line as on polished metal: with size 52
  // and baseline 56 it falls between about y 34.5 and 36.5.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.98, 0.9);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.75, 0.78, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.35, 0.38, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.65, 0.68, 0.75);
  cairo_set_source(cr, g);
  // Keeps the letter path for the dark outline stroked below; a plain fill would discard it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColor(cr, Hex(0x201008));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Paints from back to front: sky and stars, radar scopes, trails with their glows, then the title
// over them and the metal lip last.
void MakeBanner(Outputs& out) {
  Canvas c(1024, 80);
  SkyGradient(c, {{0, Hex(0x02030A)}, {1, Hex(0x141C30)}}, 0, 80, 3001);
  Stars(c, 3002, 120, 70, 0.8);
  cairo_t* cr = c.Cr();
  // Radar sweeps at both ends.
  for (int side = 0; side < 2; ++side) {
    // The two centres mirror each other about the middle of the 1024 pixel width, 64 from either
    // end.
    const double x = side ? 960 : 64, y = 40;
    SetColor(cr, Hex(0x30FF60), 0.25);
    cairo_set_line_width(cr, 1);
    // Each ring is stroked before the next begins. Otherwise cairo would join the end of one arc
    // to the start of the next with a straight line.
    for (int r = 10; r <= 30; r += 10) cairo_arc(cr, x, y, r, 0, 2 * M_PI), cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    // Starting from the centre turns the arc into a wedge. With y pointing down, 5.0 to 5.7
    // radians looks up and to the right and 3.6 to 4.3 up and to the left, so both sweeps lean
    // towards the title.
    cairo_arc(cr, x, y, 30, side ? 3.6 : 5.0, side ? 4.3 : 5.7);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x40FF70), 0.25);
    cairo_fill(cr);
    Lamp(cr, x + (side ? -12 : 14), y - 9, Hex(0xFF4030), 1.6);
  }
  // Missile trails climbing behind the title.
  TrailLine(cr, 180, 80, 260, 6, Hex(0xFFFFFF), 1.0);
  TrailLine(cr, 840, 80, 770, 10, Hex(0xFFFFFF), 1.0);
  // The glows are centred on the upper ends of the two trails, (260, 6) and (770, 10), so a trail
  // and its glow must be moved together.
  AddGlow(c, 260, 6, 30, Hex(0xFFA040), 0.4);
  AddGlow(c, 770, 10, 30, Hex(0xFFA040), 0.4);
  Title(cr, "BASTIRON", 512, 56, 52);
  // Metal lip along the bottom edge.
  SetColor(cr, Hex(0x3A3E46));
  // The dark band takes the last three rows, and the lighter one then covers the first of them as
  // a highlight, so the order matters.
  cairo_rectangle(cr, 0, 77, 1024, 3);
  cairo_fill(cr);
  SetColor(cr, Hex(0x8A909A));
  cairo_rectangle(cr, 0, 77, 1024, 1);
  cairo_fill(cr);
  out.Builtin("GifTop", c);
}

// The thin strip over the banner's lower edge with its row of lights, every sixth a warning;
// colour-blind friendly, the warnings vermillion and the others sky blue, and the warnings
// taller, so that they differ in shape and brightness too.
Canvas Slider(bool friendly) {
  Canvas c(410, 13);
  Steel(c, 0, 0, 410, 13, Hex(0x4A505A), 3011);
  cairo_t* cr = c.Cr();
  Bevel(cr, 0, 0, 410, 13, 1.5);
  SetColor(cr, Hex(0x101216));
  RoundedRect(cr, 30, 4, 350, 5, 2.5);
  cairo_fill(cr);
  for (int i = 0; i < 24; ++i) {
    const double x = 40 + i * 14;
    const bool warning = i % 6 == 0;
    if (friendly) {
      SetColor(cr, warning ? Hex(0xE0601A) : Hex(0x56B4E9), 0.95);
      if (warning)
        cairo_rectangle(cr, x, 3, 6, 7);
      else
        cairo_rectangle(cr, x + 1, 5.5, 4, 2);
    } else {
      SetColor(cr, warning ? Hex(0xFF5030) : Hex(0x30C050), 0.9);
      cairo_rectangle(cr, x, 5, 6, 3);
    }
    cairo_fill(cr);
  }
  Rivet(cr, 10, 6.5, 2.2);
  Rivet(cr, 400, 6.5, 2.2);
  return c;
}

void MakeSlider(Outputs& out) {
  out.Builtin("PicSlider", Slider(false));
  out.Builtin("PicSliderFriendly", Slider(true));
}

// Colour-blind friendly lamps: colours that stay apart for a player who tells red from green
// poorly (vermillion, yellow, sky blue), each with a shape of its own as well.
enum class LampKind { Danger, Caution, Safe };
Rgb FriendlyColour(LampKind k) {
  return k == LampKind::Danger ? Hex(0xE0601A) : (k == LampKind::Caution ? Hex(0xF0E442) : Hex(0x56B4E9));
}
// A lamp of a kind as a shape centred on (x, y) within a box of w x h: a triangle for danger,
// a diamond for caution, a round light for safe.
void ShapedLamp(cairo_t* cr, double x, double y, double w, double h, LampKind k) {
  SetColor(cr, FriendlyColour(k), 0.95);
  if (k == LampKind::Danger) {
    cairo_move_to(cr, x, y - h / 2);
    cairo_line_to(cr, x + w / 2, y + h / 2);
    cairo_line_to(cr, x - w / 2, y + h / 2);
  } else if (k == LampKind::Caution) {
    cairo_move_to(cr, x, y - h / 2);
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x, y + h / 2);
    cairo_line_to(cr, x - w / 2, y);
  } else {
    cairo_arc(cr, x, y, std::min(w, h) / 2, 0, 2 * M_PI);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A vertical side strip beside the play field.
Canvas SideStrip(int w, std::uint32_t seed, bool left, bool friendly) {
  Canvas c(w, 615);
  Steel(c, 0, 0, w, 615, Hex(0x3C424C), seed, 0.14);
  cairo_t* cr = c.Cr();
  Bevel(cr, 0, 0, w, 615, 2);
  // A groove with a column of indicator lights.
  const double gx = left ? w * 0.45 : w * 0.5;
  SetColor(cr, Hex(0x0C0E12));
  RoundedRect(cr, gx - 4, 40, 8, 440, 4);
  cairo_fill(cr);
  for (int i = 0; i < 20; ++i) {
    const double y = 52 + i * 21.5;
    if (friendly) {
      ShapedLamp(cr, gx, y + 4.5, 7, 9, i < 4 ? LampKind::Danger : (i < 9 ? LampKind::Caution : LampKind::Safe));
      continue;
    }
    const Rgb col = i < 4 ? Hex(0xFF4030) : (i < 9 ? Hex(0xFFB030) : Hex(0x30D060));
    SetColor(cr, col, 0.85);
    cairo_rectangle(cr, gx - 2.5, y, 5, 9);
    cairo_fill(cr);
  }
  HazardStripes(cr, 2, 500, w - 4, 60);
  SetColor(cr, Hex(0x000000), 0.5);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 2.5, 500.5, w - 5, 59);
  cairo_stroke(cr);
  for (int y : {12, 30, 585, 603}) Rivet(cr, w / 2.0, y, 2.2);
  return c;
}

void MakeSideStrips(Outputs& out) {
  out.Builtin("ImLslider", SideStrip(25, 3021, true, false));
  out.Builtin("ImRslider", SideStrip(35, 3022, false, false));
  out.Builtin("ImLsliderFriendly", SideStrip(25, 3021, true, true));
  out.Builtin("ImRsliderFriendly", SideStrip(35, 3022, false, true));
}

// The status bar's background. Labels and icons stand on it (score, callsign, level, the three
// launchers' missile displays, reserve cities); its top 104 rows show during play.
Canvas StatusBar(bool friendly) {
  Canvas c(1000, 150);
  Steel(c, 0, 0, 1000, 150, Hex(0x2A2E36), 3031, 0.12);
  cairo_t* cr = c.Cr();
  Bevel(cr, 0, 0, 1000, 150, 2);
  // Launcher bays: dark wells behind each launcher's weapon picture and missile icons.
  for (int bay : {4, 412, 804}) {
    SetColor(cr, Hex(0x0C0E12));
    RoundedRect(cr, bay, 4, 134, 54, 4);
    cairo_fill(cr);
    Bevel(cr, bay, 4, 134, 54, 1.5, false);
    SetColor(cr, Hex(0x30A040), 0.5);
    cairo_set_line_width(cr, 1);
    RoundedRect(cr, bay + 2.5, 6.5, 129, 49, 3);
    cairo_stroke(cr);
  }
  // Read-out strips for the texts.
  auto strip = [&](double x, double y, double w, double h) {
    SetColor(cr, Hex(0x101216), 0.85);
    RoundedRect(cr, x, y, w, h, 3);
    cairo_fill(cr);
    Bevel(cr, x, y, w, h, 1, false);
  };
  strip(262, 6, 136, 28);   // frames per second
  strip(560, 6, 236, 28);   // score
  strip(4, 54, 722, 27);    // callsign and message line
  strip(4, 82, 722, 26);    // difficulty, level, pause hint
  strip(730, 58, 266, 42);  // reserve cities
  for (int x = 150; x < 400; x += 50) {
    if (friendly)
      ShapedLamp(cr, x, 48, 5, 5, x == 300 ? LampKind::Danger : LampKind::Safe);
    else
      Lamp(cr, x, 48, x == 300 ? Hex(0xFF5030) : Hex(0x30C050), 1.8);
  }
  for (int x = 560; x < 800; x += 48) {
    if (friendly)
      ShapedLamp(cr, x, 48, 5, 5, LampKind::Safe);
    else
      Lamp(cr, x, 48, Hex(0x30C050), 1.8);
  }
  HazardStripes(cr, 0, 142, 1000, 8, 0.8);
  return c;
}

void MakeStatusBar(Outputs& out) {
  out.Builtin("ImBackB", StatusBar(false));
  out.Builtin("ImBackBFriendly", StatusBar(true));
}

// The briefing panel's own picture before the first mission picture: a tactical map.
void MakeBriefingMap(Outputs& out) {
  Canvas c(640, 400);
  c.Fill(Hex(0x000080));
  c.Flush();
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) {
      // One noise value per pixel acts as terrain height, and everything above 0.55 is land. The
      // fixed seed gives the same continents on each run.
      const double n = Fbm(x / 110.0, y / 90.0, 3041, 6);
      const bool land = n > 0.55;
      // The band straddles the land threshold, from 0.542 to 0.558, so the coast line takes a
      // little from both sides. It is wide where the terrain is flat and thin where it is steep.
      const double coast = std::abs(n - 0.55) < 0.008;
      // On land the blend factor rises from 0 at the coast to 1 at a noise of 0.8. At sea the
      // noise itself is the factor.
      Rgb col = land ? Mix(Hex(0x103A40), Hex(0x1C6050), (n - 0.55) * 4) : Mix(Hex(0x000060), Hex(0x00108A), n);
      if (coast) col = Hex(0x40E0A0);
      c.Row(y)[x] = 0xFF000000u | (static_cast<std::uint32_t>(Clamp01(col.r) * 255) << 16) |
                    (static_cast<std::uint32_t>(Clamp01(col.g) * 255) << 8) |
                    static_cast<std::uint32_t>(Clamp01(col.b) * 255);
    }
  c.MarkDirty();
  cairo_t* cr = c.Cr();
  SetColor(cr, Hex(0x4080FF), 0.35);
  cairo_set_line_width(cr, 1);
  for (int x = 0; x <= 640; x += 40) cairo_move_to(cr, x + 0.5, 0), cairo_line_to(cr, x + 0.5, 400);
  for (int y = 0; y <= 400; y += 40) cairo_move_to(cr, 0, y + 0.5), cairo_line_to(cr, 640, y + 0.5);
  // The whole grid is stroked as one path, so the translucent lines don't become brighter where
  // they cross.
  cairo_stroke(cr);
  // Radar sweep over the defended sector.
  const double rx = 430, ry = 240;
  for (int r = 40; r <= 160; r += 40) {
    SetColor(cr, Hex(0x30FF60), 0.4);
    cairo_arc(cr, rx, ry, r, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_pattern_t* sweep = cairo_pattern_create_radial(rx, ry, 0, rx, ry, 160);
  cairo_pattern_add_color_stop_rgba(sweep, 0, 0.3, 1, 0.4, 0.4);
  cairo_pattern_add_color_stop_rgba(sweep, 1, 0.3, 1, 0.4, 0.05);
  cairo_set_source(cr, sweep);
  // The wedge runs from the centre to the rim of the outermost ring, pointing up and to the right,
  // and its colour fades from 0.4 opacity to 0.05 on the way.
  cairo_move_to(cr, rx, ry);
  cairo_arc(cr, rx, ry, 160, -1.2, -0.6);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(sweep);
  // Defended cities and incoming tracks.
  Rng rng(3042);
  // Cities and tracks draw from one seeded generator in turn, so a change in the number of cities,
  // or in the draws for each, also moves the tracks.
  for (int i = 0; i < 8; ++i) {
    const double x = rx + rng.Range(-120, 120), y = ry + rng.Range(-90, 90);
    SetColor(cr, Hex(0x60FF80));
    cairo_rectangle(cr, x - 2.5, y - 2.5, 5, 5);
    cairo_fill(cr);
  }
  for (int i = 0; i < 5; ++i) {
    const double x0 = rng.Range(0, 640), x1 = rx + rng.Range(-100, 100), y1 = ry + rng.Range(-60, 60);
    SetColor(cr, Hex(0xFF4040), 0.8);
    const double dash[] = {5, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    // A dash pattern stays set on the context, so it is cleared here to keep the heading plate's
    // frame solid.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  // The heading on a dark plate so that it reads over the grid and the coast lines. The game's
  // name is on the banner and the status panel already.
  SetColor(cr, Hex(0x000820), 0.8);
  cairo_rectangle(cr, 8, 6, 300, 44);
  cairo_fill(cr);
  SetColor(cr, Hex(0x30FF60), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 8.5, 6.5, 299, 43);
  cairo_stroke(cr);
  SetColor(cr, Hex(0x80FF90));
  Text(cr, "PLANETARY DEFENCE NETWORK", 16, 24, 14, true, "DejaVu Sans Mono");
  SetColor(cr, Hex(0xC0FFC8));
  Text(cr, "SECTOR 7  //  ALL SITES ONLINE", 16, 42, 12, true, "DejaVu Sans Mono");
  out.Builtin("PicRemainCM", c);
}

// The tally console: dials, switches and lights, with a dark read-out field in its lower left
// where the four counters stand (x 40 to 185, y 200 to 233).
void MakeTallyConsole(Outputs& out) {
  Canvas c(360, 253);
  Steel(c, 0, 0, 360, 253, Hex(0x4A4E56), 3051, 0.15);
  cairo_t* cr = c.Cr();
  Bevel(cr, 0, 0, 360, 253, 3);
  for (double x : {8.0, 352.0})
    for (double y : {8.0, 245.0}) Rivet(cr, x, y, 2.5);
  // Oscilloscope.
  SetColor(cr, Hex(0x061008));
  RoundedRect(cr, 18, 18, 150, 90, 8);
  cairo_fill(cr);
  Bevel(cr, 18, 18, 150, 90, 2, false);
  SetColor(cr, Hex(0x30FF60), 0.25);
  cairo_set_line_width(cr, 0.8);
  // The grid lines stop four pixels short of the screen's edge at either end, which leaves room
  // for the bevel.
  for (int x = 33; x < 168; x += 15) cairo_move_to(cr, x, 22), cairo_line_to(cr, x, 104);
  for (int y = 33; y < 108; y += 15) cairo_move_to(cr, 22, y), cairo_line_to(cr, 164, y);
  cairo_stroke(cr);
  SetColor(cr, Hex(0x60FF80));
  cairo_set_line_width(cr, 1.5);
  for (int x = 24; x <= 162; ++x) {
    // A fast sine shaped by a slower cosine swells and shrinks like a beating signal. The middle
    // line at 63 is the centre of the screen, and the swing of at most 20 keeps the trace between
    // y 43 and 83.
    const double y = 63 + 20 * std::sin((x - 24) * 0.12) * std::cos((x - 24) * 0.031);
    x == 24 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
  // Dials.
  for (int i = 0; i < 3; ++i) {
    const double x = 210 + i * 50, y = 50;
    SetColor(cr, Hex(0x18191C));
    cairo_arc(cr, x, y, 19, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColor(cr, Hex(0xE8E0C8));
    // The face is three pixels smaller in radius than the dark disc beneath it, which leaves that
    // disc visible as a rim.
    cairo_arc(cr, x, y, 16, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColor(cr, Hex(0x202020));
    cairo_set_line_width(cr, 1);
    for (int t = 0; t < 9; ++t) {
      // Nine ticks cover 270 degrees, from 135 to 405 as y points down, so the gap in the scale
      // faces the bottom as on a pressure gauge.
      const double a = M_PI * 0.75 + t * M_PI * 1.5 / 8;
      cairo_move_to(cr, x + std::cos(a) * 12, y + std::sin(a) * 12);
      cairo_line_to(cr, x + std::cos(a) * 15, y + std::sin(a) * 15);
    }
    cairo_stroke(cr);
    SetColor(cr, Hex(0xD02020));
    cairo_set_line_width(cr, 1.6);
    // The three needles are 0.9 radians apart, at about 2.83, 3.73 and 4.63, all within the
    // scale's range of 2.36 to 7.07.
    const double a = M_PI * 0.9 + i * 0.9;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * 13, y + std::sin(a) * 13);
    cairo_stroke(cr);
  }
  // Rows of switches and lamps.
  for (int i = 0; i < 8; ++i) {
    const double x = 205 + i * 18;
    SetColor(cr, Hex(0x1A1A1E));
    RoundedRect(cr, x - 4, 100, 8, 16, 2);
    cairo_fill(cr);
    SetColor(cr, Hex(0xC8C8C8));
    // Switches 0, 3 and 6 have their lever low in the slot, the others high.
    cairo_rectangle(cr, x - 1.5, i % 3 ? 102 : 108, 3, 6);
    cairo_fill(cr);
    Lamp(cr, x, 130, i % 4 == 1 ? Hex(0xFF4030) : (i % 4 == 3 ? Hex(0xFFC030) : Hex(0x30E060)), 2.2);
  }
  // Vent grille.
  for (int i = 0; i < 7; ++i) {
    SetColor(cr, Hex(0x16181C));
    RoundedRect(cr, 18, 124 + i * 8, 150, 4, 2);
    cairo_fill(cr);
  }
  // The read-out field for the counters.
  SetColor(cr, Hex(0x020804));
  // The field is about ten pixels larger than the counters' area on the left, top and bottom and
  // 35 on the right, so the digits stay clear of the bevel.
  RoundedRect(cr, 30, 190, 190, 52, 5);
  cairo_fill(cr);
  Bevel(cr, 30, 190, 190, 52, 2, false);
  SetColor(cr, Hex(0x30FF60), 0.07);
  // Faint one pixel rows with a gap between them suggest a screen's scan lines; they are collected
  // into one path and filled together.
  for (int y = 192; y < 240; y += 2) cairo_rectangle(cr, 32, y, 186, 1);
  cairo_fill(cr);
  SetColor(cr, Hex(0x90FF90), 0.8);
  Text(cr, "BONUS", 236, 212, 10, true, "DejaVu Sans Mono");
  Text(cr, "SCORE", 236, 228, 10, true, "DejaVu Sans Mono");
  HazardStripes(cr, 290, 196, 56, 42, 0.9);
  out.Builtin("PicStat", c);
}

void MakeSplash(Outputs& out) {
  Canvas c(289, 258);
  Steel(c, 0, 0, 289, 258, Hex(0x3A3E46), 3061, 0.15);
  cairo_t* cr = c.Cr();
  Bevel(cr, 0, 0, 289, 258, 3);
  // Night sky window.
  Canvas sky(257, 150);
  // The sky gets a canvas of its own because these helpers are given no horizontal offset, and its
  // edges cut off whatever reaches beyond the window.
  SkyGradient(sky, {{0, Hex(0x02040E)}, {1, Hex(0x1E2C52)}}, 0, 150, 3062);
  Stars(sky, 3063, 120, 120, 1.0);
  TrailLine(sky.Cr(), 30, 0, 90, 80, Hex(0xFFFFFF));
  TrailLine(sky.Cr(), 200, 0, 160, 60, Hex(0xFFFFFF));
  AddGlow(sky, 128, 100, 50, Hex(0xFF8030), 0.8);
  AddGlow(sky, 128, 100, 16, Hex(0xFFF0C0), 1.0, 1.2);
  // Places the sky 16 pixels in from the left, top and right: 16 + 257 leaves 16 of the 289.
  // Outside its bounds a surface source is transparent, so the paint leaves the steel around it
  // untouched.
  cairo_set_source_surface(cr, sky.Surface(), 16, 16);
  cairo_paint(cr);
  Bevel(cr, 16, 16, 257, 150, 2, false);
  Title(cr, "BASTIRON", 144.5, 206, 38);
  SetColor(cr, Hex(0x80FF80));
  TextCentred(cr, "LOADING...", 144.5, 228, 12, true, "DejaVu Sans Mono");
  SetColor(cr, Hex(0x0C0E12));
  RoundedRect(cr, 40, 236, 209, 10, 3);
  cairo_fill(cr);
  // The segments end at x 180 while the groove runs on to 249, so the bar in this still picture
  // looks partly filled.
  for (int i = 0; i < 14; ++i) {
    SetColor(cr, Hex(0x30E060), 0.9);
    cairo_rectangle(cr, 43 + i * 10, 238.5, 7, 5);
    cairo_fill(cr);
  }
  for (double x : {8.0, 281.0})
    for (double y : {8.0, 250.0}) Rivet(cr, x, y, 2.2);
  out.Builtin("FrmSplashL", c);
}

void MakeIcon(Outputs& out) {
  Canvas c(256, 256);
  // The area outside the round badge must stay transparent, which is also why this picture goes
  // out through BuiltinRgba.
  c.Clear();
  cairo_t* cr = c.Cr();
  // Round badge: night sky, a missile climbing to a burst.
  cairo_arc(cr, 128, 128, 120, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 248);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.02, 0.03, 0.1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.2, 0.38);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  // The clip keeps the glow and the trail's lower end inside the badge. Its radius of 118 lies
  // beneath the rim, which covers 115 to 125, so the cut edge never shows.
  cairo_arc(cr, 128, 128, 118, 0, 2 * M_PI);
  cairo_clip(cr);
  Glow(cr, 160, 88, 70, Hex(0xFF8020), 0.9);
  Glow(cr, 160, 88, 34, Hex(0xFFF0B0), 1.0);
  SetColor(cr, Hex(0xFFFFFF), 0.8);
  cairo_set_line_width(cr, 5);
  cairo_move_to(cr, 70, 230);
  cairo_line_to(cr, 140, 115);
  cairo_stroke(cr);
  // DrawMissileBody puts the nose at the origin and the tail towards +y, so the nose lands on the
  // trail's upper end. The turn of 0.55 matches the trail's slope, atan(70 / 115), and the body
  // covers the last 60 pixels of the trail.
  cairo_translate(cr, 140, 115);
  cairo_rotate(cr, 0.55);
  DrawMissileBody(cr, 60, 16, Hex(0xF0F0F0), Hex(0xD03020));
  cairo_restore(cr);
  // The rim is drawn after the restore, as the clip would otherwise cut off its outer part.
  SetColor(cr, Hex(0x8A909A));
  cairo_set_line_width(cr, 10);
  cairo_arc(cr, 128, 128, 120, 0, 2 * M_PI);
  cairo_stroke(cr);
  SetColor(cr, Hex(0xD8DCE4));
  cairo_set_line_width(cr, 3);
  cairo_arc(cr, 128, 128, 123, 0, 2 * M_PI);
  cairo_stroke(cr);
  out.BuiltinRgba("Icon", c);
}

// The status panel: a bulkhead of steel that closes over the field between levels. Its top 72
// rows are a bottom bar during play; the briefing panel (640 by 400 at 0, 96) and the tally
// console (360 by 253 at about 661, 168) slide over it. `lost` gives the cold blue look.
Canvas StatusPanel(bool lost) {
  Canvas c(1024, 650);
  const Rgb base = lost ? Hex(0x2C3A52) : Hex(0x46443E);
  const Rgb lamp = lost ? Hex(0xFF4030) : Hex(0x40E060);
  Steel(c, 0, 0, 1024, 650, base, lost ? 3071 : 3072, 0.14);
  cairo_t* cr = c.Cr();
  // Plates.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // Four columns of 256 fill the width, and three rows of 190 from y 80 reach the bottom at
      // 650. Each plate is two pixels smaller than its cell, which leaves a seam between
      // neighbours.
      const double x = col * 256, y = 80 + row * 190;
      Bevel(cr, x + 1, y, 254, 188, 2);
      for (double rx : {x + 10, x + 246})
        for (double ry : {y + 10, y + 178}) Rivet(cr, rx, ry, 2.2);
    }
  // The bottom bar (top 72 rows): hazard lip, a groove and the name plate.
  Steel(c, 0, 0, 1024, 72, Scale(base, 0.8), lost ? 3073 : 3074, 0.12);
  HazardStripes(cr, 0, 0, 1024, 9, 0.95);
  SetColor(cr, Hex(0x000000), 0.6);
  cairo_rectangle(cr, 0, 9, 1024, 2);
  cairo_fill(cr);
  Bevel(cr, 0, 11, 1024, 61, 2);
  SetColor(cr, Hex(0x0C0E12));
  RoundedRect(cr, 362, 24, 300, 34, 6);
  cairo_fill(cr);
  Bevel(cr, 362, 24, 300, 34, 2, false);
  SetColor(cr, lost ? Hex(0x90B8FF) : Hex(0xD8C890));
  TextCentred(cr, "PLANETARY  DEFENCE  COMMAND", 512, 47, 15, true, "DejaVu Sans Condensed");
  for (int i = 0; i < 10; ++i) {
    // The two rows of lamps mirror each other about x 512 and run inwards to 292 and 732, clear of
    // the name plate between 362 and 662.
    Lamp(cr, 40 + i * 28, 41, i % 3 == 0 ? Hex(0xFFB030) : lamp, 2.5);
    Lamp(cr, 984 - i * 28, 41, i % 3 == 0 ? Hex(0xFFB030) : lamp, 2.5);
  }
  SetColor(cr, Hex(0x000000), 0.7);
  cairo_rectangle(cr, 0, 70, 1024, 2);
  cairo_fill(cr);
  // A big radar scope in the lower right, beneath where the tally console parks.
  const double rx = 840, ry = 540;
  // The scope's rim reaches up to about y 443, below the parked console's lower edge at about 421.
  SetColor(cr, Hex(0x040A06));
  cairo_arc(cr, rx, ry, 92, 0, 2 * M_PI);
  cairo_fill(cr);
  SetColor(cr, Hex(0x808890));
  cairo_set_line_width(cr, 5);
  cairo_arc(cr, rx, ry, 94, 0, 2 * M_PI);
  cairo_stroke(cr);
  SetColor(cr, lost ? Hex(0x60A0FF) : Hex(0x30FF60), 0.35);
  cairo_set_line_width(cr, 1);
  for (int r = 22; r <= 88; r += 22) cairo_arc(cr, rx, ry, r, 0, 2 * M_PI), cairo_stroke(cr);
  cairo_move_to(cr, rx - 90, ry);
  cairo_line_to(cr, rx + 90, ry);
  cairo_move_to(cr, rx, ry - 90);
  cairo_line_to(cr, rx, ry + 90);
  cairo_stroke(cr);
  cairo_pattern_t* sweep = cairo_pattern_create_radial(rx, ry, 0, rx, ry, 90);
  // Each look has its own sweep colour, while the lamps turn red in the blue version to stand out
  // from its steel.
  const Rgb s = lost ? Hex(0x60A0FF) : Hex(0x40FF70);
  cairo_pattern_add_color_stop_rgba(sweep, 0, s.r, s.g, s.b, 0.5);
  cairo_pattern_add_color_stop_rgba(sweep, 1, s.r, s.g, s.b, 0.1);
  cairo_set_source(cr, sweep);
  cairo_move_to(cr, rx, ry);
  cairo_arc(cr, rx, ry, 90, -0.9, -0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(sweep);
  // Emblem plate in the lower left, under the briefing panel's slot: the sector this command
  // post defends (the game's name stands on the banner above).
  SetColor(cr, Hex(0x0C0E12), 0.85);
  // The plate starts at y 520, clear of the briefing panel, which ends at 96 + 400 = 496. The
  // title and the line below it are centred on the plate's middle, x 320.
  RoundedRect(cr, 40, 520, 560, 100, 8);
  cairo_fill(cr);
  Bevel(cr, 40, 520, 560, 100, 2, false);
  Title(cr, "SECTOR 7", 320, 590, 56);
  if (lost) {
    SetColor(cr, Hex(0xFF5040), 0.9);
    TextCentred(cr, "DEFENCE  GRID  OFFLINE", 320, 612, 12, true, "DejaVu Sans Mono");
  } else {
    SetColor(cr, Hex(0x60FF70), 0.9);
    TextCentred(cr, "ALL  SYSTEMS  NOMINAL", 320, 612, 12, true, "DejaVu Sans Mono");
  }
  return c;
}

}  // namespace

// Runs the painters one after another. They share no canvas or random state, so their order
// decides only the order in which files are written and recorded. The Make functions write to the
// builtin root; the two status panels go to the data root as JPEGs, with the same layout but
// different colours, steel grain and status line.
void MakePanels(Outputs& out) {
  MakeBanner(out);
  MakeSlider(out);
  MakeSideStrips(out);
  MakeStatusBar(out);
  MakeBriefingMap(out);
  MakeTallyConsole(out);
  MakeSplash(out);
  MakeIcon(out);
  out.Jpeg("graphics/desktop/bottom.jpg", StatusPanel(false), 90);
  out.Jpeg("graphics/desktop/bottomblue.jpg", StatusPanel(true), 90);
}

}  // namespace bastiron::art
