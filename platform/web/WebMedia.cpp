// Picture decoding (stb_image), text (stb_truetype, with the font files the desktop's
// fontconfig finds for the game's face names, shipped with the page in /game/fonts) and sound
// lengths for the browser.
#include <stb_image.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Cp1252.h"
#include "platform/Media.h"
#include "platform/RegularFile.h"
#include "platform/ShippedFonts.h"
#include "platform/Strings.h"

namespace bastiron::platform {
namespace {

constexpr const char* kFontFolder = "/game/fonts/";

// There are 72 points and 96 pixels to the inch, so 9.75 points give 13 pixels. The result is
// never below 1.
int PointsToPixels(double points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

// A font file at one size: what SDL2_ttf reports for the same file at the same size.
struct SizedFont {
  // `info` points into these bytes, so every size made from a file holds a share of them and they
  // live as long as it does.
  std::shared_ptr<std::string> data;
  stbtt_fontinfo info{};
  float scale = 1;
  int ascent = 0, height = 0;
  bool underline = false;
};

// Fonts are opened on first use and kept. The pointers Open hands out stay good because nothing is
// erased from the maps and a map's entries do not move.
class WebMedia final : public Media {
 public:
  using Media::LoadPicture;

  std::shared_ptr<Surface> LoadPicture(std::span<const unsigned char> bytes) override {
    if (bytes.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    // Four channels are asked for whatever the file holds, so the copy below can step four bytes a
    // pixel even for a picture without alpha.
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!rgba) return nullptr;
    auto surface = std::make_shared<Surface>(w, h);
    const unsigned char* in = rgba;
    for (int y = 0; y < h; ++y) {
      std::uint32_t* row = surface->Row(y);
      // From R, G, B, A bytes to one 0xAARRGGBB number: 255, 128, 0, 255 becomes 0xFFFF8000.
      for (int x = 0; x < w; ++x, in += 4)
        row[x] = (static_cast<std::uint32_t>(in[3]) << 24) | (static_cast<std::uint32_t>(in[0]) << 16) |
                 (static_cast<std::uint32_t>(in[1]) << 8) | in[2];
    }
    stbi_image_free(rgba);
    return surface;
  }

  // Gives one coverage byte per pixel, row by row. A font that cannot be opened gives an empty
  // image; text without width still reports its ascent and height.
  TextImage RenderText(const Font& font, std::string_view text) override {
    TextImage image;
    const SizedFont* f = Open(font);
    if (!f) return image;
    image.ascent = f->ascent;
    image.height = f->height;
    const auto glyphs = Layout(*f, text, image.width);
    if (image.width == 0) return image;
    image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    std::vector<unsigned char> glyph;
    for (const auto& [index, pen] : glyphs) {
      // The pen is split into a whole pixel and a fraction: 10.6 gives 10 and 0.6. Both stb calls
      // take the same fraction, or the box would not fit the bitmap.
      const int penX = static_cast<int>(std::floor(pen));
      const float shift = static_cast<float>(pen - penX);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(&f->info, index, f->scale, f->scale, shift, 0, &x0, &y0, &x1, &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      // A space has no outline and so an empty box; its advance is already in the next glyph's
      // pen.
      if (gw <= 0 || gh <= 0) continue;
      glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
      stbtt_MakeGlyphBitmapSubpixel(&f->info, glyph.data(), gw, gh, gw, f->scale, f->scale, shift, 0, index);
      for (int gy = 0; gy < gh; ++gy) {
        // y0 counts from the baseline and is negative above it: with ascent 12 and y0 -9 the glyph
        // starts at row 3.
        const int y = f->ascent + y0 + gy;
        if (y < 0 || y >= image.height) continue;
        for (int gx = 0; gx < gw; ++gx) {
          const int x = penX + x0 + gx;
          if (x < 0 || x >= image.width) continue;
          auto& c = image.coverage[static_cast<std::size_t>(y) * image.width + x];
          // Boxes of neighbouring glyphs may overlap, so coverage is added and capped: 200 and 100
          // give 255, where plain byte arithmetic would wrap to 44.
          c = static_cast<std::uint8_t>(std::min(255, c + glyph[static_cast<std::size_t>(gy) * gw + gx]));
        }
      }
    }
    if (f->underline) {
      // A sixteenth of the height, at least one row: height 15 gives 1, height 40 gives 3.
      const int thickness = std::max(1, static_cast<int>(std::lround(f->height / 16.0)));
      for (int y = f->ascent + 1; y < std::min(image.height, f->ascent + 1 + thickness); ++y)
        std::fill_n(image.coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width, 255);
    }
    return image;
  }

  // Uses the same Layout as RenderText, so a measured width equals the width of the image drawn
  // later.
  int TextWidth(const Font& font, std::string_view text) override {
    const SizedFont* f = Open(font);
    if (!f) return 0;
    int width = 0;
    Layout(*f, text, width);
    return width;
  }

  int LineHeight(const Font& font) override {
    const SizedFont* f = Open(font);
    return f ? f->height : PointsToPixels(font.size);
  }

 private:
  // The glyphs of one line and where each starts, in fractions of a pixel: so the widths come
  // within a pixel of the desktop's (SDL2_ttf) for the game's faces and sizes.
  static std::vector<std::pair<int, double>> Layout(const SizedFont& f, std::string_view text, int& width) {
    std::vector<std::pair<int, double>> glyphs;
    double pen = 0, right = 0;
    int previous = 0;
    char32_t c = 0;
    // The loop has no step of its own: NextUtf8 moves `i` on.
    for (std::size_t i = 0; i < text.size();) {
      if (!NextUtf8(text, i, c)) continue;
      if (c == '\r' || c == '\n') continue;  // line breaks are the compositor's business
      const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(c));
      // Kerning belongs between two glyphs, so it moves the pen before this glyph's place is
      // recorded. Glyph 0, the font's missing glyph, is not kerned with its successor.
      if (previous) pen += stbtt_GetGlyphKernAdvance(&f.info, previous, index) * f.scale;
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
      glyphs.emplace_back(index, pen);
      pen += advance * f.scale;
      right = std::max(right, pen);
      previous = index;
    }
    // Rounded once, at the end: three advances of 5.4 make 16 pixels, where rounding each would
    // make 15.
    width = static_cast<int>(std::lround(right));
    return glyphs;
  }

  const SizedFont* Open(const Font& font) {
    const ShippedFace files = ShippedFontsFor(font.face);
    const char* file = files.File(font.bold, font.italic);
    const int pixels = PointsToPixels(font.size);
    // A substitute face may need another size to match: 16 pixels at a scale of 0.9 are drawn at
    // 14.
    const int drawn = std::max(1, static_cast<int>(std::lround(pixels * files.scale)));
    const auto key = std::make_tuple(std::string(file), drawn, font.underline);
    if (auto it = sized_.find(key); it != sized_.end()) return it->second ? &*it->second : nullptr;

    // The bytes are kept per file and shared by its sizes. An unreadable file leaves an empty
    // string here, so it is not read again.
    auto& data = data_[file];
    if (!data) {
      const auto bytes = ReadRegularFile(std::string(kFontFolder) + file, 64 << 20);
      data = std::make_shared<std::string>(bytes ? *bytes : std::string());
    }
    std::optional<SizedFont> sized;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    if (!data->empty()) {
      SizedFont f;
      f.data = data;
      if (stbtt_InitFont(&f.info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        // Makes the em square, not the ascent-to-descent height, `drawn` pixels tall.
        f.scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(drawn));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
        f.ascent = static_cast<int>(std::ceil(ascent * f.scale));
        // stb gives the descent as a negative number, so subtracting it adds the part below the
        // baseline.
        f.height = static_cast<int>(std::ceil((ascent - descent) * f.scale));
        f.underline = font.underline;
        sized = std::move(f);
      }
    }
    auto& slot = sized_[key];
    slot = std::move(sized);  // a failure is remembered too, so it is not retried for every label
    return slot ? &*slot : nullptr;
  }

  std::map<std::string, std::shared_ptr<std::string>> data_;
  std::map<std::tuple<std::string, int, bool>, std::optional<SizedFont>> sized_;
};

}  // namespace

std::unique_ptr<Media> CreateMedia() { return std::make_unique<WebMedia>(); }

}  // namespace bastiron::platform
