// Supply crates (ten types, 30 by 30) and the launcher weapon pictures (25 by 25).
#include "assets/art/Art.h"

namespace bastiron::art {

namespace {

// Crate families by colour: points bronze, silver and gold, missiles green, the skull red,
// weapon upgrades blue.
Rgb CrateColour(int type) {
  // These numbers are the ones DrawCrate switches on, so both must change together. Types 5, 7 and
  // 9 take the default.
  switch (type) {
    case 0: return Hex(0xC07838);  // bronze 100
    case 1: return Hex(0xB8C0D0);  // silver 200
    case 8: return Hex(0xF0C020);  // gold 500
    case 2:
    case 4:
    case 6: return Hex(0x40C040);
    case 3: return Hex(0xE02020);
    default: return Hex(0x3090FF);
  }
}

// Paints from the outside in, each layer over the last: a dim square of side s, a dark panel inset
// by 2 that leaves a ring, then the bright rim line and the rivets.
void CrateBox(cairo_t* cr, double x, double y, double s, Rgb rim) {
  // Outer glow ring so the crate stands out on any sky.
  SetColor(cr, Scale(rim, 0.55));
  RoundedRect(cr, x, y, s, s, 4);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + s, y + s);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.30, 0.33);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.10, 0.10, 0.12);
  cairo_set_source(cr, g);
  RoundedRect(cr, x + 2, y + 2, s - 4, s - 4, 3);
  cairo_fill(cr);
  // The context holds its own reference to the gradient, so this releases only the one made here.
  cairo_pattern_destroy(g);
  SetColor(cr, rim);
  cairo_set_line_width(cr, 1.4);
  RoundedRect(cr, x + 1.2, y + 1.2, s - 2.4, s - 2.4, 3.5);
  cairo_stroke(cr);
  // Corner rivets.
  SetColor(cr, Mix(rim, Hex(0xFFFFFF), 0.5));
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the column and the high bit the row. For s 30 the offsets are 3 and
    // 26, which leaves three pixels to the edge on either side.
    cairo_rectangle(cr, x + (i % 2 ? s - 4 : 3), y + (i / 2 ? s - 4 : 3), 1, 1);
  }
  cairo_fill(cr);
}

// The dark copy goes first, shifted by 0.8 right and down, so that the coloured text covers all
// but its shadow. cx is the middle of the text, and baseline is its foot.
void Label(cairo_t* cr, const char* text, double cx, double baseline, double size, Rgb col) {
  SetColor(cr, Hex(0x000000), 0.8);
  TextCentred(cr, text, cx + 0.8, baseline + 0.8, size, true, "DejaVu Sans Condensed");
  SetColor(cr, col);
  TextCentred(cr, text, cx, baseline, size, true, "DejaVu Sans Condensed");
}

// All measures scale with s around (cx, cy), from 7 * s above to 5.2 * s below. At the crate's
// 1.15 and cy 14.5 that is about 6.5 to 20.5, inside the panel.
void Skull(cairo_t* cr, double cx, double cy, double s) {
  SetColor(cr, Hex(0xF4F0E0));
  cairo_arc(cr, cx, cy - 1.5 * s, 5.5 * s, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - 3.2 * s, cy + 2 * s, 6.4 * s, 3.2 * s);
  cairo_fill(cr);
  SetColor(cr, Hex(0x200000));
  cairo_arc(cr, cx - 2.3 * s, cy - 1.5 * s, 1.6 * s, 0, 2 * M_PI);
  cairo_arc(cr, cx + 2.3 * s, cy - 1.5 * s, 1.6 * s, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_move_to(cr, cx, cy + 0.3 * s);
  cairo_line_to(cr, cx - 1 * s, cy + 1.8 * s);
  cairo_line_to(cr, cx + 1 * s, cy + 1.8 * s);
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    // Dark slits in the colour still set for the eyes; they end at 5.2 * s, exactly the lower edge
    // of the jaw, and so divide it into teeth.
    cairo_rectangle(cr, cx + i * 2.0 * s - 0.4 * s, cy + 3 * s, 0.8 * s, 2.2 * s);
  }
  cairo_fill(cr);
}

