/*
 * Draws through Cairo into premultiplied 32-bit surfaces and supplies seeded noise, text, glow and
 * sprite-stamping helpers on top of them. Drawing calls go through the context, while Get and Set
 * reach the same pixels directly through Row, so a switch from one to the other needs Flush before
 * and MarkDirty after. A sprite is drawn with alpha on its own canvas, then StampSprite turns each
 * pixel into either fully painted or fully masked on a sheet. The noise depends only on
 * coordinates and seed, so repeated runs give equal values.
 */
#include "assets/art/Canvas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bastiron::art {

namespace {

// Coordinates are cast to unsigned so that negative ones and overflowing products wrap in a
// defined way. The shifts and the multiply then spread the high bits into the low ones, which
// LatticeValue keeps.
std::uint32_t HashLattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

// Dividing the low 24 bits by 2^24 - 1 makes both 0 and 1 reachable.
double LatticeValue(int x, int y, std::uint32_t seed) { return (HashLattice(x, y, seed) & 0xFFFFFF) / 16777215.0; }

// Dither thresholds for translucent sprite pixels: a 64 by 64 blue-noise ranking (each new dot
// goes into the largest gap left by the dots before it, on a torus). Unlike an ordered 8 by 8
// matrix it forms no grid or checkerboard, so thin smoke reads as a fine grain of smoke.
constexpr int kNoiseSide = 64;

// Built once, on the first call, and then shared. Each rank from 0 to 4095 occurs exactly once, so
// a threshold of k selects exactly k evenly scattered cells.
const std::vector<int>& BlueNoiseRanks() {
  static const std::vector<int> ranks = [] {
    constexpr int n = kNoiseSide * kNoiseSide;
    // Gaussian influence of a dot at every toroidal offset.
    std::vector<double> kernel(n);
    for (int dy = 0; dy < kNoiseSide; ++dy)
      for (int dx = 0; dx < kNoiseSide; ++dx) {
        // The shorter way round the torus: an offset of 63 counts as 1, so the tile repeats
        // without a seam.
        const int ex = std::min(dx, kNoiseSide - dx), ey = std::min(dy, kNoiseSide - dy);
        kernel[dy * kNoiseSide + dx] = std::exp(-(ex * ex + ey * ey) / (2 * 1.9 * 1.9));
      }
    std::vector<double> energy(n, 0.0);
    std::vector<int> rank(n, -1);
    Rng rng(0xB1E);
    for (int r = 0; r < n; ++r) {
      int best = -1;
      double low = 1e300;
      // The small margin makes near-equal energies go to the earliest index instead of being
      // settled by rounding noise.
      for (int i = 0; i < n; ++i)
        if (rank[i] < 0 && energy[i] < low - 1e-12) low = energy[i], best = i;
      // With no dots yet all energies are equal and the scan would pick cell 0, so the seeded
      // generator places the first dot.
      if (r == 0) best = rng.Int(0, n - 1);
      rank[best] = r;
      const int bx = best % kNoiseSide, by = best / kNoiseSide;
      for (int y = 0; y < kNoiseSide; ++y)
        for (int x = 0; x < kNoiseSide; ++x)
          energy[y * kNoiseSide + x] +=
              kernel[((y - by + kNoiseSide) % kNoiseSide) * kNoiseSide + (x - bx + kNoiseSide) % kNoiseSide];
    }
    return rank;
  }();
  return ranks;
}

}  // namespace

double Noise2(double x, double y, std::uint32_t seed) {
  // Floor, not a plain cast, keeps the fraction in [0, 1) for negative input: -0.3 gives cell -1
  // and fraction 0.7.
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  // This fade curve has zero slope and curvature at 0 and 1, so neighbouring cells join without
  // visible creases.
  tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
  ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  double a = LatticeValue(ix, iy, seed), b = LatticeValue(ix + 1, iy, seed);
  double c = LatticeValue(ix, iy + 1, seed), d = LatticeValue(ix + 1, iy + 1, seed);
  double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

double Fbm(double x, double y, std::uint32_t seed, int octaves, double lacunarity, double gain) {
  double sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise2(x, y, seed + 977u * static_cast<std::uint32_t>(i));
    norm += amp;
    amp *= gain;
    x *= lacunarity;
    y *= lacunarity;
  }
  // Dividing by the summed amplitudes keeps the result in [0, 1]; four octaves at gain 0.5 sum to
  // 1.875. At least one octave is needed, or this is 0 / 0.
  return sum / norm;
}

