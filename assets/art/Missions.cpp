// Briefing pictures (640 by 400), one per mission for missions 1 to 10 and one of deep space for
// the rest. The briefing's text is typed over the lower part, so that part is kept dark.
#include <string>

#include "assets/art/Art.h"
#include "assets/art/SceneKit.h"

namespace bastiron::art {

namespace {

// The scenes are laid out by hand, a shape and its settings to a line or two, so that each
// picture reads as a list of what is drawn (the formatter would put every setting on a line of its own).
// clang-format off

constexpr int kW = 640, kH = 400;

// The ground line and a launcher bunker silhouette, seen from close by.
void Foreground(Canvas& c, std::uint32_t seed, Rgb rim) {
  Mountains(c, seed, 330, 26, 0.5, Hex(0x06080C), rim, 0.7);
  cairo_t* cr = c.Cr();
  SetColor(cr, Hex(0x05060A));
  cairo_rectangle(cr, 0, 328, kW, kH - 328);
  cairo_fill(cr);
  // Launcher silhouette with a missile on its rail.
  SetColor(cr, Hex(0x0C0E14));
  cairo_move_to(cr, 470, 330);
  cairo_line_to(cr, 490, 300);
  cairo_line_to(cr, 560, 300);
  cairo_line_to(cr, 580, 330);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 524, 238);
  cairo_rotate(cr, 0.25);
  DrawMissileBody(cr, 62, 8, Hex(0x2A2E38), Hex(0x401010));
  cairo_restore(cr);
  SetColor(cr, rim, 0.8);
  cairo_rectangle(cr, 492, 306, 3, 3);
  cairo_rectangle(cr, 510, 306, 3, 3);
  cairo_fill(cr);
}

// Small and high in the corner: the game's "press any key" box stands just below it.
void Caption(Canvas& c, const char* text) {
  cairo_t* cr = c.Cr();
  SetColor(cr, Hex(0x000000), 0.6);
  Text(cr, text, 25, 22, 12, true, "DejaVu Sans Condensed");
  SetColor(cr, Hex(0x9AFF9A), 0.9);
  Text(cr, text, 24, 21, 12, true, "DejaVu Sans Condensed");
}

// Scan lines and a frame: the pictures come through the command centre's video link.
void Monitor(Canvas& c) {
  c.Flush();
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; ++x) {
      std::uint32_t& p = c.Row(y)[x];
      const std::uint32_t r = ((p >> 16) & 255) * 7 / 8, g = ((p >> 8) & 255) * 7 / 8, b = (p & 255) * 7 / 8;
      p = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  c.MarkDirty();
  Veil(c, 290, 330, Hex(0x000010), 0.8);
  cairo_t* cr = c.Cr();
  SetColor(cr, Hex(0x30A040), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, kW - 2, kH - 2);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double x = i % 2 ? kW - 10 : 10, y = i / 2 ? kH - 10 : 10;
    const double dx = i % 2 ? -14 : 14, dy = i / 2 ? -14 : 14;
    cairo_move_to(cr, x, y + dy);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + dx, y);
  }
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, Hex(0x60FF70), 0.8);
  cairo_stroke(cr);
}

void AircraftAt(Canvas& c, int type, double x, double y, double scale, bool left) {
  cairo_t* cr = c.Cr();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (left) cairo_scale(cr, -1, 1);
  cairo_scale(cr, scale, scale);
  DrawAircraftSide(cr, type, AircraftWidth(type), AircraftHeight(type) / 2 + 0.5);
  cairo_restore(cr);
}

void Mission1(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x040A20)}, {0.6, Hex(0x14244A)}, {1, Hex(0x3A4A70)}}, 0, 330, 1001);
  Stars(c, 1002, 160, 250, 0.8);
  Clouds(c, {.y0 = 120, .y1 = 300, .coverage = 0.3, .alpha = 0.5, .scale = 140, .stretch = 3,
             .lit = Hex(0x5A6A90), .shade = Hex(0x1A2440), .seed = 1003});
  cairo_t* cr = c.Cr();
  TrailLine(cr, 120, 0, 230, 190, Hex(0xFFFFFF));
  TrailLine(cr, 330, 0, 300, 150, Hex(0xFFFFFF));
  // Practice target rings.
  SetColor(cr, Hex(0xFF6040), 0.8);
  cairo_set_line_width(cr, 1.5);
  for (int r = 8; r <= 24; r += 8) cairo_arc(cr, 300, 150, r, 0, 2 * M_PI), cairo_stroke(cr);
  Foreground(c, 1004, Hex(0x4A5A80));
  Caption(c, "TRAINING  //  DRONE TARGETS");
}