// A missile pointing up with `ways` warheads fanning out from its nose (1 = a plain missile).
void SplitMissile(cairo_t* cr, double cx, double top, double height, int ways, double scale) {
  // The plain missile uses the full height, while the split forms give the body only the lower
  // half. Save and restore keep the shifted origin from reaching later drawing.
  if (ways == 1) {
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    DrawMissileBody(cr, height, 4.2 * scale, Hex(0xF0F0F0), Hex(0xFFD030));
    cairo_restore(cr);
    return;
  }
  // Body below; from its nose, trails fan out to two or three warheads.
  const double splitY = top + height * 0.5;
  cairo_save(cr);
  cairo_translate(cr, cx, splitY);
  DrawMissileBody(cr, height * 0.5, 4.2 * scale, Hex(0xF0F0F0), Hex(0xFFD030));
  cairo_restore(cr);
  const double spread = ways == 2 ? 0.55 : 0.75;
  // Slightly under half the height, so the heads sit near the top. With top 4 and height 22 the
  // split is at 15, and the middle one of three heads is centred at 15 - 10.56 = 4.44.
  const double len = height * 0.48;
  for (int i = 0; i < ways; ++i) {
    // Angles in radians from straight up, positive to the right: -0.55 and 0.55 for two ways, or
    // -0.75, 0 and 0.75 for three.
    const double a = ways == 2 ? (i ? spread : -spread) : (i - 1) * spread;
    // As the angle starts at the vertical, sine gives x and cosine gives y, subtracted because y
    // grows downwards.
    const double tx = cx + std::sin(a) * len, ty = splitY - std::cos(a) * len;
    SetColor(cr, Hex(0xFFC040), 0.9);
    cairo_set_line_width(cr, 1.1 * scale);
    cairo_move_to(cr, cx, splitY);
    cairo_line_to(cr, tx, ty);
    cairo_stroke(cr);
    // Arrow-head warhead.
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    // With y pointing down, a positive turn is clockwise, the same sense as a, so each head points
    // along its trail. It is filled after the stroke and covers the trail's end.
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -3.2 * scale);
    cairo_line_to(cr, 2.2 * scale, 1.8 * scale);
    cairo_line_to(cr, -2.2 * scale, 1.8 * scale);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void LightningBolt(cairo_t* cr, double cx, double cy, double s) {
  // The glow must come before the bolt, or it would tint the white shape. The bolt spans 16 * s in
  // height, centred on cy.
  Glow(cr, cx, cy, 9 * s, Hex(0x80E0FF), 0.8);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_move_to(cr, cx + 1.5 * s, cy - 8 * s);
  cairo_line_to(cr, cx - 3.5 * s, cy + 1 * s);
  cairo_line_to(cr, cx - 0.2 * s, cy + 1 * s);
  cairo_line_to(cr, cx - 1.8 * s, cy + 8 * s);
  cairo_line_to(cr, cx + 3.6 * s, cy - 1.5 * s);
  cairo_line_to(cr, cx + 0.4 * s, cy - 1.5 * s);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The instant missile, the same sign on its crate and on the badge beside its launcher: a
// missile with a lightning bolt at its side.
void InstantMissile(cairo_t* cr, double cx, double top, double height, double scale) {
  // Missile and bolt move to opposite sides of cx so that the pair looks centred; on the crate
  // they stand at 12 and 19.5.
  SplitMissile(cr, cx - 3 * scale, top, height, 1, scale);
  LightningBolt(cr, cx + 4.5 * scale, top + height * 0.55, 0.62 * scale);
}

// Types run from 0 to 9; another number would give a blue box with no sign on it.
Canvas DrawCrate(int type) {
  Canvas c(30, 30);
  c.Clear();
  cairo_t* cr = c.Cr();
  const Rgb rim = CrateColour(type);
  CrateBox(cr, 0, 0, 30, rim);
  const Rgb gold = Hex(0xFFE060), white = Hex(0xFFFFFF), green = Hex(0x90FF80);
  switch (type) {
    case 0: Label(cr, "100", 15, 19.5, 11, gold); break;
    case 1: Label(cr, "200", 15, 19.5, 11, gold); break;
    case 8: Label(cr, "500", 15, 19.5, 11, Hex(0xFFF4C0)); break;
    case 2: Label(cr, "+5", 15, 20, 13, green); break;
    case 4: Label(cr, "+10", 15, 19.5, 11.5, green); break;
    case 6:
      Label(cr, "5", 15, 13, 9, green);
      Label(cr, "5", 9.5, 23.5, 9, green);
      Label(cr, "5", 20.5, 23.5, 9, green);
      break;
    case 3: Skull(cr, 15, 14.5, 1.15); break;
    case 5: InstantMissile(cr, 15, 4, 22, 1.0); break;
    case 7: SplitMissile(cr, 15, 4, 22, 2, 1.0); break;
    case 9: SplitMissile(cr, 15, 4, 22, 3, 1.0); break;
  }
  (void)white;
  return c;
}

// The new look's crate: a bright token in its family's colour, bevelled and glossy like a
// thing to pick up, with its sign in ink that stands off the face (dark on the light metals and
// the green, white on the red and the blue), where the classic crate is a dark box with a label.
Canvas DrawCrateNewLook(int type) {
  Canvas c(30, 30);
  c.Clear();
  cairo_t* cr = c.Cr();
  const Rgb face = CrateColour(type);
  const bool darkInk = type != 3 && type != 5 && type != 7 && type != 9;
  const Rgb ink = darkInk ? Hex(0x15120E) : Hex(0xFFFFFF),
            halo = darkInk ? Mix(face, Hex(0xFFFFFF), 0.55) : Hex(0x10141C);
  // The body and its dark rim.
  SetColor(cr, Hex(0x0C0C10));
  RoundedRect(cr, 0.5, 0.5, 29, 29, 6);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(2, 2, 28, 28);
  const Rgb lit = Mix(face, Hex(0xFFFFFF), 0.45), deep = Scale(face, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, face.r, face.g, face.b);
  cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, g);
  RoundedRect(cr, 2, 2, 26, 26, 4.5);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The bevel: light along the top and left, shadow along the bottom and right.
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, Mix(face, Hex(0xFFFFFF), 0.75), 0.9);
  cairo_move_to(cr, 3.5, 24);
  cairo_line_to(cr, 3.5, 7);
  cairo_curve_to(cr, 3.5, 4.5, 4.5, 3.5, 7, 3.5);
  cairo_line_to(cr, 24, 3.5);
  cairo_stroke(cr);
  SetColor(cr, Scale(face, 0.35), 0.9);
  cairo_move_to(cr, 26.5, 6);
  cairo_line_to(cr, 26.5, 23);
  cairo_curve_to(cr, 26.5, 25.5, 25.5, 26.5, 23, 26.5);
  cairo_line_to(cr, 6, 26.5);
  cairo_stroke(cr);
  // The gloss over the upper half.
  cairo_save(cr);
  RoundedRect(cr, 2, 2, 26, 26, 4.5);
  cairo_clip(cr);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 2, 0, 15);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, gloss);
  cairo_move_to(cr, 2, 2);
  cairo_line_to(cr, 28, 2);
  cairo_line_to(cr, 28, 11);
  cairo_curve_to(cr, 20, 15, 10, 15, 2, 13);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);
  // The sign, edged in the face's light (or a dark edge round white).
  auto label = [&](const char* text, double cx, double baseline, double size) {
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, halo, 0.85);
    cairo_select_font_face(cr, "DejaVu Sans Condensed", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
    cairo_text_path(cr, text);
    cairo_stroke(cr);
    SetColor(cr, ink);
    TextCentred(cr, text, cx, baseline, size, true, "DejaVu Sans Condensed");
  };
  switch (type) {
    case 0: label("100", 15, 19.5, 11.5); break;
    case 1: label("200", 15, 19.5, 11.5); break;
    case 8: label("500", 15, 19.5, 11.5); break;
    case 2: label("+5", 15, 20, 13.5); break;
    case 4: label("+10", 15, 19.5, 12); break;
    case 6:
      label("5", 15, 13, 9.5);
      label("5", 9.5, 23.5, 9.5);
      label("5", 20.5, 23.5, 9.5);
      break;
    case 3:
      SetColor(cr, Hex(0x10141C), 0.85);
      cairo_arc(cr, 15, 14.5, 8.5, 0, 2 * M_PI);
      cairo_fill(cr);
      Skull(cr, 15, 14.5, 1.1);
      break;
    case 5: InstantMissile(cr, 15, 4, 22, 1.0); break;
    case 7: SplitMissile(cr, 15, 4, 22, 2, 1.0); break;
    case 9: SplitMissile(cr, 15, 4, 22, 3, 1.0); break;
  }
  return c;
}

