#pragma once
// Drawing surfaces of the art generator: a Cairo image surface with its context, plus the
// small helpers every picture uses (colours, seeded random numbers, noise, sprite stamping).
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace bastiron::art {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..1
};

inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}
inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Smooth(double e0, double e1, double x) {
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Deterministic random numbers (SplitMix64), seeded per picture so that every build draws the
// same pictures whatever else changes in the generator.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  explicit Rng(std::string_view name) : s_(HashName(name)) {}
  std::uint64_t NextU64() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return (NextU64() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }  // [lo, hi]
  bool Chance(double p) { return Uniform() < p; }
  static std::uint64_t HashName(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
  }

 private:
  std::uint64_t s_;
};

// Smooth value noise in [0, 1] and its fractal sum, for skies, clouds, smoke and terrain.
double Noise2(double x, double y, std::uint32_t seed);
double Fbm(double x, double y, std::uint32_t seed, int octaves, double lacunarity = 2.0, double gain = 0.5);

// An ARGB32 (premultiplied) Cairo surface with its drawing context.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return w_; }
  int Height() const { return h_; }
  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return s_; }

  // Raw premultiplied pixel access (call Flush before reading what Cairo drew, MarkDirty after
  // writing pixels by hand).
  std::uint32_t* Row(int y) const;
  void Flush() const { cairo_surface_flush(s_); }
  void MarkDirty() const { cairo_surface_mark_dirty(s_); }

  // Colour of a pixel, not premultiplied, and its alpha (0..255).
  void Get(int x, int y, int& r, int& g, int& b, int& a) const;
  void Set(int x, int y, int r, int g, int b, int a = 255);

  void Fill(Rgb c, double alpha = 1.0);
  void Clear();  // fully transparent

 private:
  cairo_surface_t* s_ = nullptr;
  cairo_t* cr_ = nullptr;
  int w_ = 0, h_ = 0;
};

// --- small Cairo conveniences ---
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Text with its left edge at x and baseline at y; returns the advance width.
double Text(cairo_t* cr, std::string_view text, double x, double y, double size, bool bold = true,
            const char* family = "DejaVu Sans");
double TextWidth(cairo_t* cr, std::string_view text, double size, bool bold = true, const char* family = "DejaVu Sans");
// Text centred on x, baseline at y.
void TextCentred(cairo_t* cr, std::string_view text, double x, double y, double size, bool bold = true,
                 const char* family = "DejaVu Sans");
// A radial glow: colour at the centre fading to transparent at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// How a drawn sprite becomes a picture and a pure black/white mask.
enum class MaskMode {
  Solid,     // opaque where the drawing's alpha is at least one half
  Dithered,  // ordered dither of the alpha: translucent smoke and glow stay see-through
};

// Copies a sprite drawn with alpha (cell) into a sheet: picture on black at (px, py), mask at
// (mx, my), black where the sprite is opaque and white elsewhere. Opaque pixels never come out
// pure black in the picture, so a mask covers exactly the painted pixels.
void StampSprite(Canvas& sheet, const Canvas& cell, int px, int py, int mx, int my, MaskMode mode = MaskMode::Solid);

}  // namespace bastiron::art