void Mission2(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x0A0618)}, {0.6, Hex(0x241A44)}, {1, Hex(0x3A2A50)}}, 0, 330, 1011);
  Clouds(c, {.y0 = 10, .y1 = 320, .coverage = 0.5, .alpha = 0.8, .scale = 120, .stretch = 2.2,
             .lit = Hex(0x4A8A6A), .shade = Hex(0x1A1030), .seed = 1012, .swirl = 0.5});
  cairo_t* cr = c.Cr();
  // Firing range markers: the ceiling line.
  SetColor(cr, Hex(0xFF5050), 0.8);
  cairo_set_line_width(cr, 1);
  const double dash[] = {6, 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 0, 280);
  cairo_line_to(cr, kW, 280);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  TrailLine(cr, 500, 0, 420, 170, Hex(0xFFFFFF));
  Foreground(c, 1013, Hex(0x5A4A7A));
  Caption(c, "FIRING RANGE  //  WEATHER ALERT");
}

void Mission3(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x02080A)}, {1, Hex(0x1A2A30)}}, 0, 330, 1021);
  Aurora(c, 20, 180, Hex(0x40FF90), Hex(0x9050FF), 0.45, 1022);
  Clouds(c, {.y0 = 60, .y1 = 330, .coverage = 0.6, .alpha = 0.9, .scale = 110, .stretch = 2,
             .lit = Hex(0x3A4C54), .shade = Hex(0x0A1014), .seed = 1023, .swirl = 0.8});
  Lightning(c, 200, 60, 230, 1024, Hex(0xA0C8FF));
  Lightning(c, 430, 100, 180, 1025, Hex(0xC0A0FF));
  cairo_t* cr = c.Cr();
  TrailLine(cr, 600, 0, 520, 200, Hex(0xFFFFFF), 1.6);
  Foreground(c, 1026, Hex(0x3A5A60));
  Caption(c, "WEATHER ANOMALY  //  FASTER DRONES");
}

void Mission4(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x040206)}, {0.6, Hex(0x1A0A0A)}, {1, Hex(0x4A1A10)}}, 0, 330, 1031);
  AddGlow(c, 320, 320, 380, Hex(0xFF6020), 0.5, 2);
  // Right of centre and below the "press any key" box, which stands at the top left of centre.
  MushroomCloud(c, 440, 326, 200, 1.0, 1032);
  cairo_t* cr = c.Cr();
  for (int i = 0; i < 6; ++i) TrailLine(cr, 60 + i * 100, 0, 100 + i * 90, 90 + (i % 3) * 30, Hex(0xFF2020));
  Foreground(c, 1033, Hex(0x8A3A18));
  Caption(c, "NUCLEAR DETONATION  //  FULL LAUNCH");
}

void Mission5(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x06080A)}, {0.6, Hex(0x1C2212)}, {1, Hex(0x3A3A1A)}}, 0, 330, 1041);
  Clouds(c, {.y0 = 30, .y1 = 320, .coverage = 0.45, .alpha = 0.7, .scale = 140, .stretch = 2.6,
             .lit = Hex(0x4A5222), .shade = Hex(0x10120A), .seed = 1042});
  AircraftAt(c, 0, 60, 80, 3.2, false);
  AircraftAt(c, 0, 330, 170, 2.2, false);
  cairo_t* cr = c.Cr();
  // Nose-cone target marker on the lead fighter.
  SetColor(cr, Hex(0xFF4040), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_arc(cr, 60 + 50 * 3.2, 80 + 10.5 * 3.2, 12, 0, 2 * M_PI);
  cairo_stroke(cr);
  Foreground(c, 1043, Hex(0x6A6A2A));
  Caption(c, "FIGHTERS INBOUND  //  AIM FOR THE NOSE");
}