// A weapon badge shown beside a launcher: opaque, dark, with a coloured rim.
Canvas DrawWeaponBadge(int kind) {
  // Kind 0 is the instant missile, 1 the two-way split, and other values the three-way split. The
  // fill covers the full square first, so the corners outside the rounded panel are opaque too.
  Canvas c(25, 25);
  c.Fill(Hex(0x101418));
  cairo_t* cr = c.Cr();
  const Rgb rim = kind == 0 ? Hex(0x40D0FF) : Hex(0x3090FF);
  SetColor(cr, Hex(0x1C2430));
  RoundedRect(cr, 1, 1, 23, 23, 3);
  cairo_fill(cr);
  SetColor(cr, rim);
  cairo_set_line_width(cr, 1.2);
  RoundedRect(cr, 1.1, 1.1, 22.8, 22.8, 3);
  cairo_stroke(cr);
  if (kind == 0)
    InstantMissile(cr, 12.5, 3.5, 19, 0.85);
  else
    SplitMissile(cr, 12.5, 3.5, 19, kind == 1 ? 2 : 3, 0.85);
  return c;
}

// The ten crates in a row, each over its mask.
Canvas CrateSheet(Canvas (*draw)(int type)) {
  Canvas sheet(300, 60);
  sheet.Fill({0, 0, 0});
  for (int t = 0; t < 10; ++t) StampSprite(sheet, draw(t), 30 * t, 0, 30 * t, 30, MaskMode::Solid);
  return sheet;
}

}  // namespace

void MakeCrates(Outputs& out) {
  out.Builtin("Sprite6", CrateSheet(DrawCrate));
  out.Builtin("Sprite6Look", CrateSheet(DrawCrateNewLook));
  out.Gif("graphics/special/instant.gif", DrawWeaponBadge(0));
  out.Gif("graphics/special/2split.gif", DrawWeaponBadge(1));
  out.Gif("graphics/special/3split.gif", DrawWeaponBadge(2));
}

}  // namespace bastiron::art
