// The 24 cities: small lit skylines on the ground band, as the cities sheet and as single pictures.
#include <string>

#include "assets/art/Art.h"

namespace bastiron::art {

Rgb GroundColor(int fieldY) {
  // The crest of the terrain, lit from the sky, then layers of rock darkening downwards, and
  // the road along the foot of the cities.
  if (fieldY <= 464) return Hex(0x3E363C);
  if (fieldY < 472) return Mix(Hex(0x2E272C), Hex(0x241F24), (fieldY - 465) / 7.0);
  if (fieldY >= 499 && fieldY <= 501) return Hex(0x0C0A0E);
  static const std::uint32_t kStrata[] = {0x241F24, 0x282226, 0x211C22, 0x231E22, 0x1E1A1F, 0x211C23,
                                          0x1B171C, 0x1D191E, 0x181519, 0x1A161B, 0x151216};
  const int layer = (fieldY - 472) / 3;
  const Rgb a = Hex(kStrata[std::min(layer, 10)]), b = Hex(kStrata[std::min(layer + 1, 10)]);
  return Mix(a, b, ((fieldY - 472) % 3) / 3.0);
}

namespace {

struct CityStyle {
  Rgb wall, wallLit;    // building colours, shadow side and lit side
  Rgb window, window2;  // window lights
};

const CityStyle kStyles[] = {
    {Hex(0x30384A), Hex(0x4C5870), Hex(0xFFE080), Hex(0xFFFFFF)},  // blue concrete, warm lights
    {Hex(0x463A34), Hex(0x6A5648), Hex(0xFFC860), Hex(0xFFE8A0)},  // brick
    {Hex(0x22404A), Hex(0x3A6470), Hex(0x90F0FF), Hex(0xFFFFFF)},  // glass towers
    {Hex(0x3A3A3E), Hex(0x5C5C62), Hex(0xFFF0C0), Hex(0xFF9050)},  // grey stone
    {Hex(0x3A2E48), Hex(0x5A4870), Hex(0xFF90E0), Hex(0xFFE080)},  // violet neon
    {Hex(0x2E4230), Hex(0x486848), Hex(0xE0FF90), Hex(0xFFFFFF)},  // green copper
};

void Building(cairo_t* cr, double x, double top, double w, double bottom, const CityStyle& s) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, s.wallLit.r, s.wallLit.g, s.wallLit.b);
  cairo_pattern_add_color_stop_rgb(g, 1, s.wall.r, s.wall.g, s.wall.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, top, w, bottom - top);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Windows(Canvas& c, int x0, int top, int w, int bottom, const CityStyle& s, Rng& rng, double density) {
  for (int y = top + 2; y < bottom - 1; y += 2)
    for (int x = x0 + 1; x < x0 + w - 1; x += 2)
      if (rng.Chance(density)) {
        Rgb col = rng.Chance(0.8) ? s.window : s.window2;
        col = Scale(col, rng.Range(0.7, 1.0));
        c.Set(x, y, static_cast<int>(col.r * 255), static_cast<int>(col.g * 255), static_cast<int>(col.b * 255));
      }
}

}  // namespace