void Mission6(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x080404)}, {0.6, Hex(0x2A100C)}, {1, Hex(0x4A1C10)}}, 0, 330, 1051);
  MushroomCloud(c, 540, 326, 180, 0.9, 1052);
  AircraftAt(c, 1, 40, 70, 2.6, false);
  cairo_t* cr = c.Cr();
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 130 + i * 18, 160 + i * 30);
    cairo_scale(cr, 1.4, 1.4);
    SetColor(cr, Hex(0x2A2A2A));
    cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    Glow(cr, -3, -3, 3, Hex(0xFFB040), 1);
    cairo_restore(cr);
  }
  Foreground(c, 1053, Hex(0x8A3A20));
  Caption(c, "SECOND DETONATION  //  BOMBERS");
}

void Mission7(Canvas& c) {
  // A hacked screen: green code rain and a skull.
  c.Fill(Hex(0x020A04));
  cairo_t* cr = c.Cr();
  Rng rng(1061);
  for (int col = 0; col < kW / 12; ++col) {
    const int len = rng.Int(5, 24), start = rng.Int(-10, 30);
    for (int i = 0; i < len; ++i) {
      const char ch[2] = {static_cast<char>(rng.Chance(0.5) ? '0' + rng.Int(0, 9) : 'A' + rng.Int(0, 25)), 0};
      SetColor(cr, Hex(0x30FF60), 0.15 + 0.7 * i / len);
      Text(cr, ch, col * 12 + 2, (start + i) * 14, 11, false, "DejaVu Sans Mono");
    }
  }
  Glow(cr, 320, 150, 120, Hex(0xFF2020), 0.3);
  cairo_save(cr);
  cairo_translate(cr, 320, 150);
  cairo_scale(cr, 6, 6);
  SetColor(cr, Hex(0xF0F0E0));
  cairo_arc(cr, 0, -1.5, 5.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, -3.2, 2, 6.4, 3.2);
  cairo_fill(cr);
  SetColor(cr, Hex(0x200000));
  cairo_arc(cr, -2.3, -1.5, 1.6, 0, 2 * M_PI);
  cairo_arc(cr, 2.3, -1.5, 1.6, 0, 2 * M_PI);
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) cairo_rectangle(cr, i * 2.0 - 0.4, 3, 0.8, 2.2);
  cairo_fill(cr);
  cairo_restore(cr);
  SetColor(cr, Hex(0xFF3030));
  TextCentred(cr, "-1000", 320, 250, 30, true);
  Caption(c, "INTRUSION  //  DO NOT TOUCH THE SKULL");
}

void Mission8(Canvas& c) {
  SkyGradient(c, {{0, Hex(0x080604)}, {0.6, Hex(0x2A1C0C)}, {1, Hex(0x4A3014)}}, 0, 330, 1071);
  Clouds(c, {.y0 = 40, .y1 = 300, .coverage = 0.4, .alpha = 0.6, .scale = 150, .stretch = 3,
             .lit = Hex(0x5A4420), .shade = Hex(0x140C04), .seed = 1072});
  cairo_t* cr = c.Cr();
  TrailLine(cr, 80, 0, 200, 210, Hex(0x00FFC8));
  TrailLine(cr, 560, 0, 470, 220, Hex(0x00FFC8));
  AircraftAt(c, 3, 150, 90, 2.8, false);
  SetColor(cr, Hex(0x40FF40), 0.9);
  Text(cr, "CIVILIAN", 260, 86, 14, true, "DejaVu Sans Condensed");
  Foreground(c, 1073, Hex(0x7A5A24));
  Caption(c, "CIVILIAN TRAFFIC  //  HOLD FIRE");
}