Canvas::Canvas(int width, int height) : w_(width), h_(height) {
  s_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(s_);
}

Canvas::~Canvas() {
  // Both pointers are null after a move out of this canvas.
  if (cr_) cairo_destroy(cr_);
  if (s_) cairo_surface_destroy(s_);
}

Canvas::Canvas(Canvas&& o) noexcept : s_(o.s_), cr_(o.cr_), w_(o.w_), h_(o.h_) {
  o.s_ = nullptr;
  o.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& o) noexcept {
  // The old surface passes to the other canvas, whose destructor releases it.
  std::swap(s_, o.s_);
  std::swap(cr_, o.cr_);
  std::swap(w_, o.w_);
  std::swap(h_, o.h_);
  return *this;
}

std::uint32_t* Canvas::Row(int y) const {
  // The stride is in bytes, so it is added before the cast to pixels.
  return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_));
}

void Canvas::Get(int x, int y, int& r, int& g, int& b, int& a) const {
  std::uint32_t p = Row(y)[x];
  a = static_cast<int>(p >> 24);
  if (a == 0) {
    r = g = b = 0;
    return;
  }
  // Undoes the premultiplication in whole numbers, so a round trip may lose a step: 200 at alpha
  // 128 is stored as 100 and read back as 199.
  r = std::min(255, static_cast<int>(((p >> 16) & 255) * 255 / a));
  g = std::min(255, static_cast<int>(((p >> 8) & 255) * 255 / a));
  b = std::min(255, static_cast<int>((p & 255) * 255 / a));
}

void Canvas::Set(int x, int y, int r, int g, int b, int a) {
  // Colours are clamped but alpha is not, so callers must pass 0 to 255.
  auto pm = [a](int c) { return static_cast<std::uint32_t>(std::clamp(c, 0, 255) * a / 255); };
  Row(y)[x] = (static_cast<std::uint32_t>(a) << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b);
}

void Canvas::Fill(Rgb c, double alpha) {
  cairo_save(cr_);
  // Replaces the pixels, alpha included, where the default operator would blend over them.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetColor(cr_, c, alpha);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::Clear() {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A larger radius would make opposite corners overlap.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, Cairo would join any current point to the first arc with a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

static void SelectFont(cairo_t* cr, double size, bool bold, const char* family) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, std::string_view text, double size, bool bold, const char* family) {
  SelectFont(cr, size, bold, family);
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance;
}

double Text(cairo_t* cr, std::string_view text, double x, double y, double size, bool bold, const char* family) {
  SelectFont(cr, size, bold, family);
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
  return e.x_advance;
}

void TextCentred(cairo_t* cr, std::string_view text, double x, double y, double size, bool bold, const char* family) {
  double w = TextWidth(cr, text, size, bold, family);
  Text(cr, text, x - w / 2, y, size, bold, family);
}

void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  // Below the 0.6 of a straight fade, which gives a tight core and a faint wide halo.
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void StampSprite(Canvas& sheet, const Canvas& cell, int px, int py, int mx, int my, MaskMode mode) {
  cell.Flush();
  sheet.Flush();
  for (int y = 0; y < cell.Height(); ++y) {
    for (int x = 0; x < cell.Width(); ++x) {
      int r, g, b, a;
      cell.Get(x, y, r, g, b, a);
      // The noise tile is anchored to the cell, so a sprite dithers alike wherever it lands on the
      // sheet.
      const int rank = BlueNoiseRanks()[(y % kNoiseSide) * kNoiseSide + x % kNoiseSide];
      // Alpha 64 gives a threshold of about 1028, so ranks 0 to 1027 pass, a quarter of the tile.
      // Alpha 255 gives 4096 and passes every rank; 12 or less is dropped to avoid stray specks.
      bool opaque = mode == MaskMode::Solid ? a >= 128 : (a > 12 && (a / 255.0) * kNoiseSide * kNoiseSide > rank + 0.5);
      if (opaque) {
        if (r + g + b == 0) r = g = b = 1;
        sheet.Set(px + x, py + y, r, g, b);
        sheet.Set(mx + x, my + y, 0, 0, 0);
      } else {
        // Transparent pixels are written too, so earlier content in both target rectangles is
        // replaced. Both must lie inside the sheet, since Set does no bounds check.
        sheet.Set(px + x, py + y, 0, 0, 0);
        sheet.Set(mx + x, my + y, 255, 255, 255);
      }
    }
  }
  sheet.MarkDirty();
}

}  // namespace bastiron::art