Canvas DrawCity(int index) {
  Canvas c(33, 33);
  cairo_t* cr = c.Cr();
  // The ground band the city stands in (field rows 472 to 504).
  for (int y = 0; y < 33; ++y) {
    SetColor(cr, GroundColor(472 + y));
    cairo_rectangle(cr, 0, y, 33, 1);
    cairo_fill(cr);
  }
  Rng rng(0xC17Cu + static_cast<std::uint64_t>(index) * 7919u);
  const CityStyle& s = kStyles[index % 6];
  const int feature = index % 8;
  const int ground = 31;  // street level
  struct Box {
    int x, w, top;
  };
  std::vector<Box> boxes;
  // A skyline of 4 to 7 buildings, tallest in the middle, lower at the edges.
  int x = 1;
  while (x < 31) {
    int w = rng.Int(3, 7);
    if (x + w > 32) w = 32 - x;
    const double centre = 1.0 - std::abs((x + w / 2.0) - 16.5) / 16.5;
    int height = static_cast<int>(5 + centre * rng.Range(8, 22) + rng.Range(0, 4));
    height = std::min(height, 27);
    boxes.push_back({x, w, ground - height});
    x += w + (rng.Chance(0.3) ? 1 : 0);
  }
  // Special landmarks, different for each city.
  cairo_save(cr);
  switch (feature) {
    case 0: {  // a tall spire
      Box& b = boxes[boxes.size() / 2];
      b.top = 8;
      SetColor(cr, s.wallLit);
      cairo_move_to(cr, b.x + b.w / 2.0, 1);
      cairo_line_to(cr, b.x + b.w / 2.0 + 1, 8);
      cairo_line_to(cr, b.x + b.w / 2.0 - 1, 8);
      cairo_fill(cr);
      break;
    }
    case 2: {  // twin towers
      boxes.push_back({10, 4, 5});
      boxes.push_back({19, 4, 6});
      break;
    }
    case 3: {  // a radio mast with a red beacon
      SetColor(cr, Hex(0x80808A));
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, 24.5, 2);
      cairo_line_to(cr, 24.5, 20);
      cairo_stroke(cr);
      Glow(cr, 24.5, 2.5, 2.5, Hex(0xFF3020), 1);
      break;
    }
    case 4: {  // a stepped pyramid
      SetColor(cr, s.wallLit);
      cairo_move_to(cr, 6, 31);
      cairo_line_to(cr, 16.5, 9);
      cairo_line_to(cr, 27, 31);
      cairo_fill(cr);
      break;
    }
    case 5: {  // factory chimneys with smoke
      SetColor(cr, Hex(0x6A4A40));
      cairo_rectangle(cr, 4, 8, 2, 16);
      cairo_rectangle(cr, 8, 11, 2, 13);
      cairo_fill(cr);
      SetColor(cr, Hex(0x8A8A90), 0.6);
      cairo_arc(cr, 5, 6, 2, 0, 2 * M_PI);
      cairo_arc(cr, 7, 4, 1.6, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    }
    case 7: {  // a water tower on legs
      SetColor(cr, Hex(0x707880));
      cairo_rectangle(cr, 5, 10, 6, 5);
      cairo_fill(cr);
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, 6, 15);
      cairo_line_to(cr, 5, 24);
      cairo_move_to(cr, 10, 15);
      cairo_line_to(cr, 11, 24);
      cairo_stroke(cr);
      break;
    }
  }
  cairo_restore(cr);
  for (const auto& b : boxes) Building(cr, b.x, b.top, b.w, ground, s);
  c.Flush();
  for (const auto& b : boxes) Windows(c, b.x, b.top, b.w, ground, s, rng, 0.55 + 0.1 * (index % 3));
  c.MarkDirty();
  // Landmarks that stand in front of the towers.
  cairo_save(cr);
  switch (feature) {
    case 1: {  // a glowing dome
      SetColor(cr, Mix(s.wallLit, Hex(0xB0C8E0), 0.4));
      cairo_arc(cr, 16.5, 22, 6.5, M_PI, 2 * M_PI);
      cairo_rectangle(cr, 10, 22, 13, 9);
      cairo_fill(cr);
      SetColor(cr, s.window);
      for (int wx = 11; wx < 23; wx += 3) cairo_rectangle(cr, wx, 25, 1, 2);
      cairo_fill(cr);
      break;
    }
    case 6: {  // a stadium bowl with floodlights
      SetColor(cr, s.wallLit);
      cairo_move_to(cr, 7, 31);
      cairo_curve_to(cr, 7, 22, 26, 22, 26, 31);
      cairo_fill(cr);
      Glow(cr, 8, 19, 2.5, Hex(0xFFFFE0), 1);
      Glow(cr, 25, 19, 2.5, Hex(0xFFFFE0), 1);
      break;
    }
  }
  cairo_restore(cr);
  // Street lights along the bottom edge.
  SetColor(cr, Hex(0x141014));
  cairo_rectangle(cr, 0, ground, 33, 2);
  cairo_fill(cr);
  c.Flush();
  for (int sx = 2 + index % 3; sx < 33; sx += 5) c.Set(sx, ground, 255, 200, 110);
  c.MarkDirty();
  return c;
}

void MakeCities(Outputs& out) {
  Canvas sheet(825, 33);
  sheet.Fill({0, 0, 0});  // cell 0: the solid black mask, so cities are drawn opaque
  for (int i = 0; i < 24; ++i) {
    Canvas city = DrawCity(i);
    cairo_set_source_surface(sheet.Cr(), city.Surface(), 33 * (i + 1), 0);
    cairo_paint(sheet.Cr());
    out.Gif("graphics/cities/city" + std::to_string(i + 1) + ".gif", city);
  }
  out.Builtin("Sprite8", sheet);
}

}  // namespace bastiron::art