void Mission9(Canvas& c) {
  // Earth seen from space, its orbit line broken.
  c.Fill(Hex(0x000002));
  Stars(c, 1081, 500, kH, 1.0);
  AddGlow(c, 560, 60, 120, Hex(0xFFC080), 0.5, 2.5);
  AddGlow(c, 560, 60, 10, Hex(0xFFFFF0), 1.0, 1);
  cairo_t* cr = c.Cr();
  SetColor(cr, Hex(0x4080FF), 0.6);
  cairo_set_line_width(cr, 1.5);
  const double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_save(cr);
  cairo_translate(cr, 560, 60);
  cairo_scale(cr, 1, 0.45);
  cairo_arc(cr, 0, 0, 420, M_PI * 0.45, M_PI * 0.95);
  cairo_restore(cr);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  SetColor(cr, Hex(0xFF6040), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 260, 230);
  cairo_curve_to(cr, 230, 270, 200, 300, 150, 320);
  cairo_stroke(cr);
  DrawPlanet(c, {.cx = 250, .cy = 200, .r = 70, .day = Hex(0x3A7AD0), .band = Hex(0x5A9A40),
                 .night = Hex(0x020408), .lightX = -0.8, .lightY = 0.6, .bands = 0, .atmosphere = 0.6, .seed = 1082});
  Caption(c, "ORBIT LOST  //  COURSE UNKNOWN");
}

void Mission10(Canvas& c) {
  // Adrift: the planet among the stars, and the upgraded launcher.
  c.Fill(Hex(0x000104));
  Stars(c, 1091, 800, kH, 1.1);
  DrawPlanet(c, {.cx = 520, .cy = 120, .r = 50, .day = Hex(0xD09060), .band = Hex(0x8A5030), .night = Hex(0x030202),
                 .lightX = -0.8, .lightY = -0.3, .bands = 5, .atmosphere = 0.2, .seed = 1092});
  Foreground(c, 1093, Hex(0x3060C0));
  cairo_t* cr = c.Cr();
  // The upgraded launcher carries a full rack: more missiles beside the one on the rail.
  for (int i = 1; i <= 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 524 - i * 9, 238 + i * 3);
    cairo_rotate(cr, 0.25);
    DrawMissileBody(cr, 62, 8, Hex(0x2A2E38), Hex(0x401010));
    cairo_restore(cr);
  }
  SetColor(cr, Hex(0x60E0FF));
  Text(cr, "SAM x 27", 372, 292, 18, true, "DejaVu Sans Condensed");  // beside the rack, not over it
  Caption(c, "ADRIFT  //  SAM SITES UPGRADED");
}

void Space(Canvas& c) {
  c.Fill(Hex(0x000003));
  c.Flush();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double n = Fbm(x / 120.0, y / 100.0, 1101, 5);
      const double k = Smooth(0.5, 0.9, n) * 0.22;
      std::uint32_t& p = c.Row(y)[x];
      p = 0xFF000000u | (static_cast<std::uint32_t>(k * 150) << 16) | (static_cast<std::uint32_t>(k * 60) << 8) |
          static_cast<std::uint32_t>(k * 255);
    }
  c.MarkDirty();
  Stars(c, 1102, 1200, kH, 1.2);
  // The ringed planet keeps clear of the mission number, which stands at the right edge.
  DrawPlanet(c, {.cx = 340, .cy = 140, .r = 72, .day = Hex(0xE8D0A0), .band = Hex(0xB08050), .night = Hex(0x040306),
                 .lightX = -0.8, .lightY = -0.4, .bands = 7, .ringTilt = 0.25, .ring = Hex(0xE0D0B0),
                 .atmosphere = 0.3, .seed = 1103});
  DrawPlanet(c, {.cx = 150, .cy = 90, .r = 22, .day = Hex(0x80C0FF), .band = Hex(0x4070C0), .night = Hex(0x020306),
                 .lightX = -0.8, .lightY = -0.3, .bands = 0, .atmosphere = 0.4, .seed = 1104});
  Caption(c, "DEEP SPACE  //  LONG RANGE SCAN");
}

// clang-format on

}  // namespace

void MakeMissionPictures(Outputs& out) {
  void (*scenes[10])(Canvas&) = {Mission1, Mission2, Mission3, Mission4, Mission5,
                                 Mission6, Mission7, Mission8, Mission9, Mission10};
  for (int i = 0; i < 10; ++i) {
    Canvas c(kW, kH);
    c.Fill({0, 0, 0});
    scenes[i](c);
    Monitor(c);
    out.Jpeg("graphics/missions/" + std::to_string(i + 1) + ".jpg", c, 90);
  }
  Canvas s(kW, kH);
  Space(s);
  Monitor(s);
  out.Jpeg("graphics/missions/space.jpg", s, 90);
}

}  // namespace bastiron::art
